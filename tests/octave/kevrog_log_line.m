function line = kevrog_log_line(s)
% One line of a request log: the returned ifail, then x(1:n) and f, as the C++ caller loop writes it.
  line = [sprintf('%d', s.ifail), sprintf(' %.17g', s.x(1:s.n)), sprintf(' %.17g', s.f)];
end
