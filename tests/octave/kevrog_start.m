function s = kevrog_start(p, opt)
% The arguments of the first kevrog call for problem p: the start point with f, g and their
% derivatives evaluated there, bounds, zero multipliers and matrix, the options, ifail = 0 and work
% arrays of the required lengths. opt may override acc, accqp, maxit, maxpen, maxund, resopt, nonmon,
% iprint and mode.
  if nargin < 2, opt = struct(); end
  s.m = p.m; s.me = p.me; s.n = p.n; s.nint = p.nint; s.nbin = p.nbin;
  n = p.n; m = p.m; me = p.me;
  s.x = [p.x0(:); 0];
  [s.f, gv] = p.fg(p.x0(:));
  s.g = zeros(m + me + 1, 1); s.g(1:m) = gv;
  [dfv, dgv] = p.grad(p.x0(:));
  s.df = zeros(n + 1, 1); s.df(1:n) = dfv;
  s.dg = zeros(m + me + 1, n + 1); s.dg(1:m, 1:n) = dgv;
  s.u = zeros(m + 2 * n, 1);
  s.xl = [p.xl(:); 0]; s.xu = [p.xu(:); 0];
  s.b = zeros(n + 1, n + 1);
  s.acc = 1e-8; s.accqp = 1e-12; s.maxit = 200; s.maxpen = 30; s.maxund = 10;
  s.resopt = 1; s.nonmon = 2; s.iprint = 0; s.mode = 0;
  names = fieldnames(opt);
  for i = 1:numel(names), s.(names{i}) = opt.(names{i}); end
  s.ifail = 0;
  [s.lrw, s.liw, s.llw] = kevrog_lengths(m, me, n, p.nint, p.nbin, s.nonmon);
  s.rw = zeros(s.lrw, 1); s.iw = zeros(s.liw, 1); s.lw = zeros(s.llw, 1);
end
