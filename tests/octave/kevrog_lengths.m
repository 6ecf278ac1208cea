function [lrw, liw, llw] = kevrog_lengths(m, me, n, nint, nbin, nonmon)
% The lengths of the work arrays rw, iw and lw that a solve of these sizes needs.
  ni = nint + nbin;
  mp = max(m, 1);
  lrw = 6 * (m + me) + 21 * n + 68 + 2 * mp + 2 * max(nonmon, 1) + max(n - ni, 1) + max(ni, 1);
  if ni > 0, lrw = lrw + 3 * mp + 6; end
  liw = ni + 13;
  llw = 12;
end
