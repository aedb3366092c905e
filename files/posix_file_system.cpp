// The file system on Linux: the POSIX calls, with openat2 keeping a confined output
// folder's names beneath it.

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>

#include "files/file_system.h"

namespace orbwrite {

namespace {

static_assert(kLongestFileName == NAME_MAX);

int Descriptor(FileHandle handle) { return static_cast<int>(handle); }

// 0 for a call that succeeded, else its errno.
int ErrorOf(long result) { return result < 0 ? (errno != 0 ? errno : EIO) : 0; }

FileStatus StatusFrom(const struct stat& status) {
  FileStatus result;
  result.kind = S_ISREG(status.st_mode)   ? FileKind::kRegular
                : S_ISDIR(status.st_mode) ? FileKind::kFolder
                : S_ISLNK(status.st_mode) ? FileKind::kLink
                                          : FileKind::kOther;
  result.linkCount = status.st_nlink;
  result.owner = status.st_uid;
  result.group = status.st_gid;
  result.permissions = status.st_mode & 07777;
  result.device = status.st_dev;
  result.inode = status.st_ino;
  result.size = status.st_size > 0 ? static_cast<std::uint64_t>(status.st_size) : 0;
  return result;
}

// 0 with the new descriptor in `opened`, else the call's errno.
int Opened(long descriptor, FileHandle& opened) {
  if (descriptor < 0) return ErrorOf(descriptor);
  opened = descriptor;
  return 0;
}

// openat in the output folder; when it is confined, openat2 refusing every way out.
int OpenBeneath(OutputFolder output, const std::string& path, int flags, mode_t mode, FileHandle& opened) {
  long descriptor;
  if (!output.confined) {
    descriptor = ::openat(Descriptor(output.handle), path.c_str(), flags, mode);
  } else {
    open_how how{};
    how.flags = static_cast<std::uint64_t>(flags);
    how.mode = mode;
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
    descriptor = ::syscall(SYS_openat2, Descriptor(output.handle), path.c_str(), &how, sizeof how);
  }
  return Opened(descriptor, opened);
}

int InPlaceFlags(InPlaceOpening how) {
  constexpr int kWriting = O_WRONLY | O_CLOEXEC | O_NOCTTY;
  return how == InPlaceOpening::kCreateWhenMissing ? kWriting | O_CREAT : kWriting;
}

class PosixFileSystem final : public FileSystem {
 private:
  // The file or folder to be locked, opened without being read: for reading when it
  // can be, else for writing (flock needs one of the two). Never blocks on a FIFO.
  static int OpenToLock(FileHandle folder, const std::string& name, FileHandle& opened) {
    constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    int error = Opened(::openat(Descriptor(folder), name.c_str(), O_RDONLY | kFlags), opened);
    if (error == EACCES) error = Opened(::openat(Descriptor(folder), name.c_str(), O_WRONLY | kFlags), opened);
    return error;
  }

  // Whether `name` in `folder` still leads to the file `locked`, or, when the lock is
  // its folder's, is still missing. A refusal to look goes to `error`.
  bool StillLeadsTo(FileHandle folder, const std::string& name, FileHandle locked, bool ofTheFolder, int& error) {
    FileStatus named, held;
    error = StatusAt(folder, name, named);
    if (error == ENOENT) {
      error = 0;
      return ofTheFolder;
    }
    if (!error && !ofTheFolder) error = Status(locked, held);
    return !error && !ofTheFolder && named.device == held.device && named.inode == held.inode;
  }

  int WriteZeros(FileHandle file, off_t from, off_t to) {
    static const char kZeros[65536] = {};
    while (from < to) {
      const std::size_t count = static_cast<std::size_t>(std::min<off_t>(to - from, sizeof kZeros));
      const ssize_t written = ::pwrite(Descriptor(file), kZeros, count, from);
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) return written < 0 ? ErrorOf(written) : ENOSPC;
      from += written;
    }
    return 0;
  }

 public:
 public:
  int OpenFolder(OutputFolder output, const std::string& path, FileHandle& folder) override {
    const int error = OpenBeneath(output, path, O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0, folder);
    if (error != EACCES) return error;
    return OpenBeneath(output, path, O_PATH | O_DIRECTORY | O_CLOEXEC, 0, folder);
  }

  int StatusAt(FileHandle folder, const std::string& name, FileStatus& status) override {
    struct stat found {};
    if (::fstatat(Descriptor(folder), name.c_str(), &found, AT_SYMLINK_NOFOLLOW) != 0) return ErrorOf(-1);
    status = StatusFrom(found);
    return 0;
  }

  int ReadLink(FileHandle folder, const std::string& name, std::string& target) override {
    char bytes[PATH_MAX];
    const ssize_t length = ::readlinkat(Descriptor(folder), name.c_str(), bytes, sizeof bytes);
    if (length < 0) return ErrorOf(length);
    if (static_cast<std::size_t>(length) == sizeof bytes) return ENAMETOOLONG;
    target.assign(bytes, static_cast<std::size_t>(length));
    return 0;
  }

  // O_PATH follows every link, and opens the file reached without touching it.
  int StatusFollowing(OutputFolder output, const std::string& path, FileStatus& status) override {
    FileHandle reached = kNoHandle;
    if (const int error = OpenBeneath(output, path, O_PATH | O_CLOEXEC, 0, reached)) return error;
    const int error = Status(reached, status);
    Close(reached);
    return error;
  }

  int OpenOwnStream(const FileStatus& file, FileHandle& stream) override {
    for (const int descriptor : {STDOUT_FILENO, STDERR_FILENO}) {
      struct stat found {};
      if (::fstat(descriptor, &found) == 0 && found.st_dev == file.device && found.st_ino == file.inode) {
        return Opened(::fcntl(descriptor, F_DUPFD_CLOEXEC, 0), stream);
      }
    }
    return ENOENT;
  }

  bool IsOwnInput(const FileStatus& file) override {
    struct stat found {};
    return ::fstat(STDIN_FILENO, &found) == 0 && found.st_dev == file.device && found.st_ino == file.inode &&
           !::isatty(STDIN_FILENO);
  }

  int CreateNew(FileHandle folder, const std::string& name, std::uint32_t permissions, FileHandle& file) override {
    return Opened(::openat(Descriptor(folder), name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                           static_cast<mode_t>(permissions)),
                  file);
  }

  int OpenInPlace(FileHandle folder, const std::string& name, InPlaceOpening how, FileHandle& file) override {
    return Opened(::openat(Descriptor(folder), name.c_str(), InPlaceFlags(how) | O_NOFOLLOW, 0666), file);
  }

  int OpenPathInPlace(OutputFolder output, const std::string& path, InPlaceOpening how, FileHandle& file) override {
    return OpenBeneath(output, path, InPlaceFlags(how), 0666, file);
  }

  int OpenToRead(OutputFolder output, const std::string& path, FileHandle& file) override {
    return OpenBeneath(output, path, O_RDONLY | O_CLOEXEC | O_NOCTTY, 0, file);
  }

  int Read(FileHandle file, char* bytes, std::size_t count, std::size_t& read) override {
    for (;;) {
      const ssize_t got = ::read(Descriptor(file), bytes, count);
      if (got >= 0) {
        read = static_cast<std::size_t>(got);
        return 0;
      }
      if (errno != EINTR) return ErrorOf(got);
    }
  }

  int Status(FileHandle file, FileStatus& status) override {
    struct stat found {};
    if (::fstat(Descriptor(file), &found) != 0) return ErrorOf(-1);
    status = StatusFrom(found);
    return 0;
  }

  int ChangeOwner(FileHandle file, std::uint32_t owner, std::uint32_t group) override {
    return ErrorOf(::fchown(Descriptor(file), owner, group));
  }

  // The mode and owner are all a file keeps here that a copy can be given.
  int KeepAttributes(FileHandle, const std::string&, FileHandle) override { return 0; }

  int ChangePermissions(FileHandle file, std::uint32_t permissions) override {
    return ErrorOf(::fchmod(Descriptor(file), static_cast<mode_t>(permissions)));
  }

  int Write(FileHandle file, std::string_view bytes, std::size_t& written) override {
    for (;;) {
      const ssize_t count = ::write(Descriptor(file), bytes.data(), bytes.size());
      if (count >= 0) {
        written = static_cast<std::size_t>(count);
        return 0;
      }
      if (errno != EINTR) return ErrorOf(count);
    }
  }

  int Truncate(FileHandle file, std::uint64_t length) override {
    return ErrorOf(::ftruncate(Descriptor(file), static_cast<off_t>(length)));
  }

  // fallocate allocates the new bytes without writing them; a file system without it
  // gets them written as zeros, which allocates them as well (a sparse ftruncate would
  // not). Only the bytes beyond the old end are touched.
  int Reserve(FileHandle file, std::uint64_t length) override {
    struct stat found {};
    if (::fstat(Descriptor(file), &found) != 0) return ErrorOf(-1);
    const off_t oldLength = found.st_size;
    if (static_cast<std::uint64_t>(oldLength) >= length) return 0;
    const off_t newLength = static_cast<off_t>(length);
    int error = 0;
    do {
      error = ErrorOf(::fallocate(Descriptor(file), 0, oldLength, newLength - oldLength));
    } while (error == EINTR);
    if (error == EOPNOTSUPP || error == ENOSYS) error = WriteZeros(file, oldLength, newLength);
    if (error) ::ftruncate(Descriptor(file), oldLength);   // what was grown part of the way
    return error;
  }

  // flock locks the open file, not the name: a run that renames a new file over the
  // name leaves the waiting runs holding the old one. So the name is checked once the
  // lock is held, and the lock taken anew of whatever the name has come to lead to. A
  // missing name is locked by its folder, and checked to be missing still. flock
  // belongs to the open file, not the process: it holds across a fork and ends with
  // the close. File systems that keep no locks refuse with ENOLCK, EOPNOTSUPP or
  // EINVAL.
  int TryLock(FileHandle folder, const std::string& name, FileHandle& lock) override {
    for (;;) {
      FileHandle opened = kNoHandle;
      int error = OpenToLock(folder, name, opened);
      const bool ofTheFolder = error == ENOENT;
      if (ofTheFolder) error = OpenToLock(folder, ".", opened);
      if (ofTheFolder && error == EACCES) {   // a folder that may only be searched
        lock = kNoHandle;
        return 0;
      }
      if (error) return error;
      error = ErrorOf(::flock(Descriptor(opened), LOCK_EX | LOCK_NB));
      if (error == ENOLCK || error == EOPNOTSUPP || error == EINVAL) {
        Close(opened);
        lock = kNoHandle;
        return 0;
      }
      if (error) {
        Close(opened);
        if (error == EINTR) continue;
        return error == EAGAIN ? EWOULDBLOCK : error;
      }
      const bool stillThere = StillLeadsTo(folder, name, opened, ofTheFolder, error);
      if (error) {
        Close(opened);
        return error;
      }
      if (stillThere) {
        lock = opened;
        return 0;
      }
      Close(opened);   // the name has changed meanwhile
    }
  }

  int Sync(FileHandle file) override { return ErrorOf(::fsync(Descriptor(file))); }

  // An interrupted close has still closed the descriptor on Linux.
  int Close(FileHandle file) override {
    const int error = ErrorOf(::close(Descriptor(file)));
    return error == EINTR ? 0 : error;
  }

  int Rename(FileHandle folder, const std::string& from, const std::string& to) override {
    return ErrorOf(::renameat(Descriptor(folder), from.c_str(), Descriptor(folder), to.c_str()));
  }

  int Remove(FileHandle folder, const std::string& name) override {
    return ErrorOf(::unlinkat(Descriptor(folder), name.c_str(), 0));
  }

  // A folder opened only for searching cannot be synced (EBADF), and some file
  // systems sync no folders (EINVAL).
  int SyncFolder(FileHandle folder) override {
    const int error = ErrorOf(::fsync(Descriptor(folder)));
    return error == EBADF || error == EINVAL ? 0 : error;
  }

  // A file another process has open never keeps a rename or a write out.
  std::chrono::milliseconds InUseWait() override { return std::chrono::milliseconds(0); }

  std::uint32_t UserId() override { return ::geteuid(); }

  std::uint64_t NameNoise() override {
    static std::uint64_t made = 0;
    std::uint64_t noise = ++made * 2654435761U;
    if (::getrandom(&noise, sizeof noise, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof noise)) {
      // No entropy yet: the clock and the count still differ from call to call.
      timespec now{};
      ::clock_gettime(CLOCK_REALTIME, &now);
      noise ^= static_cast<std::uint64_t>(now.tv_nsec) ^ static_cast<std::uint64_t>(::getpid()) << 32;
    }
    return noise;
  }
};

}  // namespace

FileSystem& SystemFileSystem() {
  static PosixFileSystem files;
  return files;
}

OutputFolder WorkingFolder() { return {AT_FDCWD, false}; }

bool IsBadFileName(std::string_view name) { return HoldsWildcardOrControlByte(name); }

bool IsAbsolutePath(std::string_view path) { return path.starts_with('/'); }

bool KeepNameFromCommandLine(int, std::string_view) { return true; }

std::size_t FolderPartLength(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? 0 : slash + 1;
}

}  // namespace orbwrite
