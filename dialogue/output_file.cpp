#include "dialogue/output_file.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <string>
#include <utility>

#include "conversions/fatal_error.h"
#include "dialogue/file_descriptor.h"
#include "dialogue/output_target.h"

namespace orbwrite {

namespace {

// How Linux's error numbers map to the program's file messages.
struct FileErrorRule {
  int error;
  const char* onOpen;
  const char* onWrite;   // while writing or closing
};

constexpr FileErrorRule kFileErrorRules[] = {
    {ENOENT, "Path not found", "Device I/O error"},
    {ENOTDIR, "Path not found", "Device I/O error"},
    {ENAMETOOLONG, "Bad file name", "Device I/O error"},
    {EISDIR, "Path/File access error", "Device I/O error"},
    {EACCES, "Path/File access error", "Device I/O error"},
    {ELOOP, "Path/File access error", "Device I/O error"},
    {ETXTBSY, "Path/File access error", "Device I/O error"},
    {EROFS, "Permission denied", "Device I/O error"},
    {EPERM, "Permission denied", "Device I/O error"},
    {EAGAIN, "Permission denied", "Device I/O error"},
    {EMFILE, "Too many files", "Device I/O error"},
    {ENFILE, "Too many files", "Device I/O error"},
    {ENOSPC, "Too many files", "Disk full"},
    {EDQUOT, "Too many files", "Disk full"},
    {EFBIG, "Path/File access error", "Disk full"},   // the file-size limit
    {ENXIO, "Device unavailable", "Device I/O error"},
    {ENODEV, "Device unavailable", "Device I/O error"},
    {ENOMEDIUM, "Disk not ready", "Device I/O error"},
    {EIO, "Device I/O error", "Device I/O error"},
};

// Opening a file to write it in place: created when missing, emptied when not.
constexpr int kInPlaceFlags = O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY;

// Wildcards are refused: to a shell such a name is a pattern, not one file; a NUL
// byte would cut the name short and name another file; other control bytes make
// names that shells and scripts mishandle.
bool IsBadNameByte(char byte) {
  const auto code = static_cast<unsigned char>(byte);
  return code < 32 || code == 127 || byte == '*' || byte == '?';
}

void WriteAll(int descriptor, std::string_view bytes, const FileSystemCalls& calls) {
  while (!bytes.empty()) {
    const ssize_t written = calls.write(descriptor, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      RaiseFileError(errno, FileStage::kWrite);
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

void CloseChecked(FileDescriptor& file) {
  if (::close(file.Release()) != 0 && errno != EINTR) RaiseFileError(errno, FileStage::kWrite);
}

void WriteInPlace(FileDescriptor file, std::string_view contents, const FileSystemCalls& calls) {
  WriteAll(file.get(), contents, calls);
  CloseChecked(file);
}

// Six letters or digits, different on each call.
std::string RandomSuffix() {
  constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static unsigned long made = 0;
  unsigned long noise = ++made * 2654435761UL;
  if (::getrandom(&noise, sizeof noise, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof noise)) {
    // No entropy yet: the clock and the count still differ from call to call.
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    noise ^= static_cast<unsigned long>(now.tv_nsec) ^ static_cast<unsigned long>(::getpid()) << 32;
  }
  std::string suffix;
  for (int i = 0; i < 6; ++i, noise /= kAlphabet.size()) suffix.push_back(kAlphabet[noise % kAlphabet.size()]);
  return suffix;
}

// The new file written beside the target: removed on every way out until it has
// been renamed over the target.
class TemporaryFile {
 public:
  TemporaryFile(int folder, std::string name, int descriptor)
      : file(descriptor), folder_(folder), name_(std::move(name)) {}
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() {
    if (!renamed_) ::unlinkat(folder_, name_.c_str(), 0);
  }

  void RenameOver(const std::string& target) {
    if (::renameat(folder_, name_.c_str(), folder_, target.c_str()) != 0) {
      RaiseFileError(errno, FileStage::kOpen);
    }
    renamed_ = true;
  }

  FileDescriptor file;

 private:
  int folder_;
  std::string name_;
  bool renamed_ = false;
};

// Creates ".<name>.XXXXXX" beside the target, the name cut to fit the longest file
// name. -1 with errno when the folder refuses.
int CreateBeside(const OutputTarget& target, mode_t mode, std::string& temporaryName,
                 const FileSystemCalls& calls) {
  const std::size_t kept = std::min<std::size_t>(target.name.size(), NAME_MAX - 8);
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporaryName.assign(1, '.');
    temporaryName.append(target.name, 0, kept);
    temporaryName += '.';
    temporaryName += RandomSuffix();
    const int descriptor = calls.createFile(target.folder.get(), temporaryName.c_str(), mode);
    if (descriptor >= 0 || errno != EEXIST) return descriptor;
  }
  return -1;
}

// Gives the new file the old one's owner and permission bits. False when the owner
// cannot be kept: the file is then written in place rather than taken from its owner.
bool TakeOverAttributes(int descriptor, const struct stat& old) {
  struct stat created {};
  if (::fstat(descriptor, &created) != 0) RaiseFileError(errno, FileStage::kOpen);
  if ((created.st_uid != old.st_uid || created.st_gid != old.st_gid) &&
      ::fchown(descriptor, old.st_uid, old.st_gid) != 0) {
    return false;
  }
  if (::fchmod(descriptor, old.st_mode & 07777) != 0) RaiseFileError(errno, FileStage::kOpen);
  return true;
}

// Writes the lines to a new file beside the target, syncs it, renames it over the
// target and syncs the folder. False, with nothing left behind, when the folder lets
// no file be created or the old file's owner cannot be kept: the caller writes in
// place. Any other refusal ends the run with the temporary file removed.
bool WriteBeside(const OutputTarget& target, const struct stat* old, std::string_view contents,
                 const FileSystemCalls& calls) {
  std::string temporaryName;
  // A new file gets 0666 less the umask; a copy starts private and then takes the
  // old file's bits.
  const int descriptor = CreateBeside(target, old ? 0600 : 0666, temporaryName, calls);
  if (descriptor < 0) {
    if (errno == EACCES || errno == EROFS) return false;
    RaiseFileError(errno, FileStage::kOpen);
  }
  TemporaryFile temporary(target.folder.get(), temporaryName, descriptor);
  if (old && !TakeOverAttributes(temporary.file.get(), *old)) return false;

  WriteAll(temporary.file.get(), contents, calls);
  if (calls.sync(temporary.file.get()) != 0) RaiseFileError(errno, FileStage::kWrite);
  CloseChecked(temporary.file);
  temporary.RenameOver(target.name);

  // The rename reaches the medium with the folder. A folder opened only for
  // searching cannot be synced (EBADF), and some file systems sync no folders (EINVAL).
  if (calls.sync(target.folder.get()) != 0 && errno != EBADF && errno != EINVAL) {
    RaiseFileError(errno, FileStage::kWrite);
  }
  return true;
}

}  // namespace

int FileSystemCalls::CreateFile(int folder, const char* name, mode_t mode) {
  return ::openat(folder, name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
}

const char* FileErrorMessage(int error, FileStage stage) {
  for (const FileErrorRule& rule : kFileErrorRules) {
    if (rule.error == error) return stage == FileStage::kOpen ? rule.onOpen : rule.onWrite;
  }
  return stage == FileStage::kOpen ? "Path/File access error" : "Device I/O error";
}

void RaiseFileError(int error, FileStage stage) { RaiseFatalError(FileErrorMessage(error, stage)); }

void WriteElementFile(OutputFolder folder, std::string_view name, std::string_view titleLine,
                      std::string_view line1, std::string_view line2, const FileSystemCalls& calls) {
  if (std::any_of(name.begin(), name.end(), IsBadNameByte)) RaiseFatalError("Bad file name");

  std::string contents;
  contents.reserve(titleLine.size() + line1.size() + line2.size() + 6);
  for (std::string_view line : {titleLine, line1, line2}) {
    contents.append(line);
    contents.append("\r\n");
  }

  const OutputTarget target = ResolveOutputTarget(folder, name);
  auto openInPlace = [&](int flags) {
    const int descriptor = target.folder.get() < 0
                               ? OpenBeneath(folder, target.path.c_str(), flags, 0666)
                               : ::openat(target.folder.get(), target.name.c_str(), flags | O_NOFOLLOW, 0666);
    if (descriptor < 0) RaiseFileError(errno, FileStage::kOpen);
    return FileDescriptor(descriptor);
  };

  // A folder, a device, a FIFO or a terminal: written (or refused) as it is.
  if (target.folder.get() < 0 || (target.exists && !S_ISREG(target.status.st_mode))) {
    WriteInPlace(openInPlace(kInPlaceFlags), contents, calls);
    return;
  }
  if (!target.exists) {
    if (!WriteBeside(target, nullptr, contents, calls)) WriteInPlace(openInPlace(kInPlaceFlags), contents, calls);
    return;
  }

  // An existing regular file is opened first, without emptying it, so that one that
  // cannot be written is refused with its own error before anything is written, and
  // is held for writing in place.
  FileDescriptor existing = openInPlace(O_WRONLY | O_CLOEXEC | O_NOCTTY);
  struct stat status {};
  if (::fstat(existing.get(), &status) != 0) RaiseFileError(errno, FileStage::kOpen);
  if (status.st_nlink == 1 && WriteBeside(target, &status, contents, calls)) return;
  if (::ftruncate(existing.get(), 0) != 0) RaiseFileError(errno, FileStage::kOpen);
  WriteInPlace(std::move(existing), contents, calls);
}

}  // namespace orbwrite
