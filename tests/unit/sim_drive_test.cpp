// The simulated drive C: Windows paths and attributes over a host directory,
// file modes, buffering and faults.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "ports/sim/drive.h"
#include "ports/sim/environment.h"
#include "sys/files.h"

namespace {

namespace fs = std::filesystem;
using sys::Failure;

class SimDrive : public ::testing::Test {
 protected:
  SimDrive() : root(make_root()), drive(root), use(drive) {}
  ~SimDrive() override { fs::remove_all(root); }

  static fs::path make_root() {
    std::string pattern = (fs::temp_directory_path() / "sim-drive-XXXXXX").string();
    EXPECT_NE(mkdtemp(pattern.data()), nullptr);
    return pattern;
  }

  std::string host_text(const fs::path& below_root) {
    std::ifstream in(root / below_root, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  unsigned attributes_of(const std::string& path) { return drive.attributes(drive.locate(path)); }

  std::string write_through(const std::string& path, std::string_view mode,
                            std::string_view bytes) {
    auto file = sys::File::open(path, mode);
    if (!file)
      return "<no open>";
    file->write(bytes);
    file->close();
    return *drive.read_file(path);
  }

  fs::path root;
  sim::Drive drive;
  sim::UseDrive use;
};

TEST_F(SimDrive, MatchesNamesWithoutRegardToCase) {
  drive.write_file("C:\\KOV0\\FrmDay.txt", "1");
  drive.set_working_directory("c:\\kov0");
  const std::pair<std::string, bool> cases[] = {
      {"C:\\KOV0\\FrmDay.txt", true},     {"c:\\kov0\\FRMDAY.TXT", true},
      {"\\Kov0\\frmday.txt", true},       {"frmday.TXT", true},
      {"..\\KOV0\\.\\FRMDAY.txt", true},  {"C:/kov0/frmday.txt", true},
      {"C:\\KOV0.\\FRMDAY.txt ", true},   {"D:\\KOV0\\FrmDay.txt", false},
      {"C:\\KOV0\\FrmDay.txt\\x", false}, {"C:\\KOV1\\FrmDay.txt", false},
  };
  for (const auto& [path, found] : cases) {
    const auto entries = sys::find(path, 0);
    ASSERT_EQ(entries.size(), found ? 1u : 0u) << path;
    if (found) {
      EXPECT_EQ(entries[0].name, "FrmDay.txt") << path;
      EXPECT_EQ(entries[0].attributes, sys::attr_archive) << path;
    }
  }
  // A new entry keeps the spelling it is given; an existing folder keeps its own.
  EXPECT_EQ(sys::make_directory("c:\\kov0\\Sub"), Failure::none);
  EXPECT_TRUE(fs::is_directory(root / "KOV0" / "Sub"));
  EXPECT_EQ(drive.locate("C:\\KOV0\\SUB").display, "C:\\KOV0\\Sub");
}

TEST_F(SimDrive, FindsByTheMaskRule) {
  drive.write_file("C:\\F", "");
  drive.make_directories("C:\\D");
  struct Case {
    const char* path;
    unsigned attributes;
    unsigned mask;
    bool found;
  };
  const Case cases[] = {
      {"C:\\F", sys::attr_archive, 0, true},
      {"C:\\F", sys::attr_read_only, 0, true},
      {"C:\\F", sys::attr_hidden, 0, false},
      {"C:\\F", sys::attr_hidden, sys::attr_hidden, true},
      {"C:\\F", sys::attr_hidden, sys::attr_system, false},
      {"C:\\F", sys::attr_hidden | sys::attr_system, sys::attr_system, true},
      {"C:\\D", sys::attr_directory, 0, false},
      {"C:\\D", sys::attr_directory, sys::attr_directory, true},
      {"C:\\D", sys::attr_directory, sys::attr_hidden | sys::attr_system, false},
      {"C:\\D", sys::attr_directory | sys::attr_hidden, sys::attr_hidden, true},
  };
  for (const Case& c : cases) {
    drive.set_attributes(drive.locate(c.path), c.attributes);
    EXPECT_EQ(sys::find(c.path, c.mask).size(), c.found ? 1u : 0u)
        << c.path << " attributes " << c.attributes << " mask " << c.mask;
  }
  EXPECT_TRUE(sys::find("C:\\", sys::attr_directory).empty());
}

TEST_F(SimDrive, NewEntriesAndRenamesKeepTheirAttributes) {
  ASSERT_EQ(sys::make_directory("C:\\A"), Failure::none);
  EXPECT_EQ(attributes_of("C:\\A"), sys::attr_directory);
  write_through("C:\\A\\f.txt", "wt", "x");
  EXPECT_EQ(attributes_of("C:\\A\\f.txt"), sys::attr_archive);
  drive.set_attributes(drive.locate("C:\\A\\f.txt"), sys::attr_hidden);
  drive.set_attributes(drive.locate("C:\\A"), sys::attr_directory | sys::attr_system);
  ASSERT_EQ(sys::rename("C:\\a", "C:\\B"), Failure::none);
  EXPECT_EQ(attributes_of("C:\\B"), sys::attr_directory | sys::attr_system);
  EXPECT_EQ(attributes_of("C:\\B\\F.TXT"), sys::attr_hidden);
  // Writing to a file sets its archive attribute.
  write_through("C:\\B\\f.txt", "a+t", "y");
  EXPECT_EQ(attributes_of("C:\\B\\f.txt"), sys::attr_hidden | sys::attr_archive);
  EXPECT_EQ(*drive.read_file("C:\\B\\f.txt"), "xy");
}

TEST_F(SimDrive, ReadOnlyFilesAndFolders) {
  drive.write_file("C:\\D\\R.txt", "old");
  drive.set_attributes(drive.locate("C:\\D\\R.txt"), sys::attr_read_only | sys::attr_archive);
  const std::pair<const char*, bool> modes[] = {
      {"rt", true}, {"r", true}, {"wt", false}, {"r+t", false}, {"a+t", false},
  };
  for (const auto& [mode, opens] : modes) {
    EXPECT_EQ(sys::File::open("C:\\D\\R.txt", mode).has_value(), opens) << mode;
  }
  EXPECT_EQ(*drive.read_file("C:\\D\\R.txt"), "old");
  EXPECT_EQ(sys::remove("C:\\D\\R.txt"), Failure::denied);
  EXPECT_EQ(sys::rename("C:\\D\\R.txt", "C:\\D\\S.txt"), Failure::none);
  EXPECT_EQ(attributes_of("C:\\D\\S.txt"), sys::attr_read_only | sys::attr_archive);
  drive.make_directories("C:\\E");
  drive.set_attributes(drive.locate("C:\\E"), sys::attr_directory | sys::attr_read_only);
  EXPECT_EQ(sys::remove_directory("C:\\E"), Failure::denied);
}

TEST_F(SimDrive, OperationsFailAsOnWindows) {
  drive.write_file("C:\\D\\f", "1");
  drive.write_file("C:\\D\\g", "2");
  drive.make_directories("C:\\Empty");
  struct Case {
    const char* what;
    Failure (*run)();
    Failure expected;
  };
  const Case cases[] = {
      {"rmdir non-empty", [] { return sys::remove_directory("C:\\D"); }, Failure::other},
      {"rmdir missing", [] { return sys::remove_directory("C:\\X"); }, Failure::not_found},
      {"rmdir a file", [] { return sys::remove_directory("C:\\D\\f"); }, Failure::other},
      {"remove a folder", [] { return sys::remove("C:\\Empty"); }, Failure::denied},
      {"remove missing", [] { return sys::remove("C:\\D\\x"); }, Failure::not_found},
      {"rename onto a name", [] { return sys::rename("C:\\D\\f", "C:\\D\\G"); }, Failure::exists},
      {"rename missing", [] { return sys::rename("C:\\D\\x", "C:\\D\\y"); }, Failure::not_found},
      {"rename into nowhere", [] { return sys::rename("C:\\D\\f", "C:\\X\\f"); },
       Failure::not_found},
      {"mkdir existing", [] { return sys::make_directory("c:\\d"); }, Failure::exists},
      {"mkdir without parent", [] { return sys::make_directory("C:\\X\\Y"); }, Failure::not_found},
      {"mkdir under a file", [] { return sys::make_directory("C:\\D\\f\\Y"); }, Failure::not_found},
      {"mkdir on drive D", [] { return sys::make_directory("D:\\Y"); }, Failure::not_found},
      {"replace over a file", [] { return sys::replace("C:\\D\\g", "C:\\D\\F"); }, Failure::none},
      {"rmdir empty", [] { return sys::remove_directory("C:\\empty"); }, Failure::none},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.run(), c.expected) << c.what;
  EXPECT_EQ(*drive.read_file("C:\\D\\f"), "2");
  EXPECT_FALSE(drive.read_file("C:\\D\\g"));
  EXPECT_FALSE(sys::File::open("C:\\X\\f", "wt"));
  EXPECT_FALSE(sys::File::open("C:\\D\\f\\h", "a+t"));
  EXPECT_FALSE(sys::File::open("C:\\D", "rt"));
}

TEST_F(SimDrive, OpenModes) {
  drive.write_file("C:\\f", "abc");
  EXPECT_EQ(write_through("C:\\f", "wt", "x"), "x");
  EXPECT_EQ(write_through("C:\\f", "a+t", "yz"), "xyz");
  EXPECT_EQ(write_through("C:\\f", "r+t", "Q"), "Qyz");
  EXPECT_EQ(write_through("C:\\new", "a+t", "n"), "n");
  EXPECT_EQ(write_through("C:\\missing", "r+t", "n"), "<no open>");
  EXPECT_FALSE(sys::File::open("C:\\missing", "rt"));
  auto file = sys::File::open("c:\\F", "rt");
  ASSERT_TRUE(file);
  std::string read;
  for (int c = file->get(); c != -1; c = file->get())
    read += static_cast<char>(c);
  EXPECT_EQ(read, "Qyz");
  EXPECT_FALSE(file->write("no"));
  // "wt" empties the file as it opens it.
  auto emptied = sys::File::open("C:\\f", "wt");
  EXPECT_EQ(host_text("f"), "");
}

TEST_F(SimDrive, BuffersWritesUntilFlushed) {
  {
    auto file = sys::File::open("C:\\log", "a+t");
    ASSERT_TRUE(file);
    ASSERT_TRUE(file->write("one\r\n"));
    EXPECT_EQ(host_text("log"), "");
    ASSERT_TRUE(file->flush());
    EXPECT_EQ(host_text("log"), "one\r\n");
    ASSERT_TRUE(file->write("two\r\n"));
  }
  EXPECT_EQ(host_text("log"), "one\r\ntwo\r\n");
  {
    auto file = sys::File::open("C:\\log", "a+t");
    ASSERT_TRUE(file->write("lost\r\n"));
    drive.set_dropping_writes(true);
  }
  drive.set_dropping_writes(false);
  EXPECT_EQ(host_text("log"), "one\r\ntwo\r\n");
}

struct FaultCase {
  const char* what;
  sim::Fault fault;
  // Runs three operations of the kind; returns a letter for each outcome.
  std::string (*run)();
  std::string outcomes;
};

std::string three_opens() {
  std::string outcomes;
  for (int i = 0; i < 3; ++i)
    outcomes += sys::File::open("C:\\f", "a+t") ? 'y' : 'n';
  return outcomes;
}

std::string three_writes() {
  auto file = sys::File::open("C:\\f", "wt");
  std::string outcomes;
  for (int i = 0; i < 3; ++i)
    outcomes += file->write("x") ? 'y' : 'n';
  return outcomes;
}

std::string three_flushes() {
  auto file = sys::File::open("C:\\f", "wt");
  std::string outcomes;
  for (int i = 0; i < 3; ++i) {
    file->write(std::to_string(i));
    outcomes += file->flush() ? 'y' : 'n';
  }
  return outcomes + *sim::current_drive().read_file("C:\\f");
}

char letter(Failure failure) {
  return "-mdeo"[static_cast<int>(failure)];
}

std::string three_directories() {
  std::string outcomes;
  for (const char* name : {"C:\\a", "C:\\b", "C:\\c"})
    outcomes += letter(sys::make_directory(name));
  for (const char* name : {"C:\\a", "C:\\b", "C:\\c"}) {
    outcomes += letter(sys::remove_directory(name));
  }
  return outcomes;
}

std::string three_renames() {
  std::string outcomes;
  outcomes += letter(sys::rename("C:\\f", "C:\\g"));
  outcomes += letter(sys::replace("C:\\g", "C:\\h"));
  outcomes += letter(sys::remove("C:\\h"));
  return outcomes;
}

TEST_F(SimDrive, FailsTheChosenOperation) {
  using sim::DriveOp;
  const FaultCase cases[] = {
      {"second open", {DriveOp::open, 2, Failure::denied}, three_opens, "yny"},
      {"first write", {DriveOp::write, 1, Failure::denied}, three_writes, "nyy"},
      {"third flush", {DriveOp::flush, 3, Failure::other}, three_flushes, "yyn01"},
      {"mkdir missing", {DriveOp::mkdir, 2, Failure::not_found}, three_directories, "-m--m-"},
      {"rmdir", {DriveOp::rmdir, 1, Failure::denied}, three_directories, "---d--"},
      {"rename", {DriveOp::rename, 1, Failure::exists}, three_renames, "emm"},
      {"replace", {DriveOp::replace, 1, Failure::denied}, three_renames, "-dm"},
      {"remove", {DriveOp::remove, 1, Failure::denied}, three_renames, "--d"},
  };
  for (const FaultCase& c : cases) {
    for (const char* path : {"C:\\f", "C:\\g", "C:\\h"})
      fs::remove(drive.locate(path).host);
    for (const char* path : {"C:\\a", "C:\\b", "C:\\c"})
      fs::remove(drive.locate(path).host);
    drive.write_file("C:\\f", "");
    drive.add_fault(c.fault);
    EXPECT_EQ(c.run(), c.outcomes) << c.what;
  }
}

TEST_F(SimDrive, ListsEverythingBelowSortedWithoutRegardToCase) {
  drive.write_file("C:\\K\\b.txt", "12");
  drive.write_file("C:\\K\\A.txt", "1");
  drive.make_directories("C:\\K\\c");
  drive.set_attributes(drive.locate("C:\\K\\A.txt"), sys::attr_read_only);
  std::vector<std::string> lines;
  for (const sim::Listed& entry : drive.list("c:\\k")) {
    lines.push_back(entry.display + " " + std::to_string(entry.size) + " " +
                    std::to_string(entry.attributes));
  }
  EXPECT_EQ(lines,
            (std::vector<std::string>{"C:\\K\\A.txt 1 1", "C:\\K\\b.txt 2 32", "C:\\K\\c 0 16"}));
  EXPECT_TRUE(drive.list("C:\\missing").empty());
  EXPECT_TRUE(drive.list("C:\\K\\A.txt").empty());
}

}  // namespace
