% The print file kevro_print.txt: written in the current directory when a solve starts with iprint > 0,
% holding the banner and the final analysis of the solve; not created with iprint = 0.
p = test_problem('hs035');
root = pwd;
quiet = fullfile(root, 'quiet'); loud = fullfile(root, 'loud');
[~, ~] = mkdir(quiet); [~, ~] = mkdir(loud);
if exist(fullfile(quiet, 'kevro_print.txt'), 'file'), delete(fullfile(quiet, 'kevro_print.txt')); end

cd(quiet);
s = kevrog_solve(p, struct('iprint', 0));
cd(root);
expect(s.ifail == 0, 'silent solve: ifail %d', s.ifail);
expect(~exist(fullfile(quiet, 'kevro_print.txt'), 'file'), 'iprint = 0 created a print file');

cd(loud);
[s, reqlog] = kevrog_solve(p, struct('iprint', 2));
cd(root);
expect(s.ifail == 0, 'printing solve: ifail %d', s.ifail);
text = fileread(fullfile(loud, 'kevro_print.txt'));
expect(~isempty(strfind(text, 'START OF THE TRUST REGION ALGORITHM KEVRO')), 'no banner');
expect(~isempty(strfind(text, '--- FINAL CONVERGENCE ANALYSIS ---')), 'no final analysis');

% The numbers of the final analysis agree with what the loop saw: the objective value, the calls of
% each kind (the start point counts one of each) and the final code.
field = @(label) regexp(text, [regexptranslate('escape', label), '\s*([-+0-9.D]+)'], 'tokens', 'once');
fx = field('F(X)  =');
expect(~isempty(fx), 'no objective line');
fprinted = str2double(strrep(fx{1}, 'D', 'E'));
expect(abs(fprinted - s.f) <= 1e-7 * max(1, abs(s.f)), 'printed f %g, returned %g', fprinted, s.f);
requests = cellfun(@(line) sscanf(line, '%d', 1), reqlog);
nfunc = field('NFUNC =');
ngrad = field('NGRAD =');
code = field('IFAIL =');
expect(str2double(nfunc{1}) == sum(requests == -1) + 1, 'NFUNC %s, value requests %d', nfunc{1}, ...
       sum(requests == -1));
expect(str2double(ngrad{1}) == sum(requests == -2) + 1, 'NGRAD %s, gradient requests %d', ngrad{1}, ...
       sum(requests == -2));
expect(str2double(code{1}) == s.ifail, 'IFAIL %s', code{1});
printf('print file: %d lines, %d value and %d gradient requests\n', numel(strfind(text, "\n")), ...
       sum(requests == -1), sum(requests == -2));
