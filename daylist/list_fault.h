#pragma once
// Why the day list could not be made. The rules throw it; the program tells
// the operator and ends with a failure status.
#include <string>

enum class FaultKind {
  bad_arguments,     // detail: the arguments as given
  no_schedule,       // the day schedule is missing
  schedule_data,     // the schedule is not one the registration accepts
  not_in_schedule,   // detail: the date
  last_in_schedule,  // detail: the date, the schedule's last day
  cannot_read,       // detail: the path of a file that exists
  cannot_write,      // detail: the path
  cannot_open,       // detail: the path of the page or CSV, which is written
};

struct ListFault {
  FaultKind kind;
  std::string detail;
};
