% Some two thousand hostile calls of kevrog in the real host: wrong counts, values of every class and
% shape in every argument position, NaN, infinities, huge and negative sizes, garbage passed back in
% the work arrays rw, lw and iw, other counts and shorter work arrays in the middle of a solve. Each call must end either with one of the
% gateway's own messages or with a solver return; afterwards Octave must still be alive and solve a
% problem correctly.
1;  % a script: its local functions come first

function ok = known_message(message)
  body = regexprep(message, '^kevrog: ', '');
  ok = numel(message) == numel('kevrog: ') + 72 && strncmp(message, 'kevrog: ', 8) && ...
       (~isempty(regexp(body, '^kevro requires (30 RHS|13 LHS) arguments *$', 'once')) || ...
        ~isempty(regexp(body, ['^RHS argument \( *[a-z]+\) (is undefined|has incorrect dimension|', ...
                               'must be (INTEGER|REAL|LOGICAL)|must not be negative|', ...
                               'is too large for the arrays of one call|', ...
                               'is too short for the solve being continued|', ...
                               'continues no solve of these sizes|', ...
                               'holds no state of a solve of these sizes) *$'], 'once')));
end

function check_call(args, nres, what)
  [~, message] = kevrog_failure(args, nres);
  expect(isempty(message) || known_message(message), '%s: unexpected message [%s]', what, message);
end

warning('off', 'all');
rand('seed', 20261229); randn('seed', 20261229);
hostile = {[], zeros(0, 3), NaN, Inf, -Inf, 1e19, -1e19, -1, -7, 2^62, 2^31, 3.5, -0, complex(1, 1), ...
           complex(2, 0), 'abc', '', 'x', {1}, {}, struct('a', 1), struct([]), int8(3), uint64(5), ...
           single(2), sparse(3), sparse(zeros(5)), true, [true; false], @sin, rand(3), rand(1, 40), ...
           NaN(5, 1), zeros(5, 5), 1:30, -ones(13, 1)};
p = test_problem('hs071');
s = kevrog_start(p);
valid = {s.m, s.me, s.n, s.nint, s.nbin, s.x, s.f, s.g, s.df, s.dg, s.u, s.xl, s.xu, s.b, s.acc, ...
         s.accqp, s.maxit, s.maxpen, s.maxund, s.resopt, s.nonmon, s.iprint, s.mode, s.ifail, s.rw, ...
         s.lrw, s.iw, s.liw, s.lw, s.llw};
calls = 0;

% Every hostile value in every argument position.
for k = 1:30
  for h = 1:numel(hostile)
    args = valid; args{k} = hostile{h};
    check_call(args, 13, sprintf('argument %d, value %d', k, h));
    calls = calls + 1;
  end
end

% Wrong counts, and several hostile values at once.
for trial = 1:100
  nargs = randi([0, 32]); nres = randi([0, 14]);
  args = valid(1:min(nargs, 30));
  args(31:nargs) = {0};
  for j = 1:randi([0, 4])
    if ~isempty(args), args{randi(numel(args))} = hostile{randi(numel(hostile))}; end
  end
  check_call(args, nres, sprintf('random list %d', trial));
  calls = calls + 1;
end

% Garbage in rw and lw passed back in the middle of a solve: the calls must return.
for trial = 1:60
  t = kevrog_start(p);
  for step = 1:randi([1, 6])
    t = kevrog_call(t);
    if t.ifail >= 0, break; end
    t = kevrog_evaluate(t, p);
  end
  % rw and lw, whose values the solver reads as numbers and flags; iw holds the solver's own indices
  % and counters, which a caller must pass back as returned.
  switch mod(trial, 3)
    case 0, t.rw = randn(size(t.rw)) * 10 ^ randi([0, 30]);
    case 1, t.lw = double(rand(size(t.lw)) > 0.5);
    case 2, t.rw = randn(size(t.rw)); t.lw = double(rand(size(t.lw)) > 0.5);
  end
  for step = 1:20
    [~, message] = kevrog_failure({t.m, t.me, t.n, t.nint, t.nbin, t.x, t.f, t.g, t.df, t.dg, t.u, t.xl, ...
        t.xu, t.b, t.acc, t.accqp, t.maxit, t.maxpen, t.maxund, t.resopt, t.nonmon, t.iprint, t.mode, ...
        t.ifail, t.rw, t.lrw, t.iw, t.liw, t.lw, t.llw}, 13);
    expect(isempty(message), 'garbage work arrays, trial %d: [%s]', trial, message);
    t = kevrog_call(t);
    calls = calls + 2;
    if t.ifail >= 0, break; end
    t = kevrog_evaluate(t, p);
  end
end

% A solve with integer variables continued with garbage in iw, other counts or shorter work arrays, and
% first calls made with a request code: each call ends in the gateway's error or a solver return.
q = test_problem('quadint');
for trial = 1:60
  t = kevrog_start(q);
  if mod(trial, 4) == 0
    t.ifail = -randi(3);
  else
    t = kevrog_call(t);
    if t.ifail >= 0, continue; end
    t = kevrog_evaluate(t, q);
    switch mod(trial, 4)
      case 1, t.iw = round(randn(size(t.iw)) * 10 ^ randi([0, 6]));
      case 2, t.nint = t.nint + randi([-2, 2]);
      case 3, t.lrw = t.lrw - randi(3); t.rw = t.rw(1:t.lrw);
    end
  end
  for step = 1:20
    [~, message] = kevrog_failure({t.m, t.me, t.n, t.nint, t.nbin, t.x, t.f, t.g, t.df, t.dg, t.u, t.xl, ...
        t.xu, t.b, t.acc, t.accqp, t.maxit, t.maxpen, t.maxund, t.resopt, t.nonmon, t.iprint, t.mode, ...
        t.ifail, t.rw, t.lrw, t.iw, t.liw, t.lw, t.llw}, 13);
    expect(isempty(message) || known_message(message), 'continued solve, trial %d: [%s]', trial, message);
    calls = calls + 1;
    if ~isempty(message), break; end
    t = kevrog_call(t);
    calls = calls + 1;
    if t.ifail >= 0, break; end
    t = kevrog_evaluate(t, q);
  end
end

% Still alive, and still right.
s = kevrog_solve(p);
expect(s.ifail == 0 && abs(s.f - p.fstar) <= 1e-6 * p.fstar, 'the solve after the hostile calls failed');
printf('hostile: %d calls, Octave alive\n', calls);
