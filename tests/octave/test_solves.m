% Complete solves through kevrog.mex, run by the loop a user writes (call kevrog until ifail >= 0,
% evaluating f, g and their derivatives on request), judged by the known optima of test_problem.m and by
% the problem's own functions at the returned point.
problems = {'hs071', 'hs035', 'hs006', 'kg88', 'ex1221', 'quadint'};
for i = 1:numel(problems)
  p = test_problem(problems{i});
  [s, reqlog] = kevrog_solve(p);
  n = p.n; m = p.m; me = p.me;
  x = s.x(1:n);
  expect(s.ifail == 0, '%s: ifail %d after %d calls', p.name, s.ifail, numel(reqlog));
  expect(abs(s.f - p.fstar) <= 1e-6 * max(1, abs(p.fstar)), '%s: f %.10g, optimum %.10g', p.name, s.f, p.fstar);
  expect(abs(x - p.xstar) <= 1e-4, '%s: x off the optimum by %g', p.name, max(abs(x - p.xstar)));
  % The returned f and g are those of the returned point, which is feasible within acc.
  [fx, gx] = p.fg(x);
  expect(fx == s.f && isequal(gx(:), s.g(1:m)), '%s: f and g are not the values at x', p.name);
  expect(all(abs(gx(1:me)) <= 1e-6) && all(gx(me + 1:m) >= -1e-6), '%s: infeasible', p.name);
  expect(all(x >= p.xl - 1e-12) && all(x <= p.xu + 1e-12), '%s: outside the bounds', p.name);
  ints = n - p.nint - p.nbin + 1:n;
  expect(all(x(ints) == round(x(ints))), '%s: integer variables not whole', p.name);
  printf('%-8s f = %.8f after %3d calls\n', p.name, s.f, numel(reqlog));
end
