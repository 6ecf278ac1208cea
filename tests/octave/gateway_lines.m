function text = gateway_lines(varargin)
% The text that the gateway displays before an error: the header line and an empty line, then the given
% dimension lines, each as "disp" shows a line of 72 characters.
  pad = @(s) [s, blanks(72 - numel(s))];
  text = [pad('??? Error using ==> kevro.m'), "\n", ' ', "\n"];
  for i = 1:numel(varargin)
    text = [text, pad(varargin{i}), "\n"];
  end
end
