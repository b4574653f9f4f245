// The day list over a simulated drive C whose 64 slot files hold 150 records
// each: the whole run that makes a day's page (the schedule, six slot files,
// the page written and opened), and the month's CSV (every slot file).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include "lister/run.h"
#include "ports/sim/drive.h"
#include "ports/sim/environment.h"
#include "ports/sim/shell_record.h"
#include "registration/record_lines.h"
#include "registration/slot.h"
#include "tests/bench/bench_drive.h"

namespace {

namespace fs = std::filesystem;

struct Bench : BenchDrive {
  Bench() {
    sim::environment().today = sys::Date{2026, 12, 5};
    drive->make_directories("C:\\KOV0");
    drive->make_directories("C:\\KOV");
    drive->write_file("C:\\KOV0\\FRMDAY.txt", "3 5 10 12 20 25\r\n");
    std::string records;
    for (int i = 1; i <= 150; ++i)
      records += FormatRecord(std::to_string(1000 + i), "山田", i % 3 ? "----" : "受付, \"済\"");
    for (int slot = 1; slot <= slot_count; ++slot)
      drive->write_file(SlotPaths[slot], records);
  }
  ~Bench() { sim::environment().today.reset(); }
};

void DayPageFrom64SlotFiles(benchmark::State& run) {
  Bench bench;
  for (auto _ : run) {
    if (RunLister({"2026-12-05"}, bench.notices) != 0)
      run.SkipWithError("the page was not made");
    sim::shell_record().opened.clear();
  }
}
BENCHMARK(DayPageFrom64SlotFiles)->Unit(benchmark::kMillisecond);

void MonthCsvFrom64SlotFiles(benchmark::State& run) {
  Bench bench;
  for (auto _ : run) {
    if (RunLister({"/csv", "2026-12"}, bench.notices) != 0)
      run.SkipWithError("the CSV was not made");
    sim::shell_record().opened.clear();
  }
}
BENCHMARK(MonthCsvFrom64SlotFiles)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
