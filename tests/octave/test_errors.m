% The gateway's errors as an Octave user sees them: the lines displayed before the error (captured with
% evalc) and the error message, which Octave prefixes with the MEX file's name, the message itself
% blank-padded to 72 characters. Also what the gateway accepts that looks wrong at first sight.
1;  % a script: its local functions come first

function args = change(valid, k, varargin)
  args = valid;
  for i = 1:2:numel(varargin)
    args{k(varargin{i})} = varargin{i + 1};
  end
end

function [x, f, g, df, dg, u, xl, xu, b, ifail] = deal_kevrog(args)
  [x, f, g, df, dg, u, xl, xu, b, ifail, rw, iw, lw] = kevrog(args{:});
end

warning('off', 'all');
pad = @(s) [s, blanks(72 - numel(s))];
p = test_problem('hs071');            % m + me + 1 = 4, n + 1 = 5
s = kevrog_start(p);
valid = {s.m, s.me, s.n, s.nint, s.nbin, s.x, s.f, s.g, s.df, s.dg, s.u, s.xl, s.xu, s.b, s.acc, ...
         s.accqp, s.maxit, s.maxpen, s.maxund, s.resopt, s.nonmon, s.iprint, s.mode, s.ifail, s.rw, ...
         s.lrw, s.iw, s.liw, s.lw, s.llw};
names = {'m', 'me', 'n', 'nint', 'nbin', 'x', 'f', 'g', 'df', 'dg', 'u', 'xl', 'xu', 'b', 'acc', ...
         'accqp', 'maxit', 'maxpen', 'maxund', 'resopt', 'nonmon', 'iprint', 'mode', 'ifail', 'rw', ...
         'lrw', 'iw', 'liw', 'lw', 'llw'};
k = @(name) find(strcmp(names, name));
with = @(varargin) change(valid, k, varargin{:});
header = gateway_lines();

% Each case: the arguments, the number of results, the displayed text, the message after "kevrog: ".
cases = {
  'one argument too few', valid(1:29), 13, '', 'kevro requires 30 RHS arguments'
  'one result too few', valid, 12, '', 'kevro requires 13 LHS arguments'
  'both counts wrong: arguments first', valid(1:29), 12, '', 'kevro requires 30 RHS arguments'
  'x undefined', with('x', []), 13, header, 'RHS argument (x) is undefined'
  'maxpen undefined: its name has eight leading blanks', with('maxpen', []), 13, header, ...
      'RHS argument (        maxpen) is undefined'
  'liw undefined', with('liw', zeros(0, 1)), 13, header, 'RHS argument (        liw) is undefined'
  'several faults: only the first is reported', with('x', [], 'maxpen', [], 'acc', 'text'), 13, header, ...
      'RHS argument (x) is undefined'
  'a fractional size', with('n', 3.5), 13, header, 'RHS argument (n) must be INTEGER'
  'a size beyond the Integer range', with('n', 1e19), 13, header, 'RHS argument (n) must be INTEGER'
  'a NaN size', with('m', NaN), 13, header, 'RHS argument (m) must be INTEGER'
  'a size of class int32', with('me', int32(1)), 13, header, 'RHS argument (me) must be INTEGER'
  'a size given as [2 4] converts 2 and fails its shape', with('m', [2 4]), 13, ...
      gateway_lines(dim_line('sf', 1), dim_line('ef', 1), dim_line('ss', 2), dim_line('es', 1)), ...
      'RHS argument (m) has incorrect dimension'
  'a negative size', with('n', -1), 13, header, 'RHS argument (n) must not be negative'
  'a negative work length', with('llw', -12), 13, header, 'RHS argument (llw) must not be negative'
  'a work length too large for one call', with('lrw', 2^40), 13, header, ...
      'RHS argument (lrw) is too large for the arrays of one call'
  'sizes whose product is too large', with('m', 2^20, 'n', 2^20), 13, header, ...
      'RHS argument (n) is too large for the arrays of one call'
  'a continuing call with rw one short', with('ifail', -1, 'lrw', s.lrw - 1, 'rw', zeros(s.lrw - 1, 1)), ...
      13, header, 'RHS argument (lrw) is too short for the solve being continued'
  'a continuing call with more binary variables than variables', with('ifail', -2, 'nbin', 5), 13, ...
      header, 'RHS argument (ifail) continues no solve of these sizes'
  'x one element too long', with('x', zeros(6, 1)), 13, gateway_lines(dim_line('sf', 6), dim_line('ef', 5)), ...
      'RHS argument (x) has incorrect dimension'
  'x as a row one element too long', with('x', zeros(1, 6)), 13, ...
      gateway_lines(dim_line('sf', 1), dim_line('ef', 5), dim_line('ss', 6), dim_line('es', 1)), ...
      'RHS argument (x) has incorrect dimension'
  'dg transposed', with('dg', s.dg'), 13, ...
      gateway_lines(dim_line('sf', 5), dim_line('ef', 4), dim_line('ss', 4), dim_line('es', 5)), ...
      'RHS argument (dg) has incorrect dimension'
  'b too large', with('b', zeros(6, 6)), 13, ...
      gateway_lines(dim_line('sf', 6), dim_line('ef', 5), dim_line('ss', 6), dim_line('es', 5)), ...
      'RHS argument (b) has incorrect dimension'
  'a column where a scalar is expected', with('maxit', [200; 200]), 13, ...
      gateway_lines(dim_line('sf', 2), dim_line('ef', 1)), 'RHS argument (maxit) has incorrect dimension'
  'a text where a scalar is expected fails its shape', with('f', 'abc'), 13, ...
      gateway_lines(dim_line('sf', 1), dim_line('ef', 1), dim_line('ss', 3), dim_line('es', 1)), ...
      'RHS argument (f) has incorrect dimension'
  'a one-character text fails its kind', with('f', 'a'), 13, header, 'RHS argument (f) must be REAL'
  'a complex value with an imaginary part', with('acc', complex(1e-8, 1)), 13, header, ...
      'RHS argument (acc) must be REAL'
  'a logical resopt is not a double', with('resopt', true), 13, header, 'RHS argument (resopt) must be LOGICAL'
  'a resopt of 2', with('resopt', 2), 13, header, 'RHS argument (resopt) must be LOGICAL'
  'a fractional integer option', with('maxit', 2.5), 13, header, 'RHS argument (maxit) must be INTEGER'
  'a sparse matrix', with('b', sparse(s.b)), 13, header, 'RHS argument (b) must be REAL'
  'a single-precision vector', with('xl', single(s.xl)), 13, header, 'RHS argument (xl) must be REAL'
  'a cell', with('u', {1}), 13, gateway_lines(dim_line('sf', 1), dim_line('ef', 10)), ...
      'RHS argument (u) has incorrect dimension'
  'a structure where a scalar is expected', with('mode', struct('a', 1)), 13, header, ...
      'RHS argument (mode) must be INTEGER'
  'lw with a value that is not logical', with('lw', 3 * ones(12, 1)), 13, header, ...
      'RHS argument (lw) must be LOGICAL'
  'iw with a fraction', with('iw', 0.5 * ones(13, 1)), 13, header, 'RHS argument (iw) must be INTEGER'
};
for i = 1:size(cases, 1)
  [name, args, nres, expected_shown, expected] = cases{i, :};
  [shown, message] = kevrog_failure(args, nres);
  expect(strcmp(message, ['kevrog: ', pad(expected)]), '%s: message [%s], expected [%s]', name, message, ...
         ['kevrog: ', pad(expected)]);
  expect(strcmp(shown, expected_shown), '%s: displayed [%s], expected [%s]', name, shown, expected_shown);
end

% Accepted although they look wrong: x as a row, complex values with a zero imaginary part, -0 for an
% integer and for a logical.
accepted = {
  'x as a row', with('x', s.x')
  'acc as complex(1e-8, 0)', with('acc', complex(1e-8, 0))
  'n as complex(4, 0)', with('n', complex(4, 0))
  'nint as -0', with('nint', -0)
  'resopt as -0', with('resopt', -0)
};
for i = 1:size(accepted, 1)
  [name, args] = accepted{i, :};
  [shown, message] = kevrog_failure(args, 13);
  expect(isempty(message), '%s: rejected with [%s]', name, message);
  expect(isempty(shown), '%s: displayed [%s]', name, shown);
end

% The result shapes come from the sizes, not from the shapes supplied: x passed as a row returns as a
% column; the results of n = 0 have their one-element shapes.
args = with('x', s.x');
[x, f, g, df, dg, u, xl, xu, b, ifail, rw, iw, lw] = kevrog(args{:});
expect(isequal(size(x), [5, 1]), 'x returned as %dx%d', size(x));
expect(isequal(cellfun(@(a) size(a, 1), {g, df, u, xl, xu, rw, iw, lw}), [4, 5, 10, 5, 5, s.lrw, s.liw, s.llw]), ...
       'result rows');
expect(isequal(size(dg), [4, 5]) && isequal(size(b), [5, 5]) && isequal(size(f), [1, 1]), 'matrix results');
expect(isreal(x) && isa(x, 'double') && isa(lw, 'double') && all(lw == 0 | lw == 1), 'result kinds');

% acc and accqp are not results: a start call with acc = 0 (which the solver raises for itself) leaves
% the caller's variable at 0, and the arguments the caller passed keep their values.
args = with('acc', 0, 'accqp', 0);
before = cellfun(@(a) a + 0, args, 'UniformOutput', false);  % copies that share no storage
[x, f, g, df, dg, u, xl, xu, b, ifail] = deal_kevrog(args);
expect(isequal(args, before), 'the arguments were changed by the call');
expect(ifail == -1 || ifail == -2 || ifail >= 0, 'ifail %d', ifail);

% n = 0: the shapes of a problem without variables.
z = {0, 0, 0, 0, 0, 0, 1, 0, 0, zeros(1, 1), 0, 0, 0, 0, 1e-8, 1e-12, 10, 10, 10, 1, 0, 0, 0, 0, ...
     zeros(200, 1), 200, zeros(13, 1), 13, zeros(12, 1), 12};
[x, f, g, df, dg, u, xl, xu, b, ifail, rw, iw, lw] = kevrog(z{:});
expect(isequal(size(x), [1, 1]) && isequal(size(dg), [1, 1]) && isequal(size(b), [1, 1]), 'n = 0 shapes');
expect(isequal(size(u), [0, 1]), 'n = 0: u is %dx%d', size(u));
printf('errors: %d rejected and %d accepted argument lists\n', size(cases, 1), size(accepted, 1));
