/*
 * Constructs the application object on the stack and returns what its Run gives back.
 */
#include "app/main_entry.h"

#include "app/ck2_app.h"

int velkorin_main() {
  TCK2App app;
  return app.Run();
}
