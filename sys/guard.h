#pragma once
// The one place that catches everything: runs `body`, and when anything but
// the end of the process escapes it, runs `on_fault` instead of the rest.
#include "sys/process.h"

namespace sys {

template <class Body, class OnFault>
void guarded(Body&& body, OnFault&& on_fault) {
  try {
    body();
  } catch (const ProcessEnd&) {
    throw;
  } catch (...) {
    on_fault();
  }
}

}  // namespace sys
