/*
 * Names the half of a day: the morning name for Half::morning and the afternoon name otherwise.
 */
#include "daylist/half_day.h"

const char* HalfName(Half half) {
  return half == Half::morning ? "午前" : "午後";
}
