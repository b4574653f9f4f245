// sys/files.h in the simulator, over the drive of the environment. Each
// operation first asks the drive whether a fault is due. A path that Windows
// refuses (a reserved character, a NUL, too long) is not found, as the
// program would learn from ERROR_INVALID_NAME or ERROR_PATH_NOT_FOUND.
#include <fstream>
#include <iterator>

#include "ports/sim/drive.h"
#include "ports/sim/environment.h"
#include "sys/files.h"

namespace sys {
namespace {

using sim::DriveOp;

struct ModeRule {
  std::string_view mode;
  bool read;
  bool write;
  bool append;
  bool create;
  bool truncate;
};

// Text and binary modes behave alike: the simulator translates no line ends.
constexpr ModeRule mode_rules[] = {
    //  mode   read   write  append create truncate
    {"r", true, false, false, false, false},  {"rt", true, false, false, false, false},
    {"rb", true, false, false, false, false}, {"w", false, true, false, true, true},
    {"wt", false, true, false, true, true},   {"wb", false, true, false, true, true},
    {"r+", true, true, false, false, false},  {"r+t", true, true, false, false, false},
    {"r+b", true, true, false, false, false}, {"a", false, true, true, true, false},
    {"at", false, true, true, true, false},   {"ab", false, true, true, true, false},
    {"a+", true, true, true, true, false},    {"a+t", true, true, true, true, false},
    {"a+b", true, true, true, true, false},
};

const ModeRule* rule_for(std::string_view mode) {
  for (const ModeRule& rule : mode_rules) {
    if (rule.mode == mode)
      return &rule;
  }
  return nullptr;
}

}  // namespace

struct File::Impl {
  struct Pending {
    bool append;
    std::size_t offset;
    std::string bytes;
  };

  sim::Drive* drive = nullptr;
  std::filesystem::path host;
  std::string path;  // where the drive keeps its attributes
  std::string key;   // and what went to the disk
  bool readable = false;
  bool writable = false;
  bool append = false;
  bool is_open = true;
  std::string content;  // what this handle reads, with its own writes
  std::size_t position = 0;
  std::vector<Pending> pending;

  bool write_pending() {
    if (pending.empty())
      return true;
    drive->note_unflushed(key, host);
    std::fstream out(host, std::ios::in | std::ios::out | std::ios::binary);
    if (!out) {
      std::ofstream{host, std::ios::binary};
      out.open(host, std::ios::in | std::ios::out | std::ios::binary);
    }
    for (const Pending& write : pending) {
      if (write.append) {
        out.seekp(0, std::ios::end);
      } else {
        out.seekp(static_cast<std::streamoff>(write.offset));
      }
      out.write(write.bytes.data(), static_cast<std::streamsize>(write.bytes.size()));
    }
    pending.clear();
    drive->mark_written(path);
    return static_cast<bool>(out);
  }

  // `quietly` where nothing may be thrown: a file closing in a destructor.
  // `to_disk` for a flush the program asks for; a close only hands the data
  // to the system.
  bool flush(bool always_counts, bool quietly = false, bool to_disk = false) {
    if (!always_counts && pending.empty())
      return true;
    if (drive->take_fault(DriveOp::flush, quietly) != Failure::none) {
      pending.clear();
      return false;
    }
    const bool written = write_pending();
    if (written && to_disk)
      drive->note_flushed(key);
    return written;
  }
};

std::optional<File> File::open(const std::string& path, std::string_view mode) {
  sim::Drive& drive = sim::current_drive();
  if (drive.take_fault(DriveOp::open) != Failure::none)
    return std::nullopt;
  const ModeRule* rule = rule_for(mode);
  if (rule == nullptr)
    return std::nullopt;
  const sim::Location at = drive.locate(path);
  if (!at.parent_found || at.directory)
    return std::nullopt;
  if (!at.exists && !rule->create)
    return std::nullopt;
  if (at.exists && rule->write && (drive.attributes(at) & attr_read_only) != 0)
    return std::nullopt;
  // CreateFile refuses to create over an existing hidden or system file
  // unless it is asked for the same attributes, which the C library never
  // asks for (CREATE_ALWAYS with FILE_ATTRIBUTE_NORMAL: access denied).
  if (at.exists && rule->truncate && (drive.attributes(at) & (attr_hidden | attr_system)) != 0)
    return std::nullopt;

  auto impl = std::make_unique<Impl>();
  impl->drive = &drive;
  impl->host = at.host;
  impl->path = at.display;
  impl->key = at.key;
  impl->readable = rule->read;
  impl->writable = rule->write;
  impl->append = rule->append;
  if (!at.exists || rule->truncate) {
    drive.note_unflushed(at.key, at.host);
    std::ofstream created(at.host, std::ios::binary | std::ios::trunc);
    if (!created)
      return std::nullopt;
    if (at.exists) {
      drive.mark_written(at.display);
    } else {
      drive.note_created(at, false);
    }
  } else {
    std::ifstream in(at.host, std::ios::binary);
    if (!in)
      return std::nullopt;
    impl->content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return File(std::move(impl));
}

File::File(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
File::File(File&&) noexcept = default;

File& File::operator=(File&& other) noexcept {
  if (this != &other) {
    if (impl_ && impl_->is_open && !impl_->drive->dropping_writes())
      impl_->flush(false, true);
    impl_ = std::move(other.impl_);
  }
  return *this;
}

File::~File() {
  if (!impl_ || !impl_->is_open)
    return;
  if (impl_->drive->dropping_writes()) {
    impl_->pending.clear();
    return;
  }
  impl_->flush(false, true);
}

int File::get() {
  if (!impl_ || !impl_->is_open || !impl_->readable)
    return -1;
  if (impl_->position >= impl_->content.size())
    return -1;
  return static_cast<unsigned char>(impl_->content[impl_->position++]);
}

bool File::write(std::string_view bytes) {
  if (!impl_ || !impl_->is_open || !impl_->writable)
    return false;
  if (impl_->drive->take_fault(DriveOp::write) != Failure::none)
    return false;
  const std::size_t offset = impl_->append ? impl_->content.size() : impl_->position;
  if (impl_->content.size() < offset + bytes.size())
    impl_->content.resize(offset + bytes.size());
  impl_->content.replace(offset, bytes.size(), bytes);
  impl_->position = offset + bytes.size();
  impl_->pending.push_back({impl_->append, offset, std::string(bytes)});
  return true;
}

bool File::flush() {
  if (!impl_ || !impl_->is_open)
    return false;
  return impl_->flush(true, false, true);
}

bool File::close() {
  if (!impl_ || !impl_->is_open)
    return false;
  const bool flushed = impl_->flush(false);
  impl_->is_open = false;
  return flushed;
}

std::vector<Found> find(const std::string& path, unsigned mask) {
  return sim::current_drive().find(path, mask);
}

namespace {

template <class Operation>
Failure faultable(DriveOp op, Operation&& operation) {
  sim::Drive& drive = sim::current_drive();
  if (const Failure due = drive.take_fault(op); due != Failure::none)
    return due;
  return operation(drive);
}

}  // namespace

Failure make_directory(const std::string& path) {
  return faultable(DriveOp::mkdir, [&](sim::Drive& drive) { return drive.make_directory(path); });
}

Failure remove_directory(const std::string& path) {
  return faultable(DriveOp::rmdir, [&](sim::Drive& drive) { return drive.remove_directory(path); });
}

Failure rename(const std::string& from, const std::string& to) {
  return faultable(DriveOp::rename,
                   [&](sim::Drive& drive) { return drive.rename(from, to, false); });
}

Failure replace(const std::string& from, const std::string& to) {
  return faultable(DriveOp::replace,
                   [&](sim::Drive& drive) { return drive.rename(from, to, true); });
}

Failure remove(const std::string& path) {
  return faultable(DriveOp::remove, [&](sim::Drive& drive) { return drive.remove(path); });
}

std::optional<Date> last_write_date(const std::string& path) {
  return sim::current_drive().last_write_date(path);
}

}  // namespace sys
