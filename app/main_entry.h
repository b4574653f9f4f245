#pragma once

// The program entry: constructs the application object, runs it and returns
// its result as the process exit status. Each desktop's own main calls it.
int velkorin_main();
