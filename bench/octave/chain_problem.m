function p = chain_problem(n)
% The problem of the gateway benchmark: a convex quadratic chain in n variables with one linear
% inequality, f = sum (x_i - 1)^2 + sum x_i x_(i+1) / 2, g = n/2 - sum x >= 0, 0 <= x <= 2.
  p.name = sprintf('chain%d', n);
  p.m = 1; p.me = 0; p.n = n; p.nint = 0; p.nbin = 0;
  p.x0 = zeros(n, 1); p.xl = zeros(n, 1); p.xu = 2 * ones(n, 1);
  p.fg = @(x) deal(sum((x - 1) .^ 2) + 0.5 * sum(x(1:end - 1) .* x(2:end)), n / 2 - sum(x));
  p.grad = @(x) deal(2 * (x - 1) + 0.5 * ([x(2:end); 0] + [0; x(1:end - 1)]), -ones(1, n));
end
