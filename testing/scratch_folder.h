#pragma once

// Test support: a temporary folder of the test's own, for POSIX systems.

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace orbwrite::testing {

// A temporary folder, removed with everything in it at the end of the test.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "orbwrite-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

  bool Holds(std::string_view name) const { return std::filesystem::exists(path_ / name); }
  std::string Read(std::string_view name) const {
    std::ifstream file(path_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
  }
  void Write(std::string_view name, std::string_view bytes) const {
    std::ofstream(path_ / name, std::ios::binary) << bytes;
  }
  // The file's inode number (of a link itself, not its target), 0 when there is none:
  // tells a file rewritten in place from one replaced.
  ino_t Inode(std::string_view name) const {
    struct stat status {};
    return ::lstat((path_ / name).c_str(), &status) == 0 ? status.st_ino : 0;
  }
  // A character device made in the folder, named relative to it, so that a faulty
  // write cannot replace the system's own; "/dev/<name>" where none can be made
  // (when not root, and then the system's device cannot be replaced either).
  std::string CharacterDevice(std::string_view name, unsigned major, unsigned minor) const {
    const std::filesystem::path node = path_ / name;
    if (::mknod(node.c_str(), S_IFCHR | 0666, makedev(major, minor)) == 0) {
      const int opened = ::open(node.c_str(), O_WRONLY | O_CLOEXEC);
      if (opened >= 0) {
        ::close(opened);
        return std::string(name);
      }
      ::unlink(node.c_str());
    }
    return "/dev/" + std::string(name);
  }
  std::size_t FileCount() const {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(path_),
                                                  std::filesystem::directory_iterator()));
  }

 private:
  std::filesystem::path path_;
};

}  // namespace orbwrite::testing
