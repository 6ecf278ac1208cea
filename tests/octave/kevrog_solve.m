function [s, reqlog] = kevrog_solve(p, opt, clear_between)
% Solves problem p the way a user's loop does: call kevrog, evaluate what it asks for, call again, until
% ifail >= 0. With clear_between true, the MEX file is unloaded before every call. reqlog holds one
% kevrog_log_line per call (reqlog).
  if nargin < 2, opt = struct(); end
  if nargin < 3, clear_between = false; end
  s = kevrog_start(p, opt);
  reqlog = {};
  while true
    if clear_between, clear kevrog; end
    s = kevrog_call(s);
    reqlog{end + 1, 1} = kevrog_log_line(s);
    if s.ifail >= 0, break; end
    s = kevrog_evaluate(s, p);
  end
end
