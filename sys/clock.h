#pragma once

namespace sys {

struct Date {
  int year = 0;
  int month = 0;
  int day = 0;
};

// The local calendar date now.
Date today();

}  // namespace sys
