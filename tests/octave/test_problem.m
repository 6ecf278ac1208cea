function p = test_problem(name)
% The test problems of the Octave tests, each with its known optimum. Every expression is written as its
% C++ twin in reference_problems.h writes it, so that both caller loops evaluate the same numbers.
%
% Sources of the optima:
%   hs006, hs035, hs071: W. Hock and K. Schittkowski, "Test Examples for Nonlinear Programming Codes",
%     Lecture Notes in Economics and Mathematical Systems 187, Springer (1981), problems 6, 35 and 71.
%   kg88: G. R. Kocis and I. E. Grossmann, Ind. Eng. Chem. Res. 27 (1988) 1407-1421, example 1
%     (also in C. A. Floudas, "Nonlinear and Mixed-Integer Optimization", Oxford (1995)).
%   ex1221: G. R. Kocis and I. E. Grossmann, Comput. Chem. Eng. 13 (1989) 797-819, example 1 (ex1221
%     of the MINLP test library).
%   quadint: a convex quadratic over three integer variables, optimum by enumerating its box.
  p.name = name;
  switch name
    case 'hs071'
      p.m = 2; p.me = 1; p.n = 4; p.nint = 0; p.nbin = 0;
      p.x0 = [1; 5; 5; 1]; p.xl = [1; 1; 1; 1]; p.xu = [5; 5; 5; 5];
      p.fg = @hs071_fg; p.grad = @hs071_grad;
      p.fstar = 17.0140173; p.xstar = [1; 4.7429994; 3.8211503; 1.3794082];
    case 'hs035'
      p.m = 1; p.me = 0; p.n = 3; p.nint = 0; p.nbin = 0;
      p.x0 = [0.5; 0.5; 0.5]; p.xl = [0; 0; 0]; p.xu = [1e5; 1e5; 1e5];
      p.fg = @hs035_fg; p.grad = @hs035_grad;
      p.fstar = 1 / 9; p.xstar = [4 / 3; 7 / 9; 4 / 9];
    case 'hs006'
      p.m = 1; p.me = 1; p.n = 2; p.nint = 0; p.nbin = 0;
      p.x0 = [-1.2; 1]; p.xl = [-1e5; -1e5]; p.xu = [1e5; 1e5];
      p.fg = @hs006_fg; p.grad = @hs006_grad;
      p.fstar = 0; p.xstar = [1; 1];
    case 'kg88'
      p.m = 2; p.me = 0; p.n = 2; p.nint = 0; p.nbin = 1;
      p.x0 = [0.8; 1]; p.xl = [0; 0]; p.xu = [1.6; 1];  % from y = 0 it ends at the local optimum with y = 0
      p.fg = @kg88_fg; p.grad = @kg88_grad;
      p.fstar = 2; p.xstar = [0.5; 1];
    case 'ex1221'
      p.m = 5; p.me = 2; p.n = 5; p.nint = 0; p.nbin = 3;
      p.x0 = [1; 1; 0; 0; 0]; p.xl = [0; 0; 0; 0; 0]; p.xu = [10; 10; 1; 1; 1];
      p.fg = @ex1221_fg; p.grad = @ex1221_grad;
      p.fstar = 7.6671800; p.xstar = [sqrt(1.25); 1.5^(2/3); 0; 1; 1];
    case 'quadint'
      p.m = 1; p.me = 0; p.n = 3; p.nint = 3; p.nbin = 0;
      p.x0 = [3; -3; 0]; p.xl = [-3; -3; -3]; p.xu = [3; 3; 3];
      p.fg = @quadint_fg; p.grad = @quadint_grad;
      [p.fstar, p.xstar] = quadint_enumerated();
    otherwise
      error('test_problem: no problem %s', name);
  end
end

function [f, g] = hs071_fg(x)
  f = x(1) * x(4) * (x(1) + x(2) + x(3)) + x(3);
  g = [x(1) * x(1) + x(2) * x(2) + x(3) * x(3) + x(4) * x(4) - 40; x(1) * x(2) * x(3) * x(4) - 25];
end

function [df, dg] = hs071_grad(x)
  df = [x(4) * (x(1) + x(2) + x(3)) + x(1) * x(4); x(1) * x(4); x(1) * x(4) + 1; x(1) * (x(1) + x(2) + x(3))];
  dg = [2 * x(1), 2 * x(2), 2 * x(3), 2 * x(4);
        x(2) * x(3) * x(4), x(1) * x(3) * x(4), x(1) * x(2) * x(4), x(1) * x(2) * x(3)];
end

function [f, g] = hs035_fg(x)
  f = 9 - 8 * x(1) - 6 * x(2) - 4 * x(3) + 2 * x(1) * x(1) + 2 * x(2) * x(2) + x(3) * x(3) ...
      + 2 * x(1) * x(2) + 2 * x(1) * x(3);
  g = 3 - x(1) - x(2) - 2 * x(3);
end

function [df, dg] = hs035_grad(x)
  df = [-8 + 4 * x(1) + 2 * x(2) + 2 * x(3); -6 + 4 * x(2) + 2 * x(1); -4 + 2 * x(3) + 2 * x(1)];
  dg = [-1, -1, -2];
end

function [f, g] = hs006_fg(x)
  f = (1 - x(1)) * (1 - x(1));
  g = 10 * (x(2) - x(1) * x(1));
end

function [df, dg] = hs006_grad(x)
  df = [-2 * (1 - x(1)); 0];
  dg = [-20 * x(1), 10];
end

function [f, g] = kg88_fg(x)
  f = 2 * x(1) + x(2);
  g = [x(1) * x(1) + x(2) - 1.25; 1.6 - x(1) - x(2)];
end

function [df, dg] = kg88_grad(x)
  df = [2; 1];
  dg = [2 * x(1), 1; -1, -1];
end

function [f, g] = ex1221_fg(x)
  f = 2 * x(1) + 3 * x(2) + 1.5 * x(3) + 2 * x(4) - 0.5 * x(5);
  g = [x(1) * x(1) + x(3) - 1.25; x(2) * sqrt(x(2)) + 1.5 * x(4) - 3; 1.6 - x(1) - x(3);
       3 - 1.333 * x(2) - x(4); x(3) + x(4) - x(5)];
end

function [df, dg] = ex1221_grad(x)
  df = [2; 3; 1.5; 2; -0.5];
  dg = [2 * x(1), 0, 1, 0, 0;
        0, 1.5 * sqrt(x(2)), 0, 1.5, 0;
        -1, 0, -1, 0, 0;
        0, -1.333, 0, -1, 0;
        0, 0, 1, 1, -1];
end

function [f, g] = quadint_fg(x)
  f = (x(1) - 1.3) * (x(1) - 1.3) + (x(2) + 0.6) * (x(2) + 0.6) + (x(3) - 2.2) * (x(3) - 2.2) + x(1) * x(2);
  g = 3.5 - x(1) - x(2) - x(3);
end

function [df, dg] = quadint_grad(x)
  df = [2 * (x(1) - 1.3) + x(2); 2 * (x(2) + 0.6) + x(1); 2 * (x(3) - 2.2)];
  dg = [-1, -1, -1];
end

% The optimum of quadint by enumeration of every feasible integer point of its box.
function [fbest, xbest] = quadint_enumerated()
  fbest = Inf; xbest = [];
  for a = -3:3
    for b = -3:3
      for c = -3:3
        x = [a; b; c];
        [f, g] = quadint_fg(x);
        if g >= 0 && f < fbest
          fbest = f; xbest = x;
        end
      end
    end
  end
end
