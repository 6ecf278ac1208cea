function expect(condition, varargin)
% Ends Octave with exit status 1 after printing the message when the condition does not hold.
  if ~all(condition(:))
    fprintf(2, 'FAILED: %s\n', sprintf(varargin{:}));
    exit(1);
  end
end
