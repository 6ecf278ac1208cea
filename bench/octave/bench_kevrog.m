% The gateway's cost in the real host. For n = 5 and n = 50:
% - one call of kevrog (the start call of the chain problem, repeated with the same arguments, so that
%   every repetition does the same work) beside one call of trivial30.mex, a MEX file of our own with
%   the same 30 arguments and 13 results that only copies them; the ratio shows what kevrog adds to
%   the host's own cost of such a call;
% - a whole solve, its time split between Octave (the loop and the evaluations), the host's calls of
%   the MEX file (the calls times the trivial call) and the gateway with the solver (the rest of the
%   time inside kevrog). bench_gateway (Google Benchmark, C++) splits that rest between the gateway and
%   the solver.
% Run from the build directory: octave-cli --no-gui --norc --no-history --eval \
%   "addpath('mex'); addpath('bench'); addpath('../bench/octave'); addpath('../tests/octave'); bench_kevrog"
1;  % a script: its local functions come first

function t = per_call(f, repeats)
  times = zeros(1, 7);
  for r = 1:numel(times)
    t0 = tic;
    for i = 1:repeats, f(); end
    times(r) = toc(t0) / repeats;
  end
  t = median(times);
end

function call_kevrog(args)
  [x, f, g, df, dg, u, xl, xu, b, ifail, rw, iw, lw] = kevrog(args{:});
end

function call_trivial(args)
  [x, f, g, df, dg, u, xl, xu, b, ifail, rw, iw, lw] = trivial30(args{:});
end

for n = [5, 50]
  p = chain_problem(n);
  s = kevrog_start(p);
  args = {s.m, s.me, s.n, s.nint, s.nbin, s.x, s.f, s.g, s.df, s.dg, s.u, s.xl, s.xu, s.b, s.acc, ...
          s.accqp, s.maxit, s.maxpen, s.maxund, s.resopt, s.nonmon, s.iprint, s.mode, s.ifail, s.rw, ...
          s.lrw, s.iw, s.liw, s.lw, s.llw};
  repeats = 200;
  tk = per_call(@() call_kevrog(args), repeats);
  tt = per_call(@() call_trivial(args), repeats);
  printf('n = %2d: one kevrog call %8.1f us, trivial MEX call %6.1f us, ratio %5.1f\n', n, tk * 1e6, ...
         tt * 1e6, tk / tt);

  % A whole solve, the time inside kevrog summed call by call.
  t0 = tic;
  inside = 0; calls = 0;
  s = kevrog_start(p);
  while true
    t1 = tic;
    s = kevrog_call(s);
    inside = inside + toc(t1);
    calls = calls + 1;
    if s.ifail >= 0, break; end
    s = kevrog_evaluate(s, p);
  end
  total = toc(t0);
  host = calls * tt;
  printf(['        solve: ifail %d, %d calls, %.2f ms: Octave %.2f ms (%.0f%%), host MEX calls %.2f ms ', ...
          '(%.0f%%), gateway and solver %.2f ms (%.0f%%)\n'], s.ifail, calls, total * 1e3, ...
         (total - inside) * 1e3, 100 * (total - inside) / total, host * 1e3, 100 * host / total, ...
         (inside - host) * 1e3, 100 * (inside - host) / total);
end
