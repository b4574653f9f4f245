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
#include "sys/process.h"

namespace {

namespace fs = std::filesystem;
using sys::Failure;

// Each test gets a fresh, empty host directory under the system temporary directory as the root of
// drive C:, and removes it when the test ends.
class SimDrive : public ::testing::Test {
 protected:
  // Members are initialised in declaration order, so root exists before drive is built over it,
  // and drive exists before use takes it; reordering the fields would break this.
  SimDrive() : root(make_root()), drive(root), use(drive) {}
  // The destructor body runs before the members are destroyed, so the host tree is removed while
  // drive and use still exist.
  ~SimDrive() override { fs::remove_all(root); }

  // mkdtemp replaces the trailing XXXXXX in place, which is why it gets the string's writable
  // buffer; a failure is only recorded by EXPECT_NE, and the unchanged pattern is still returned.
  static fs::path make_root() {
    std::string pattern = (fs::temp_directory_path() / "sim-drive-XXXXXX").string();
    EXPECT_NE(mkdtemp(pattern.data()), nullptr);
    return pattern;
  }

  // Reads the host file's bytes straight from disk, bypassing the drive, so tests see what has
  // actually reached the disk rather than what still sits in a file's buffer.
  std::string host_text(const fs::path& below_root) {
    std::ifstream in(root / below_root, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  unsigned attributes_of(const std::string& path) { return drive.attributes(drive.locate(path)); }

  // Opens through the sys layer, writes, and closes so the buffer goes out, then returns the whole
  // file as the drive reads it; "<no open>" stands for a refused open, and nothing is read then.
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
  // Every spelling that should match resolves to the same file: case is ignored, a relative name
  // starts from the working directory c:\kov0, ".." and "." are walked, '/' counts as a separator,
  // and a trailing dot or space on a name is dropped; another drive letter, a file used as a
  // folder and a different folder find nothing.
  const std::pair<std::string, bool> cases[] = {
      {"C:\\KOV0\\FrmDay.txt", true},     {"c:\\kov0\\FRMDAY.TXT", true},
      {"\\Kov0\\frmday.txt", true},       {"frmday.TXT", true},
      {"..\\KOV0\\.\\FRMDAY.txt", true},  {"C:/kov0/frmday.txt", true},
      {"C:\\KOV0.\\FRMDAY.txt ", true},   {"D:\\KOV0\\FrmDay.txt", false},
      {"C:\\KOV0\\FrmDay.txt\\x", false}, {"C:\\KOV1\\FrmDay.txt", false},
  };
  for (const auto& [path, found] : cases) {
    const auto entries = sys::find(path, 0);
    // ASSERT stops at the first wrong count, so entries[0] is never read from an empty result.
    ASSERT_EQ(entries.size(), found ? 1u : 0u) << path;
    if (found) {
      // The name comes back in the spelling stored when the file was written, whatever case the
      // query uses.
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
  // Each row sets the attributes again before searching, so no row depends on another; read-only
  // and archive never keep a file from being found with a mask of 0, while hidden, system and
  // directory entries are found only with the masks these rows give.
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
  // The root itself is never found as an entry, even when directories are asked for.
  EXPECT_TRUE(sys::find("C:\\", sys::attr_directory).empty());
}

TEST_F(SimDrive, NewEntriesAndRenamesKeepTheirAttributes) {
  ASSERT_EQ(sys::make_directory("C:\\A"), Failure::none);
  EXPECT_EQ(attributes_of("C:\\A"), sys::attr_directory);
  // A new file gets only the archive attribute, and a new folder only the directory attribute.
  write_through("C:\\A\\f.txt", "wt", "x");
  EXPECT_EQ(attributes_of("C:\\A\\f.txt"), sys::attr_archive);
  drive.set_attributes(drive.locate("C:\\A\\f.txt"), sys::attr_hidden);
  drive.set_attributes(drive.locate("C:\\A"), sys::attr_directory | sys::attr_system);
  // The source is found without regard to case; the folder's own attributes and those of the
  // entries inside it move with it.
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
  // Only the modes that read without writing open a read-only file; the refused write modes leave
  // the content untouched, as the next check shows even for "wt".
  const std::pair<const char*, bool> modes[] = {
      {"rt", true}, {"r", true}, {"wt", false}, {"r+t", false}, {"a+t", false},
  };
  for (const auto& [mode, opens] : modes) {
    EXPECT_EQ(sys::File::open("C:\\D\\R.txt", mode).has_value(), opens) << mode;
  }
  EXPECT_EQ(*drive.read_file("C:\\D\\R.txt"), "old");
  EXPECT_EQ(sys::remove("C:\\D\\R.txt"), Failure::denied);
  // A read-only file cannot be removed but can be renamed, and it keeps both attributes under its
  // new name.
  EXPECT_EQ(sys::rename("C:\\D\\R.txt", "C:\\D\\S.txt"), Failure::none);
  EXPECT_EQ(attributes_of("C:\\D\\S.txt"), sys::attr_read_only | sys::attr_archive);
  drive.make_directories("C:\\E");
  // A folder marked read-only cannot be removed, even though it is empty.
  drive.set_attributes(drive.locate("C:\\E"), sys::attr_directory | sys::attr_read_only);
  EXPECT_EQ(sys::remove_directory("C:\\E"), Failure::denied);
}

TEST_F(SimDrive, OperationsFailAsOnWindows) {
  drive.write_file("C:\\D\\f", "1");
  drive.write_file("C:\\D\\g", "2");
  drive.make_directories("C:\\Empty");
  // The lambdas capture nothing, so they convert to plain function pointers.
  struct Case {
    const char* what;
    Failure (*run)();
    Failure expected;
  };
  // Rows run in order against one shared drive: the earlier failing renames leave f and g alone,
  // then "replace over a file" moves g onto f, and the empty folder, found as "C:\empty", is
  // removed last.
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
  // After the replace, f holds g's former content and g is gone.
  EXPECT_EQ(*drive.read_file("C:\\D\\f"), "2");
  EXPECT_FALSE(drive.read_file("C:\\D\\g"));
  // Opening fails for a missing parent folder, for a file used as a parent, and for a folder
  // opened as a file.
  EXPECT_FALSE(sys::File::open("C:\\X\\f", "wt"));
  EXPECT_FALSE(sys::File::open("C:\\D\\f\\h", "a+t"));
  EXPECT_FALSE(sys::File::open("C:\\D", "rt"));
}

TEST_F(SimDrive, OpenModes) {
  drive.write_file("C:\\f", "abc");
  // Traced: "wt" empties "abc" and leaves "x", "a+t" appends to give "xyz", "r+t" starts at the
  // beginning and overwrites one byte to give "Qyz", "a+t" creates a missing file, and "r+t" does
  // not.
  EXPECT_EQ(write_through("C:\\f", "wt", "x"), "x");
  EXPECT_EQ(write_through("C:\\f", "a+t", "yz"), "xyz");
  EXPECT_EQ(write_through("C:\\f", "r+t", "Q"), "Qyz");
  EXPECT_EQ(write_through("C:\\new", "a+t", "n"), "n");
  EXPECT_EQ(write_through("C:\\missing", "r+t", "n"), "<no open>");
  EXPECT_FALSE(sys::File::open("C:\\missing", "rt"));
  // The name is matched without regard to case.
  auto file = sys::File::open("c:\\F", "rt");
  ASSERT_TRUE(file);
  std::string read;
  // get returns -1 at the end of the file.
  for (int c = file->get(); c != -1; c = file->get())
    read += static_cast<char>(c);
  EXPECT_EQ(read, "Qyz");
  // A file opened with "rt" refuses writes, and write reports this by returning false.
  EXPECT_FALSE(file->write("no"));
  // "wt" empties the file as it opens it.
  auto emptied = sys::File::open("C:\\f", "wt");
  EXPECT_EQ(host_text("f"), "");
}

TEST_F(SimDrive, BuffersWritesUntilFlushed) {
  {
    // Writes stay in the file's buffer and reach the host only on flush, or when the file closes
    // at the end of the block.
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
    // Dropping is turned on while the file is still open, so the buffered "lost" is discarded when
    // the file closes at the end of the block; the host keeps the two earlier lines.
    drive.set_dropping_writes(true);
  }
  drive.set_dropping_writes(false);
  EXPECT_EQ(host_text("log"), "one\r\ntwo\r\n");
}

// Pairs one fault with a sequence of operations and the letters expected from them.
struct FaultCase {
  const char* what;
  sim::Fault fault;
  // Runs three operations of the kind; returns a letter for each outcome.
  std::string (*run)();
  std::string outcomes;
};

// Each opened file is a temporary that closes at once; a countdown of 2 fails only the second
// open, giving "yny".
std::string three_opens() {
  std::string outcomes;
  for (int i = 0; i < 3; ++i)
    outcomes += sys::File::open("C:\\f", "a+t") ? 'y' : 'n';
  return outcomes;
}

// The open is not a write, so a write countdown of 1 hits the first write and gives "nyy".
std::string three_writes() {
  auto file = sys::File::open("C:\\f", "wt");
  std::string outcomes;
  for (int i = 0; i < 3; ++i)
    outcomes += file->write("x") ? 'y' : 'n';
  return outcomes;
}

// Writes "0", "1" and "2", flushing after each; with the third flush failing the result is
// "yyn01", because the return expression reads the drive while file is still open and only the
// first two flushes reached it.
std::string three_flushes() {
  auto file = sys::File::open("C:\\f", "wt");
  std::string outcomes;
  for (int i = 0; i < 3; ++i) {
    file->write(std::to_string(i));
    outcomes += file->flush() ? 'y' : 'n';
  }
  return outcomes + *sim::current_drive().read_file("C:\\f");
}

// Fields not set here, such as effect, keep their default values.
sim::Fault fault(sim::DriveOp op, int countdown, Failure failure) {
  sim::Fault made;
  made.op = op;
  made.countdown = countdown;
  made.failure = failure;
  return made;
}

char letter(Failure failure) {
  // The letter is picked by the Failure's numeric value, so this string follows the order of the
  // enumerators; the cases below read none as '-', not_found as 'm', denied as 'd' and exists as
  // 'e'.
  return "-mdeo"[static_cast<int>(failure)];
}

// Makes three folders, then removes them; when the second mkdir fails as not_found, b is never
// made and its rmdir also gives 'm', so the result is "-m--m-".
std::string three_directories() {
  std::string outcomes;
  for (const char* name : {"C:\\a", "C:\\b", "C:\\c"})
    outcomes += letter(sys::make_directory(name));
  for (const char* name : {"C:\\a", "C:\\b", "C:\\c"}) {
    outcomes += letter(sys::remove_directory(name));
  }
  return outcomes;
}

// The steps chain, each using the name the step before should have produced, so a failed rename
// makes the replace and the remove fail as not found, as in "emm".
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
      {"second open", fault(DriveOp::open, 2, Failure::denied), three_opens, "yny"},
      {"first write", fault(DriveOp::write, 1, Failure::denied), three_writes, "nyy"},
      {"third flush", fault(DriveOp::flush, 3, Failure::other), three_flushes, "yyn01"},
      {"mkdir missing", fault(DriveOp::mkdir, 2, Failure::not_found), three_directories, "-m--m-"},
      {"rmdir", fault(DriveOp::rmdir, 1, Failure::denied), three_directories, "---d--"},
      {"rename", fault(DriveOp::rename, 1, Failure::exists), three_renames, "emm"},
      {"replace", fault(DriveOp::replace, 1, Failure::denied), three_renames, "-dm"},
      {"remove", fault(DriveOp::remove, 1, Failure::denied), three_renames, "--d"},
  };
  // Each case starts from the same state: files and folders that earlier cases may have left, such
  // as the C:\a kept by a failed rmdir, are deleted on the host, and an empty C:\f is written.
  for (const FaultCase& c : cases) {
    for (const char* path : {"C:\\f", "C:\\g", "C:\\h"})
      fs::remove(drive.locate(path).host);
    for (const char* path : {"C:\\a", "C:\\b", "C:\\c"})
      fs::remove(drive.locate(path).host);
    drive.write_file("C:\\f", "");
    drive.add_fault(c.fault);
    // A countdown fires once only; the operations after it succeed, as the third open in "yny"
    // shows.
    EXPECT_EQ(c.run(), c.outcomes) << c.what;
  }
}

TEST_F(SimDrive, ListsEverythingBelowSortedWithoutRegardToCase) {
  drive.write_file("C:\\K\\b.txt", "12");
  drive.write_file("C:\\K\\A.txt", "1");
  drive.make_directories("C:\\K\\c");
  drive.set_attributes(drive.locate("C:\\K\\A.txt"), sys::attr_read_only);
  std::vector<std::string> lines;
  // The listing covers the entries below the folder but not the folder itself, sorted without
  // regard to case; attributes print as numbers (read-only 1, archive 32, directory 16) and a
  // folder's size is 0.
  for (const sim::Listed& entry : drive.list("c:\\k")) {
    lines.push_back(entry.display + " " + std::to_string(entry.size) + " " +
                    std::to_string(entry.attributes));
  }
  EXPECT_EQ(lines,
            (std::vector<std::string>{"C:\\K\\A.txt 1 1", "C:\\K\\b.txt 2 32", "C:\\K\\c 0 16"}));
  // Listing a missing path, or a file, gives nothing.
  EXPECT_TRUE(drive.list("C:\\missing").empty());
  EXPECT_TRUE(drive.list("C:\\K\\A.txt").empty());
}

// The trail byte 0x5C of a double-byte character is no separator.
TEST_F(SimDrive, WalksDoubleByteCharactersWhoseSecondByteIsABackslash) {
  struct Case {
    const char* path;
    const char* display;
    const char* host;  // below the root, '/' between names
  };
  // Each double-byte character stays whole in the display and in the host path; '/' is taken as a
  // separator, a trailing separator is dropped, and a leading one refers to drive C:.
  const Case cases[] = {
      {"C:\\ソ", "C:\\ソ", "ソ"},
      {"C:\\表\\表示.txt", "C:\\表\\表示.txt", "表/表示.txt"},
      {"C:\\能/十", "C:\\能\\十", "能/十"},
      {"\\予定\\", "C:\\予定", "予定"},
  };
  for (const Case& c : cases) {
    drive.make_directories(c.path);
    const sim::Location at = drive.locate(c.path);
    EXPECT_TRUE(at.exists && at.directory) << c.path;
    EXPECT_EQ(at.display, c.display) << c.path;
    EXPECT_TRUE(fs::is_directory(root / c.host)) << c.path;
  }
  // A byte that is no character is written as Windows would take it.
  drive.write_file("C:\\a\x83", "x");
  EXPECT_TRUE(fs::exists(root / "a\x81\x45"));
  // The file reads back under the spelling it was written with.
  EXPECT_EQ(drive.read_file("C:\\a\x83"), "x");
  drive.write_file("C:\\十", "x");
  // Writing below a file is a set-up error, and it throws.
  EXPECT_THROW(drive.write_file("C:\\十\\a", "y"), std::runtime_error);
  // The empty folder lists nothing, and listing 表 yields only the entry made below it.
  EXPECT_EQ(drive.list("C:\\ソ").size(), 0u);
  EXPECT_EQ(drive.list("C:\\表").front().display, "C:\\表\\表示.txt");
}

// Paths that Windows refuses: the program's operations find nothing there,
// as with ERROR_INVALID_NAME or ERROR_PATH_NOT_FOUND, and the set-up steps
// throw with the reason.
TEST_F(SimDrive, RefusesThePathsWindowsRefuses) {
  // After "C:\", three names of 60 characters with their separators and one of 61 make 3 + 3 × 61
  // + 61 = 247 characters; adding "\" and 11 characters gives 259, the longest path taken, and 12
  // characters give 260.
  const std::string deep = "C:\\" + std::string(60, 'D') + "\\" + std::string(60, 'D') + "\\" +
                           std::string(60, 'D') + "\\" + std::string(61, 'E');  // 247
  ASSERT_EQ(deep.size(), 247u);
  struct Case {
    std::string path;
    const char* reason;  // nullptr: taken
  };
  const Case cases[] = {
      {std::string("C:\\g\0h", 6), "a NUL byte in a name"},
      {"C:\\a\x01b", "a control character in a name"},
      {"C:\\a*b", "the character * in a name"},
      {"C:\\a?b", "the character ? in a name"},
      {"C:\\a<b", "the character < in a name"},
      {"C:\\a>b", "the character > in a name"},
      {"C:\\a|b", "the character | in a name"},
      {"C:\\a\"b", "the character \" in a name"},
      {"C:\\a:b", "the character : in a name"},
      {"C:\\" + std::string(255, 'n'), nullptr},
      {"C:\\" + std::string(256, 'n'), "a name longer than 255 characters"},
      {deep + "\\" + std::string(11, 'f'), nullptr},
      {deep + "\\" + std::string(12, 'f'), "a path of 260 characters; Windows takes at most 259"},
      // Characters count, not bytes: 251 characters in 257 bytes, then 261.
      {"C:\\" + std::string(120, 'a') + "\\" + std::string(120, 'b') + "\\表表表表表表", nullptr},
      {"C:\\" + std::string(120, 'a') + "\\" + std::string(130, 'b') + "\\表表表表表表",
       "a path of 261 characters; Windows takes at most 259"},
  };
  for (const Case& c : cases) {
    // Messages show at most the first 40 characters of each path.
    const std::string shown = c.path.substr(0, 40);
    if (c.reason == nullptr) {
      EXPECT_NO_THROW(drive.write_file(c.path, "x")) << shown;
      EXPECT_EQ(sys::find(c.path, 0).size(), 1u) << shown;
      continue;
    }
    try {
      drive.write_file(c.path, "x");
      ADD_FAILURE() << "taken: " << shown;
    } catch (const std::runtime_error& error) {
      EXPECT_TRUE(std::string(error.what()).starts_with(c.reason)) << error.what();
    }
    // locate reports the same reason without throwing.
    EXPECT_EQ(drive.locate(c.path).refused.substr(0, std::string(c.reason).size()), c.reason);
    EXPECT_TRUE(sys::find(c.path, 0).empty()) << shown;
    // The program's own operations fail quietly instead of throwing: the open gives nothing, and
    // make_directory and remove report not_found.
    EXPECT_FALSE(sys::File::open(c.path, "wt")) << shown;
    EXPECT_EQ(sys::make_directory(c.path), Failure::not_found) << shown;
    EXPECT_EQ(sys::remove(c.path), Failure::not_found) << shown;
  }
  // Nothing was written in place of a refused name: only the taken files
  // and their folders.
  EXPECT_EQ(drive.list("C:\\").size(), 9u);
  // A new directory leaves room for an 8.3 name below it.
  const std::string beside = deep.substr(0, deep.size() - 1) + "F";
  EXPECT_EQ(sys::make_directory(beside), Failure::none);
  EXPECT_EQ(sys::make_directory(beside + "X"), Failure::not_found);
  EXPECT_THROW(drive.make_directories(beside + "X"), std::runtime_error);
  // Setting the working directory to a refused path throws std::invalid_argument, not
  // std::runtime_error.
  EXPECT_THROW(drive.set_working_directory("C:\\a|b"), std::invalid_argument);
}

TEST_F(SimDrive, WillNotCreateOverAHiddenOrSystemFile) {
  drive.write_file("C:\\m", "kept");
  const std::pair<unsigned, bool> cases[] = {
      {sys::attr_archive, true},
      {sys::attr_hidden, false},
      {sys::attr_system, false},
      {sys::attr_hidden | sys::attr_system | sys::attr_archive, false},
  };
  for (const auto& [attributes, emptied] : cases) {
    // The content is written again on each row because the archive row empties it.
    drive.write_file("C:\\m", "kept");
    drive.set_attributes(drive.locate("C:\\m"), attributes);
    // "wt" on a hidden or system file fails and leaves its content.
    EXPECT_EQ(sys::File::open("C:\\m", "wt").has_value(), emptied) << attributes;
    EXPECT_EQ(*drive.read_file("C:\\m"), emptied ? "" : "kept") << attributes;
    // Opening without creating is allowed.
    EXPECT_TRUE(sys::File::open("C:\\m", "a+t")) << attributes;
    EXPECT_TRUE(sys::File::open("C:\\m", "r+t")) << attributes;
  }
}

TEST_F(SimDrive, KeepsTheWorkingDirectoryAndTheFoldersAboveIt) {
  drive.make_directories("C:\\A\\B\\C");
  drive.make_directories("C:\\A\\E");
  // The working directory is given in lower case and still matches.
  drive.set_working_directory("c:\\a\\b");
  struct Case {
    const char* what;
    Failure (*run)();
    Failure expected;
  };
  // Relative names start from the working directory, so "C" and "D" mean C:\A\B\C and C:\A\B\D, as
  // the host check below confirms.
  const Case cases[] = {
      {"rename the working directory", [] { return sys::rename("C:\\A\\B", "C:\\A\\X"); },
       Failure::denied},
      {"rename a folder above it", [] { return sys::rename("C:\\A", "C:\\X"); }, Failure::denied},
      {"remove it", [] { return sys::remove_directory("C:\\A\\B"); }, Failure::denied},
      {"rename a folder below it", [] { return sys::rename("C", "D"); }, Failure::none},
      {"rename a folder beside it", [] { return sys::rename("C:\\A\\E", "C:\\A\\F"); },
       Failure::none},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.run(), c.expected) << c.what;
  EXPECT_TRUE(fs::is_directory(root / "A" / "B" / "D"));
  EXPECT_TRUE(fs::is_directory(root / "A" / "F"));
}

TEST_F(SimDrive, ACrashEndsTheProgramAndLosesWhatWasNotFlushed) {
  // A countdown of 2 lets the first flush through and crashes on the second.
  sim::Fault crash = fault(sim::DriveOp::flush, 2, Failure::other);
  crash.effect = sim::FaultEffect::crash;
  drive.add_fault(crash);
  {
    auto file = sys::File::open("C:\\log", "a+t");
    ASSERT_TRUE(file);
    file->write("kept\r\n");
    ASSERT_TRUE(file->flush());
    file->write("lost\r\n");
    try {
      file->flush();
      ADD_FAILURE() << "the flush went on";
    } catch (const sys::ProcessEnd& end) {
      EXPECT_EQ(end.how, sys::ProcessEnd::How::crashed);
    }
  }
  // Only the flushed line reached the host; the second write was lost with the crash, even though
  // the file closed in its destructor.
  EXPECT_EQ(host_text("log"), "kept\r\n");
  EXPECT_TRUE(drive.crashed());
  // Both calls put the drive back into a usable state before the second part and before the
  // fixture's teardown.
  drive.forget_run();
  drive.set_dropping_writes(false);
  // A crash reached as a file closes in its destructor ends the program at
  // its next operation.
  sim::Fault quiet = fault(sim::DriveOp::flush, 1, Failure::other);
  quiet.effect = sim::FaultEffect::crash;
  drive.add_fault(quiet);
  {
    // The only flush comes from the close at the end of the block, which reports no crash there;
    // the crash shows at the next operation, which throws and creates nothing.
    auto file = sys::File::open("C:\\log", "a+t");
    file->write("lost\r\n");
  }
  EXPECT_EQ(host_text("log"), "kept\r\n");
  EXPECT_THROW(sys::make_directory("C:\\x"), sys::ProcessEnd);
  EXPECT_FALSE(fs::exists(root / "x"));
  drive.forget_run();
  drive.set_dropping_writes(false);
}

// What a power cut leaves: files as they last went to the disk, by name.
TEST_F(SimDrive, ACrashLeavesWhatWasFlushedToTheDisk) {
  drive.write_file("C:\\old", "before");
  drive.write_file("C:\\kept", "before");
  drive.write_file("C:\\moved", "before");
  // Opens, writes "after", flushes if asked, and closes as the file leaves scope.
  const auto write = [](const char* path, const char* mode, bool flush) {
    auto file = sys::File::open(path, mode);
    file->write("after");
    if (flush)
      file->flush();
  };
  write("C:\\old", "wt", false);     // closed, never flushed
  write("C:\\kept", "a+t", true);    // flushed
  write("C:\\new", "wt", false);     // made in the run
  write("C:\\moved", "r+t", false);  // then renamed
  ASSERT_EQ(sys::rename("C:\\moved", "C:\\there"), Failure::none);
  sim::Fault crash = fault(sim::DriveOp::mkdir, 1, Failure::other);
  crash.effect = sim::FaultEffect::crash;
  drive.add_fault(crash);
  EXPECT_THROW(sys::make_directory("C:\\d"), sys::ProcessEnd);
  // Only flushed content survives: old is back to "before" though "wt" had emptied it, new exists
  // but is empty, and the rename of moved is kept, with there holding the old content.
  const std::pair<const char*, const char*> after_the_crash[] = {
      {"old", "before"}, {"kept", "beforeafter"}, {"new", ""}, {"there", "before"}};
  for (const auto& [name, text] : after_the_crash)
    EXPECT_EQ(host_text(name), text) << name;
  EXPECT_FALSE(fs::exists(root / "moved"));
  drive.forget_run();
  drive.set_dropping_writes(false);
}

// A raise effect throws sim::InjectedFault instead of returning a failure, creates nothing and
// uses up the fault, so the same call then succeeds.
TEST_F(SimDrive, AFaultMayRaiseAnException) {
  sim::Fault raise = fault(sim::DriveOp::mkdir, 1, Failure::other);
  raise.effect = sim::FaultEffect::raise;
  drive.add_fault(raise);
  EXPECT_THROW(sys::make_directory("C:\\x"), sim::InjectedFault);
  EXPECT_FALSE(fs::exists(root / "x"));
  EXPECT_TRUE(drive.pending_faults().empty());
  EXPECT_EQ(sys::make_directory("C:\\x"), Failure::none);
}

}  // namespace
