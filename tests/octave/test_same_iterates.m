% kevrog.mex gives the same iterates as a C++ loop that calls the solver kevro directly on the same
% problems: the gateway adds nothing to the numbers. The C++ loop (reference_log.cpp, run by CTest as
% the fixture of this test) writes one log per problem into the directory named by the environment
% variable KEVROG_REFERENCE; each line is a returned ifail, x(1:n) and f printed with 17 digits.
% The comparison is exact, line by line. It holds also when the MEX file is unloaded before every
% call (clear kevrog: no state outside the arrays) and when two solves are interleaved call by call.
1;  % a script: its local functions come first

function lines = reference(name)
  text = fileread(fullfile(getenv('KEVROG_REFERENCE'), [name, '.log']));
  lines = strsplit(strtrim(text), "\n")';
end

function compare(name, got, want, how)
  expect(numel(got) == numel(want), '%s (%s): %d calls, the C++ loop made %d', name, how, numel(got), ...
         numel(want));
  for i = 1:numel(want)
    expect(strcmp(got{i}, want{i}), '%s (%s): call %d returned [%s], the C++ loop [%s]', name, how, i, ...
           got{i}, want{i});
  end
end

expect(~isempty(getenv('KEVROG_REFERENCE')), 'KEVROG_REFERENCE is not set');
problems = {'hs071', 'hs035', 'hs006', 'kg88', 'ex1221', 'quadint'};
for i = 1:numel(problems)
  p = test_problem(problems{i});
  [~, reqlog] = kevrog_solve(p);
  compare(p.name, reqlog, reference(p.name), 'loop');
end

for name = {'hs071', 'ex1221'}
  p = test_problem(name{1});
  [~, reqlog] = kevrog_solve(p, struct(), true);
  compare(p.name, reqlog, reference(p.name), 'clear kevrog before every call');
end

% Two solves interleaved call by call, each with its own arrays.
pa = test_problem('hs071'); pb = test_problem('ex1221');
a = kevrog_start(pa); b = kevrog_start(pb);
loga = {}; logb = {};
while a.ifail < 0 || b.ifail < 0 || isempty(loga) || isempty(logb)
  if isempty(loga) || a.ifail < 0
    a = kevrog_call(a); loga{end + 1, 1} = kevrog_log_line(a); a = kevrog_evaluate(a, pa);
  end
  if isempty(logb) || b.ifail < 0
    b = kevrog_call(b); logb{end + 1, 1} = kevrog_log_line(b); b = kevrog_evaluate(b, pb);
  end
end
compare(pa.name, loga, reference(pa.name), 'interleaved');
compare(pb.name, logb, reference(pb.name), 'interleaved');
printf('same iterates: %d problems, %d and %d interleaved calls\n', numel(problems), numel(loga), numel(logb));
