#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "files/file_error.h"

namespace orbwrite {

// The longest name of one file the file systems take (NAME_MAX on Linux).
inline constexpr std::size_t kLongestFileName = 255;

enum class FileKind { kRegular, kFolder, kLink, kOther };   // kOther: a device, a FIFO ...

// What the writer needs to know of a file.
struct FileStatus {
  FileKind kind = FileKind::kOther;
  std::uint64_t linkCount = 0;     // the names the file has
  std::uint32_t owner = 0;
  std::uint32_t group = 0;
  std::uint32_t permissions = 0;   // the 07777 bits
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::uint64_t size = 0;          // a regular file's length in bytes
};

// How an existing file is opened to be written in place.
enum class InPlaceOpening {
  kKeepContents,        // the file must exist
  kCreateWhenMissing,   // created when missing (0666 less the umask)
};                      // either way nothing is emptied

// Every call the output file's writer makes on the file system, and the reading of
// a whole file (ReadWholeFile). The program writes through the system's own
// (SystemFileSystem); tests pass one that refuses at a chosen call. Each call returns
// 0 when it did its work, else the error number (errno's values, by which the file
// messages are chosen); what it gives back is left in its last arguments. Names are
// byte strings; `folder` is a folder handle opened by OpenFolder, or the output
// folder's own.
class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // The folder at `path` (relative to the output folder), readable when it can be so
  // that it can be synced, else only searchable. A confined output folder lets no
  // path lead out of it.
  virtual int OpenFolder(OutputFolder output, const std::string& path, FileHandle& folder) = 0;
  // The file `name` in `folder` itself, a link not followed.
  virtual int StatusAt(FileHandle folder, const std::string& name, FileStatus& status) = 0;
  // The target of the symbolic link `name` in `folder`, as it is written.
  virtual int ReadLink(FileHandle folder, const std::string& name, std::string& target) = 0;
  // The file `path` (relative to the output folder) leads to, every link followed by
  // the system itself, also one whose target is not a path (a pipe's, a socket's).
  virtual int StatusFollowing(OutputFolder output, const std::string& path, FileStatus& status) = 0;
  // When `file` (by device and inode) is the program's own standard output or error, a
  // second handle of that stream, sharing its position; ENOENT when it is neither.
  virtual int OpenOwnStream(const FileStatus& file, FileHandle& stream) = 0;
  // Whether `file` (by device and inode) is the program's own standard input, other
  // than a terminal (which a write harms no answers of).
  virtual bool IsOwnInput(const FileStatus& file) = 0;

  // A new file `name` in `folder` for writing, refused (EEXIST) when the name is taken.
  virtual int CreateNew(FileHandle folder, const std::string& name, std::uint32_t permissions,
                        FileHandle& file) = 0;
  // The file `name` in `folder` for writing in place; a link there is refused.
  virtual int OpenInPlace(FileHandle folder, const std::string& name, InPlaceOpening how,
                          FileHandle& file) = 0;
  // The same for a path relative to the output folder, for names that only a folder,
  // a device or the like can answer to ("x/", ".").
  virtual int OpenPathInPlace(OutputFolder output, const std::string& path, InPlaceOpening how,
                              FileHandle& file) = 0;

  // The file `path` (relative to the output folder, links followed) for reading. A
  // confined output folder lets no path lead out of it.
  virtual int OpenToRead(OutputFolder output, const std::string& path, FileHandle& file) = 0;
  // Reads up to `count` bytes into `bytes`; `read` says how many, 0 at the file's end.
  virtual int Read(FileHandle file, char* bytes, std::size_t count, std::size_t& read) = 0;

  virtual int Status(FileHandle file, FileStatus& status) = 0;
  virtual int ChangeOwner(FileHandle file, std::uint32_t owner, std::uint32_t group) = 0;
  virtual int ChangePermissions(FileHandle file, std::uint32_t permissions) = 0;
  // Gives the new file `file` what the system keeps with the file `name` in `folder`
  // besides its bytes, owner and permission bits: on Windows its attributes (hidden,
  // system, not indexed), its owner where the user may give it, and an access list of
  // its own (not only the folder's, which a new file gets anyway). EPERM when the old
  // file's owner cannot be given, as ChangeOwner refuses it; 0 where the system keeps
  // nothing more (POSIX).
  virtual int KeepAttributes(FileHandle folder, const std::string& name, FileHandle file) = 0;
  // Writes some of `bytes` (at least one unless refused); `written` says how many.
  virtual int Write(FileHandle file, std::string_view bytes, std::size_t& written) = 0;
  // Cuts the file to `length` bytes.
  virtual int Truncate(FileHandle file, std::uint64_t length) = 0;
  // Secures the space of a file that is to grow to `length` bytes: a shorter file is
  // grown to that length with its new bytes allocated on the medium (their contents
  // are not kept), so that the writes up to it cannot meet a full disk, a quota or a
  // file-size limit. A longer file is left as it is. A refusal (ENOSPC, EDQUOT, EFBIG)
  // leaves the file at the length it had. The handle's position does not move.
  virtual int Reserve(FileHandle file, std::uint64_t length) = 0;
  // Tries once, without waiting, to take the lock that every run takes before it
  // reads a file it is about to write: the lock of what `name` in `folder` leads to
  // now (a link not followed), or of the name itself while no file has it. 0 with the
  // lock in `lock`, held until that handle is closed (kNoHandle where the file system
  // keeps no locks: the file is written without one); EWOULDBLOCK while another run
  // holds it; else the refusal of the name.
  virtual int TryLock(FileHandle folder, const std::string& name, FileHandle& lock) = 0;
  // The file's bytes on the medium.
  virtual int Sync(FileHandle file) = 0;
  virtual int Close(FileHandle file) = 0;

  // Renames `from` over `to` in the one folder, in one step.
  virtual int Rename(FileHandle folder, const std::string& from, const std::string& to) = 0;
  virtual int Remove(FileHandle folder, const std::string& name) = 0;
  // The folder's entries (a rename) on the medium; done when the folder cannot be
  // synced at all.
  virtual int SyncFolder(FileHandle folder) = 0;

  // How long a write goes on trying a file that another program has in use
  // (kInUseError) before it gives up on replacing it: on Windows, where a virus scanner,
  // the search indexer or a sync client opens files for moments; nothing where no file
  // is ever in use so (POSIX). Tests shorten it.
  virtual std::chrono::milliseconds InUseWait() = 0;

  // The user the program writes as, by the number that FileStatus gives owners.
  virtual std::uint32_t UserId() = 0;

  // Bits that differ from call to call, for temporary names.
  virtual std::uint64_t NameNoise() = 0;
};

// The file system of the machine the program runs on, and the program's working
// folder there; defined by the build's platform file (posix_file_system.cpp,
// windows_file_system.cpp).
FileSystem& SystemFileSystem();
OutputFolder WorkingFolder();

// The length of the folder part of `path`, the separator after it included: up to the
// last "/" on POSIX; on Windows up to the last "/" or "\", or a drive's "C:".
//   "a/b/c" -> 4     "c" -> 0     Windows: "C:x" -> 2, "a\b" -> 2
std::size_t FolderPartLength(std::string_view path);

// Whether a link's target names its file from the top, not from the link's folder:
// on POSIX one that starts with "/"; on Windows one with a drive or a leading "\" or
// "/" (a link's target as ReadLink gives it is a full path there). Defined by the
// platform file.
bool IsAbsolutePath(std::string_view path);

// A name refused with "Bad file name" before any call is made, by the rule of the
// build's platform: on both, one that holds "*", "?" or a control byte (0 to 31, 127);
// on Windows also one that holds "<", ">", '"', "|", or a ":" that is neither a drive's
// nor the one that may end a device's name ("NUL:"), judged in UTF-16.
// Defined by the platform file.
bool IsBadFileName(std::string_view name);

// A file name that the command line gave, taken as it came: the end of argument
// `argument` (argv's index). On Windows the name keeps the characters of that
// argument, also those that the code page of names cannot hold (windows_names.h);
// false when it cannot be told apart from a name kept before, some bytes of the two
// standing for other characters in each. On POSIX, where the bytes are the name,
// nothing is done (true).
bool KeepNameFromCommandLine(int argument, std::string_view name);

// The part of IsBadFileName that both platforms share: "*", "?" or a control byte.
bool HoldsWildcardOrControlByte(std::string_view name);

// Whether a part of `path` between its separators (those of FolderPartLength) is longer
// than the longest file name.
bool HasPartLongerThanAFileName(std::string_view path);

// The most bytes a file is read for (ReadFileInPieces, ReadWholeFile): 64 MiB, about
// ten times the whole public catalogue as element sets, so that a device that never
// ends (/dev/zero) or a file that keeps growing is refused at once, not read until
// memory runs out.
inline constexpr std::uint64_t kMostBytesRead = std::uint64_t{64} << 20;
// The refusal of a file that holds more than that: no errno value.
inline constexpr int kMoreThanMostBytesRead = -1;

// The file `path` (relative to `folder`, links followed, kept beneath it when it is
// confined), read from its start in pieces, each handed to `take` as it comes, until
// its end or until `take` returns false: 0, or the error number of the refusal
// (kMoreThanMostBytesRead once more than `most` bytes have come).
int ReadFileInPieces(FileSystem& files, OutputFolder folder, const std::string& path,
                     const std::function<bool(std::string_view piece)>& take,
                     std::uint64_t most = kMostBytesRead);

// The whole contents of the file into `contents`, as ReadFileInPieces reads them.
int ReadWholeFile(FileSystem& files, OutputFolder folder, const std::string& path, std::string& contents,
                  std::uint64_t most = kMostBytesRead);

// The message of a refusal of those reads of the file `name`:
//   kMoreThanMostBytesRead -> "sats.tle: more than 64 MiB, the most a file of sets may hold"
//   ENOENT                 -> "sats.tle: Path not found"
std::string ReadRefusalMessage(std::string_view name, int error);

// Closes the handle on every way out; a path that must check the close releases it
// and closes it itself.
class OpenedFile {
 public:
  OpenedFile() = default;
  OpenedFile(FileSystem& files, FileHandle handle) : files_(&files), handle_(handle) {}
  OpenedFile(OpenedFile&& other) noexcept : files_(other.files_), handle_(other.Release()) {}
  OpenedFile& operator=(OpenedFile&& other) noexcept {
    if (this != &other) {
      if (handle_ != kNoHandle) files_->Close(handle_);
      files_ = other.files_;
      handle_ = other.Release();
    }
    return *this;
  }
  OpenedFile(const OpenedFile&) = delete;
  OpenedFile& operator=(const OpenedFile&) = delete;
  ~OpenedFile() {
    if (handle_ != kNoHandle) files_->Close(handle_);
  }

  FileHandle get() const { return handle_; }
  bool IsOpen() const { return handle_ != kNoHandle; }
  FileHandle Release() {
    const FileHandle handle = handle_;
    handle_ = kNoHandle;
    return handle;
  }

 private:
  FileSystem* files_ = nullptr;
  FileHandle handle_ = kNoHandle;
};

}  // namespace orbwrite
