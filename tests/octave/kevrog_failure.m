function [shown, message] = kevrog_failure(args, nresults)
% Calls kevrog with the argument list args (a cell) asking for nresults results, expecting a failure:
% shown is what the call displayed before its error, message the error message as Octave reports it.
% Both are empty when the call succeeds.
  if nargin < 2, nresults = 13; end
  results = cell(1, nresults);
  message = '';
  shown = evalc('[results{:}] = kevrog(args{:});', 'message = lasterr();');
end
