% The utility routines that the gateway does not call, run in the real host through utility_probe.
warning('off', 'Octave:legacy-function');

function check(condition, varargin)
  if ~all(condition(:))
    fprintf(2, 'FAILED: %s\n', sprintf(varargin{:}));
    exit(1);
  end
end

function [message, shown] = failure(varargin)
  % The error message and the lines displayed before it.
  message = '';
  shown = evalc('try, r = utility_probe(varargin{:}); catch err, message = err.message; end');
end

pad = @(s) [s, repmat(' ', 1, 72 - numel(s))];
header = [pad('??? Error using ==> kevro.m'), "\n \n"];

% Text into a text: blank-filled, at most 1024 characters.
s = utility_probe('zouts', 'hello');
check(ischar(s) && numel(s) == 1500 && strcmp(s(1:5), 'hello') && all(s(6:end) == ' '), 'zouts hello');
s = utility_probe('zouts', repmat('w', 1, 2000));
check(all(s(1:1024) == 'w') && all(s(1025:end) == ' '), 'zouts keeps 1024 characters');
[message, shown] = failure('zouts', 3);
check(strcmp(message, ['utility_probe: ', pad('RHS argument (value) must be STRING')]), 'zouts message: %s', message);
check(strcmp(shown, header), 'zouts lines: [%s]', shown);

% Characters into a character array: DR of them, codes 0 to 255 kept.
s = utility_probe('zoutx', 'abc');
check(strcmp(s, 'abc###'), 'zoutx abc: %s', s);
s = utility_probe('zoutx', char([233 65]));
check(isequal(double(s), [233 65 35 35 35]), 'zoutx codes');

% Complex and single-precision values both ways.
z = utility_probe('zoutz', complex([1.5 0.1], [-2 1e300]));
check(isequal(z, complex([1.5 0.1], [-2 1e300])), 'zoutz');
c = utility_probe('zoutc', complex([1.5 0.1], [-2 1e300]));
check(isequal(c, complex([1.5 double(single(0.1))], [-2 Inf])), 'zoutc');
r = utility_probe('zoutr', [0.1; 1e300; -0.0]);
check(isequal(r, [double(single(0.1)); Inf; 0]) && size(r, 2) == 1, 'zoutr');
[message, shown] = failure('zoutr', complex(1, 1));
check(strcmp(message, ['utility_probe: ', pad('RHS argument (value) must be REAL')]), 'zoutr message: %s', message);
for bad = {{1}, struct('a', 1), int8(1), single(1), true, sparse(1), 'x'}
  message = failure('zoutz', bad{1});
  check(strcmp(message, ['utility_probe: ', pad('RHS argument (value) must be COMPLEX')]), ...
        'zoutz refuses %s: %s', class(bad{1}), message);
end

% A dimension from a global, and the lines when it is not set.
global x_dim
x_dim = 7.9;
check(utility_probe('zidset', 'x_dim') == 7, 'zidset 7.9');
x_dim = -2.5;
check(utility_probe('zidset', 'x_dim') == -2, 'zidset -2.5');
for held = {int32(7), single(7.9), uint8(7), sparse(7)}
  x_dim = held{1};
  check(utility_probe('zidset', 'x_dim') == 7, 'zidset of a %s', class(held{1}));
end
clear -global x_dim
[message, shown] = failure('zidset', 'y_dim');
check(strcmp(message, ['utility_probe: ', pad('see "hxb_errors" for further information.')]), ...
      'zidset message: %s', message);
expected = [pad('??? Error using ==> kevro'), "\n \n", pad('Undefined dimension for assumed size array "y"'), ...
            "\n", pad('  i.e. MATLAB global "y_dim" has not been set.'), "\n \n"];
check(strcmp(shown, expected), 'zidset lines: [%s]', shown);
% Declared by the failed call, the global exists now with no rows: still not set.
message = failure('zidset', 'y_dim');
check(~isempty(strfind(message, 'hxb_errors')), 'zidset of a declared global');

% A host function, and arrays destroyed without harm.
check(strcmp(utility_probe('zmatfcn', 'abc'), 'ABC'), 'zmatfcn upper');
check(utility_probe('zfree', 0) == 0, 'zfree');

disp('utility probe: all checks passed');
