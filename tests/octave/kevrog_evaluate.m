function s = kevrog_evaluate(s, p)
% Evaluates what the last return asked for at the returned point: f and g for ifail = -1, their
% derivatives for ifail = -2. Everything else stays as returned.
  n = s.n; m = s.m;
  if s.ifail == -1
    [s.f, gv] = p.fg(s.x(1:n));
    s.g(1:m) = gv;
  elseif s.ifail == -2
    [dfv, dgv] = p.grad(s.x(1:n));
    s.df(1:n) = dfv;
    s.dg(1:m, 1:n) = dgv;
  end
end
