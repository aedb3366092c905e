#include "dialogue/output_target.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>

namespace orbwrite {

namespace {

// As many links as the kernel itself follows in one path.
constexpr int kMostLinksFollowed = 40;

// The last component is empty, "." or "..": the name can only be a folder.
bool NamesAFolder(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  const std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
  return last.empty() || last == "." || last == "..";
}

// Readable so that it can be synced after the rename; only searchable when that is
// all it allows.
FileDescriptor OpenFolder(OutputFolder folder, const std::string& path) {
  int descriptor = OpenBeneath(folder, path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (descriptor < 0 && errno == EACCES) {
    descriptor = OpenBeneath(folder, path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC, 0);
  }
  if (descriptor < 0) RaiseFileError(errno, FileStage::kOpen);
  return FileDescriptor(descriptor);
}

std::string ReadLink(int folder, const std::string& name) {
  char target[PATH_MAX];
  const ssize_t length = ::readlinkat(folder, name.c_str(), target, sizeof target);
  if (length < 0) RaiseFileError(errno, FileStage::kOpen);
  if (static_cast<std::size_t>(length) == sizeof target) RaiseFileError(ENAMETOOLONG, FileStage::kOpen);
  return std::string(target, static_cast<std::size_t>(length));
}

}  // namespace

int OpenBeneath(OutputFolder folder, const char* path, int flags, mode_t mode) {
  if (!folder.confined) return ::openat(folder.descriptor, path, flags, mode);
  open_how how{};
  how.flags = static_cast<std::uint64_t>(flags);
  how.mode = mode;
  how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
  return static_cast<int>(::syscall(SYS_openat2, folder.descriptor, path, &how, sizeof how));
}

// Links inside the path are the kernel's to follow; only the last component is
// looked at here. A relative target is joined to the link's folder as written and
// the joined path walked again from the output folder, so that a confined walk is
// checked from there in full.
OutputTarget ResolveOutputTarget(OutputFolder folder, std::string_view name) {
  std::string path(name);
  for (int linksFollowed = 0;; ++linksFollowed) {
    OutputTarget target;
    target.path = path;
    if (NamesAFolder(path)) return target;

    const std::size_t slash = path.rfind('/');
    const std::string folderPath = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    target.name = path.substr(folderPath.size());
    target.folder = OpenFolder(folder, folderPath.empty() ? "." : folderPath);
    if (::fstatat(target.folder.get(), target.name.c_str(), &target.status, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno != ENOENT) RaiseFileError(errno, FileStage::kOpen);
      return target;   // no file yet, or a dangling link's target
    }
    target.exists = true;
    if (!S_ISLNK(target.status.st_mode)) return target;

    if (linksFollowed == kMostLinksFollowed) RaiseFileError(ELOOP, FileStage::kOpen);
    const std::string link = ReadLink(target.folder.get(), target.name);
    path = link.starts_with('/') ? link : folderPath + link;
  }
}

}  // namespace orbwrite
