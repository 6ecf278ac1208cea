// The machine precision as the solvers measure it: a start value halved until adding it to 1 no longer
// changes 1. Each solver starts from its own value and scales the result in its own way.
#pragma once

#include "common/types.h"

namespace kevrog {

// The first of start/2, start/4, ... whose sum with 1 rounds to 1. The sum is stored before it is
// compared, so that no wider intermediate precision can decide the test.
inline Real halvedUntilAbsorbed(Real start) {
  Real e = start;
  volatile Real onePlus = 0.0;
  do {
    e = 0.5 * e;
    onePlus = 1.0 + e;
  } while (onePlus > 1.0);
  return e;
}

}  // namespace kevrog
