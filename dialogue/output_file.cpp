#include "dialogue/output_file.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "conversions/fatal_error.h"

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
    {ENXIO, "Device unavailable", "Device I/O error"},
    {ENODEV, "Device unavailable", "Device I/O error"},
    {ENOMEDIUM, "Disk not ready", "Device I/O error"},
    {EIO, "Device I/O error", "Device I/O error"},
};

// Closes the descriptor on every way out; the normal path closes it itself so that
// the close is checked.
class FileDescriptor {
 public:
  explicit FileDescriptor(int descriptor) : descriptor_(descriptor) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (descriptor_ >= 0) ::close(descriptor_);
  }
  int get() const { return descriptor_; }
  int Release() {
    const int descriptor = descriptor_;
    descriptor_ = -1;
    return descriptor;
  }

 private:
  int descriptor_;
};

[[noreturn]] void Refuse(int error, FileStage stage) {
  RaiseFatalError(FileErrorMessage(error, stage));
}

int OpenForWriting(OutputFolder folder, const char* path) {
  constexpr int kFlags = O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY;
  if (!folder.confined) return ::openat(folder.descriptor, path, kFlags, 0666);
  open_how how{};
  how.flags = kFlags;
  how.mode = 0666;
  how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
  return static_cast<int>(::syscall(SYS_openat2, folder.descriptor, path, &how, sizeof how));
}

void WriteAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      Refuse(errno, FileStage::kWrite);
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

}  // namespace

const char* FileErrorMessage(int error, FileStage stage) {
  for (const FileErrorRule& rule : kFileErrorRules) {
    if (rule.error == error) return stage == FileStage::kOpen ? rule.onOpen : rule.onWrite;
  }
  return stage == FileStage::kOpen ? "Path/File access error" : "Device I/O error";
}

void WriteElementFile(OutputFolder folder, std::string_view name, std::string_view titleLine,
                      std::string_view line1, std::string_view line2) {
  // Wildcards are refused as on the console's home system; a NUL byte would cut the
  // name short and name another file.
  if (name.find_first_of(std::string_view("*?\0", 3)) != std::string_view::npos) {
    RaiseFatalError("Bad file name");
  }
  const std::string path(name);
  FileDescriptor file(OpenForWriting(folder, path.c_str()));
  if (file.get() < 0) Refuse(errno, FileStage::kOpen);

  std::string contents;
  contents.reserve(titleLine.size() + line1.size() + line2.size() + 6);
  for (std::string_view line : {titleLine, line1, line2}) {
    contents.append(line);
    contents.append("\r\n");
  }
  WriteAll(file.get(), contents);
  if (::close(file.Release()) != 0 && errno != EINTR) Refuse(errno, FileStage::kWrite);
}

}  // namespace orbwrite
