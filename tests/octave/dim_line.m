function line = dim_line(which, value)
% A dimension line of the shape check: its 26-character text, then the number in ten columns.
  texts = struct('sf', 'Supplied first dimension :', 'ef', 'Expected first dimension :', ...
                 'ss', 'Supplied second dimension:', 'es', 'Expected second dimension:');
  line = [texts.(which), sprintf('%10d', value)];
end
