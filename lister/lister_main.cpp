/*
 * Runs the day list with boxes for its notices and returns its status.
 */
#include "lister/lister_main.h"

#include "lister/box_notices.h"
#include "lister/run.h"

int velkolst_main(const std::vector<std::string>& arguments) {
  BoxNotices notices;
  return RunLister(arguments, notices);
}
