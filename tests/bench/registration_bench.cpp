// One registration into a slot that holds 149 records, and a backup replay
// of 64 slots of 150 records each, on the simulated drive; beside each, the
// same file work done with plain C stdio on the same host directory.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "core/program_state.h"
#include "ports/sim/drive.h"
#include "ports/sim/environment.h"
#include "registration/list_files.h"
#include "registration/record_file.h"
#include "registration/record_lines.h"
#include "registration/slot.h"
#include "tests/bench/bench_drive.h"

namespace {

namespace fs = std::filesystem;

// One text of count records numbered 1 upward, all with the same name and "----", written whole
// into each slot file.
std::string Records(int count) {
  std::string records;
  for (int i = 1; i <= count; ++i)
    records += FormatRecord(std::to_string(i), "山田", "----");
  return records;
}

// Adds the three data directories, with the edit option on and top-list entry 1 set, which
// TopChoice 1 picks at registration.
struct Bench : BenchDrive {
  Bench() {
    drive->make_directories("C:\\KOV0");
    drive->make_directories("C:\\KOV");
    drive->make_directories("C:\\KOV2");
    state.EditOption = ProgramState::edit_option_on;
    state.TopList[1] = "山田";
  }
  ProgramState state;
};

void RegistrationInto149(benchmark::State& run) {
  Bench bench;
  const std::string records = Records(149);
  for (auto _ : run) {
    // The untimed part restores the slot file to 149 records and each list to a single slot-5
    // line, so every timed registration starts from the same files.
    run.PauseTiming();
    bench.drive->write_file("C:\\KOV\\5.txt", records);
    bench.drive->write_file("C:\\KOV0\\XXX3.DEZ", ListLine(5));
    bench.drive->write_file("C:\\KOV0\\XXX4.DEZ", ListLine(5));
    // Both slot fields are 5, matching 5.txt and the list lines.
    bench.state.CurrentSlot = bench.state.SlotNumber = 5;
    bench.state.NumberText = "1234567";
    bench.state.TopChoice = 1;
    // Reset each iteration so no count from the previous registration carries over.
    bench.state.RecordCount = 0;
    run.ResumeTiming();
    WriteRecord(bench.state, bench.notices, record_mode_register);
    UpdateLists(bench.state, bench.notices, lists_after_register);
  }
}
BENCHMARK(RegistrationInto149);

// The same work by hand on the host files: for each of the three, open, count its newlines from
// the start and append one line.
void RegistrationInto149Stdio(benchmark::State& run) {
  Bench bench;
  const std::string records = Records(149);
  // bench.root is the host folder behind the simulated drive C, so C:\KOV\5.txt is root/KOV/5.txt.
  const std::string path = (bench.root / "KOV" / "5.txt").string();
  const std::string log = (bench.root / "KOV0" / "XXX3.DEZ").string();
  const std::string list = (bench.root / "KOV0" / "XXX4.DEZ").string();
  const std::string record = FormatRecord("1234567", "山田", "----");
  for (auto _ : run) {
    run.PauseTiming();
    bench.drive->write_file("C:\\KOV\\5.txt", records);
    bench.drive->write_file("C:\\KOV0\\XXX3.DEZ", ListLine(5));
    bench.drive->write_file("C:\\KOV0\\XXX4.DEZ", ListLine(5));
    run.ResumeTiming();
    // Count the lines, append the record; then read and append to each list.
    for (const std::string& file : {path, log, list}) {
      // In "a+b" mode every write goes to the end whatever the read position, so counting and
      // appending need no seek between them.
      std::FILE* f = std::fopen(file.c_str(), "a+b");
      int lines = 0;
      for (int c; (c = std::fgetc(f)) != EOF;)
        lines += c == '\n';
      // Keeps the line count from being dropped as unused.
      benchmark::DoNotOptimize(lines);
      // The slot file gets the record, and each list gets one slot-5 line.
      std::fputs(file == path ? record.c_str() : ListLine(5).c_str(), f);
      std::fflush(f);
      std::fclose(f);
    }
  }
}
BENCHMARK(RegistrationInto149Stdio);

void ReplayOf64Slots(benchmark::State& run) {
  Bench bench;
  const std::string records = Records(150);
  std::string list;
  // Slots 1 to 64 are filled once; only the backup list, one line per slot, is restored untimed
  // each iteration.
  for (int slot = 1; slot <= 64; ++slot) {
    bench.drive->write_file(SlotPaths[slot], records);
    list += ListLine(slot);
  }
  for (auto _ : run) {
    run.PauseTiming();
    bench.drive->write_file("C:\\KOV0\\XXX4.DEZ", list);
    run.ResumeTiming();
    UpdateLists(bench.state, bench.notices, lists_replay);
  }
}
BENCHMARK(ReplayOf64Slots)->Unit(benchmark::kMillisecond);

void ReplayOf64SlotsStdio(benchmark::State& run) {
  Bench bench;
  const std::string records = Records(150);
  for (int slot = 1; slot <= 64; ++slot)
    bench.drive->write_file(SlotPaths[slot], records);
  for (auto _ : run) {
    // Copies each slot file into KOV2 in 4096-byte blocks through a ".tmp" name and a rename.
    for (int slot = 1; slot <= 64; ++slot) {
      const std::string name = SlotPaths[slot].substr(7);  // after "c:\KOV\"
      std::FILE* in = std::fopen((bench.root / "KOV" / name).string().c_str(), "rb");
      const std::string temp = (bench.root / "KOV2" / (name + ".tmp")).string();
      std::FILE* out = std::fopen(temp.c_str(), "wb");
      char buffer[4096];
      for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;)
        std::fwrite(buffer, 1, n, out);
      std::fclose(in);
      std::fflush(out);
      std::fclose(out);
      // On this POSIX host, rename replaces an existing target, so later iterations overwrite the
      // copies made by earlier ones.
      std::rename(temp.c_str(), (bench.root / "KOV2" / name).string().c_str());
    }
  }
}
BENCHMARK(ReplayOf64SlotsStdio)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
