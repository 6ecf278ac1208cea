% A small mixed-integer nonlinear program solved with kevrog from Octave (or MATLAB):
%
%   minimise    2 x1 + 3 x2 + 1.5 y1 + 2 y2 - 0.5 y3
%   subject to  x1^2 + y1 = 1.25,   x2^1.5 + 1.5 y2 = 3,
%               x1 + y1 <= 1.6,     1.333 x2 + y2 <= 3,     y1 + y2 - y3 >= 0,
%               0 <= x1, x2 <= 10,  y1, y2, y3 binary.
%
% (Kocis and Grossmann, Comput. Chem. Eng. 13 (1989), example 1; the optimum is 7.66718 at y = (0, 1, 1).)
% kevrog never calls these functions itself: every return with ifail < 0 asks the loop below for values
% (ifail = -1) or derivatives (ifail = -2) at the returned x, and the next call continues the solve.

fg = @(x) deal(2*x(1) + 3*x(2) + 1.5*x(3) + 2*x(4) - 0.5*x(5), ...
               [x(1)^2 + x(3) - 1.25; x(2)*sqrt(x(2)) + 1.5*x(4) - 3; ...      % equalities first
                1.6 - x(1) - x(3); 3 - 1.333*x(2) - x(4); x(3) + x(4) - x(5)]);  % then g(x) >= 0
grad = @(x) deal([2; 3; 1.5; 2; -0.5], ...
                 [2*x(1), 0, 1, 0, 0; 0, 1.5*sqrt(x(2)), 0, 1.5, 0; -1, 0, -1, 0, 0; ...
                  0, -1.333, 0, -1, 0; 0, 0, 1, 1, -1]);

m = 5; me = 2; n = 5; nint = 0; nbin = 3;          % 2 continuous, no integer, 3 binary variables
x = [1; 1; 0; 0; 0; 0];                              % n+1 entries: the last one is the solver's
xl = [0; 0; 0; 0; 0; 0]; xu = [10; 10; 1; 1; 1; 0];
[f, gv] = fg(x); g = zeros(m + me + 1, 1); g(1:m) = gv;
[dfv, dgv] = grad(x); df = zeros(n + 1, 1); df(1:n) = dfv;
dg = zeros(m + me + 1, n + 1); dg(1:m, 1:n) = dgv;
u = zeros(m + 2*n, 1); b = zeros(n + 1);
acc = 1e-8; accqp = 1e-12; maxit = 100; maxpen = 30; maxund = 10; resopt = 1; nonmon = 2;
iprint = 1; mode = 0; ifail = 0;
ni = nint + nbin;                                   % work-array lengths
lrw = 6*(m + me) + 21*n + 68 + 2*max(m, 1) + 2*max(nonmon, 1) + max(n - ni, 1) + max(ni, 1) + 3*max(m, 1) + 6;
liw = ni + 13; llw = 12;
rw = zeros(lrw, 1); iw = zeros(liw, 1); lw = zeros(llw, 1);

calls = 0;
while true
  [x, f, g, df, dg, u, xl, xu, b, ifail, rw, iw, lw] = kevrog(m, me, n, nint, nbin, x, f, g, df, dg, ...
      u, xl, xu, b, acc, accqp, maxit, maxpen, maxund, resopt, nonmon, iprint, mode, ifail, ...
      rw, lrw, iw, liw, lw, llw);
  calls = calls + 1;
  if ifail == -1
    [f, gv] = fg(x(1:n)); g(1:m) = gv;
  elseif ifail == -2
    [dfv, dgv] = grad(x(1:n)); df(1:n) = dfv; dg(1:m, 1:n) = dgv;
  else
    break;
  end
end

printf('kevrog: ifail = %d after %d calls\n', ifail, calls);
printf('  f(x) = %.6f\n', f);
printf('  x    = [%s]\n', strjoin(arrayfun(@(v) sprintf('%.6f', v), x(1:n)', 'UniformOutput', false), ', '));
printf('  the report of the solve is in %s\n', fullfile(pwd, 'kevro_print.txt'));
