// The file system on Windows: the wide-character calls, names taken as bytes in the
// console's code page. A new file is flushed (FlushFileBuffers) and moved over the old
// one with MoveFileExW; ReplaceFileW is not used, since its failures can leave no
// target at all. MOVEFILE_WRITE_THROUGH has the move done when the call returns, but
// for a rename within one volume it does not promise that the folder's entries are on
// the medium: NTFS journals the rename, so a crash leaves the old file or the new one
// whole, and may leave the old one. No call syncs a folder.
//
// Windows has no owners or permission bits in the writer's sense: a file is writable
// unless its read-only attribute is set. What it keeps with a file instead, its
// attributes (hidden, system), its owner and its access list, the new file is given
// (KeepAttributes); its alternate data streams are not copied.
//
// A symbolic link is reported as a link, whose target is the final path of the file
// it leads to, so that the file is replaced beside itself; other reparse points (cloud
// files, deduplicated ones) are files or folders as their attributes say.
//
// Windows refuses to move a file over one that is open, even to a handle that shares
// deletion: the writer's own handle on the old file is closed for the rename, and
// opened again should the rename fail. Another program's handle makes the rename fail
// as a file in use (kInUseError), which the writer tries again and then writes in place.

#include <windows.h>
#include <aclapi.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <map>
#include <string>
#include <vector>

#include "base/windows_error_numbers.h"
#include "base/windows_write.h"
#include "files/file_system.h"
#include "files/windows_file_kind.h"
#include "files/windows_names.h"
#include "files/windows_path.h"

namespace orbwrite {

namespace {

// The handle of the working folder, which no opened file or folder has.
constexpr FileHandle kWorkingFolderHandle = 0;

// A code without a counterpart gets the stage's general message (EINVAL).
int ErrorNumberOf(DWORD code) { return ErrorNumberOfWindowsError(code, EINVAL); }

int LastError() { return ErrorNumberOf(::GetLastError()); }

bool IsSeparator(char byte) { return byte == '/' || byte == '\\'; }

bool HasDrive(std::string_view path) {
  return path.size() >= 2 && path[1] == ':' &&
         ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
}

// The path of the name `bytes` for the file calls (windows_names.h), or the refusal.
int WideName(std::string_view bytes, std::wstring& wide) { return FileCallPath(bytes, wide); }

bool IsAbsolute(std::string_view path) {
  return HasDrive(path) || (!path.empty() && IsSeparator(path[0]));
}

// Of a handle opened through any link: a reparse point there is not a link (see
// KindOfWindowsFile), and is the file or folder it holds.
FileStatus StatusFrom(const BY_HANDLE_FILE_INFORMATION& information, DWORD type) {
  FileStatus status;
  const DWORD attributes = information.dwFileAttributes;
  status.kind = KindOfWindowsFile(type == FILE_TYPE_DISK, attributes, 0);
  status.linkCount = type == FILE_TYPE_DISK ? information.nNumberOfLinks : 1;
  status.permissions = (attributes & FILE_ATTRIBUTE_READONLY) != 0 ? 0444 : 0666;
  status.device = information.dwVolumeSerialNumber;
  status.inode = static_cast<std::uint64_t>(information.nFileIndexHigh) << 32 | information.nFileIndexLow;
  status.size = static_cast<std::uint64_t>(information.nFileSizeHigh) << 32 | information.nFileSizeLow;
  return status;
}

// The volume and the file's identifier on it, which tell one file on disk from every
// other; FileIdInfo gives them for a handle of any access, the program's own
// standard streams included.
bool FileIdentity(HANDLE handle, std::uint64_t& device, std::uint64_t& inode) {
  FILE_ID_INFO identity{};
  if (!::GetFileInformationByHandleEx(handle, FileIdInfo, &identity, sizeof identity)) return false;
  std::uint64_t low = 0, high = 0;
  std::memcpy(&low, identity.FileId.Identifier, sizeof low);
  std::memcpy(&high, identity.FileId.Identifier + sizeof low, sizeof high);
  device = identity.VolumeSerialNumber;
  inode = low ^ high;
  return true;
}

int StatusOfHandle(HANDLE handle, FileStatus& status) {
  const DWORD type = ::GetFileType(handle);
  BY_HANDLE_FILE_INFORMATION information{};
  if (type == FILE_TYPE_DISK && !::GetFileInformationByHandle(handle, &information)) return LastError();
  status = StatusFrom(information, type);
  if (type == FILE_TYPE_DISK) FileIdentity(handle, status.device, status.inode);
  return 0;
}

// The kind of the file a handle opened on the name itself (FILE_FLAG_OPEN_REPARSE_POINT)
// has, its reparse tag looked at: a symbolic link there is a link.
int StatusOfName(HANDLE handle, FileStatus& status) {
  if (const int error = StatusOfHandle(handle, status)) return error;
  FILE_ATTRIBUTE_TAG_INFO tag{};
  if (status.kind != FileKind::kOther &&
      ::GetFileInformationByHandleEx(handle, FileAttributeTagInfo, &tag, sizeof tag)) {
    status.kind = KindOfWindowsFile(true, tag.FileAttributes, tag.ReparseTag);
  }
  return 0;
}

// Whether Windows takes the name for a device (COM2, LPT3, and in older versions
// C:\dir\COM2 too): its full path is then "\\.\" and the device's name.
bool NamesADevice(const std::wstring& wide) {
  wchar_t full[16];
  const DWORD length = ::GetFullPathNameW(wide.c_str(), sizeof full / sizeof full[0], full, nullptr);
  return length >= 4 && length < sizeof full / sizeof full[0] && std::wcsncmp(full, L"\\\\.\\", 4) == 0;
}

// A device that is not there (COM2 without its port) is refused as one: not found as a
// file would be, it is "Device unavailable".
int RefusalOfOpen(const std::wstring& wide) {
  const int error = LastError();
  if ((error == ENOENT || error == ENOTDIR) && NamesADevice(wide)) return ENODEV;
  return error;
}

// A security descriptor that GetNamedSecurityInfoW allocated, freed on every way out.
struct OwnedDescriptor {
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  OwnedDescriptor() = default;
  OwnedDescriptor(const OwnedDescriptor&) = delete;
  OwnedDescriptor& operator=(const OwnedDescriptor&) = delete;
  ~OwnedDescriptor() {
    if (descriptor != nullptr) ::LocalFree(descriptor);
  }
};

// Whether the access list holds an entry that is the file's own, not one inherited
// from its folder (which a new file in that folder inherits anyway).
bool HoldsEntriesOfItsOwn(PACL list) {
  for (DWORD i = 0; i < list->AceCount; ++i) {
    void* entry = nullptr;
    if (::GetAce(list, i, &entry) && (static_cast<ACE_HEADER*>(entry)->AceFlags & INHERITED_ACE) == 0) return true;
  }
  return false;
}

// The attributes a replaced file keeps; the new file is ARCHIVE as any file of new
// contents is, and READONLY is never kept (a read-only file is refused).
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// Other programs may read, write, rename or remove a file held open, as on Linux.
constexpr DWORD kSharing = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

class WindowsFileSystem final : public FileSystem {
 public:
  int OpenFolder(OutputFolder output, const std::string& path, FileHandle& folder) override {
    if (output.confined) return EPERM;  // only fuzzing confines names, and not on Windows
    const std::string joined = Join(PathOf(output.handle), path);
    std::wstring wide;
    if (const int error = WideName(joined, wide)) return error;
    const HANDLE handle = ::CreateFileW(wide.c_str(), FILE_READ_ATTRIBUTES, kSharing, nullptr, OPEN_EXISTING,
                                        FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return LastError();
    FileStatus status;
    if (StatusOfHandle(handle, status) != 0 || status.kind != FileKind::kFolder) {
      ::CloseHandle(handle);
      return ENOTDIR;
    }
    folder = Keep(handle, joined);
    return 0;
  }

  int StatusAt(FileHandle folder, const std::string& name, FileStatus& status) override {
    std::wstring wide;
    if (const int error = WideName(Join(PathOf(folder), name), wide)) return error;
    // A device (NUL, CON, COM1) opens only for reading or writing.
    for (const DWORD access : {DWORD{FILE_READ_ATTRIBUTES}, DWORD{GENERIC_WRITE}}) {
      const HANDLE handle = ::CreateFileW(wide.c_str(), access, kSharing, nullptr, OPEN_EXISTING,
                                          FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
      if (handle == INVALID_HANDLE_VALUE) {
        const int error = RefusalOfOpen(wide);
        if (error == ENOENT || error == ENOTDIR || error == ENODEV || access == GENERIC_WRITE) return error;
        continue;
      }
      const int error = StatusOfName(handle, status);
      ::CloseHandle(handle);
      return error;
    }
    return EINVAL;
  }

  // The final path of the file the link leads to, every link on the way followed by
  // the system; a link whose target is missing is refused as the target is (ENOENT).
  int ReadLink(FileHandle folder, const std::string& name, std::string& target) override {
    std::wstring wide;
    if (const int error = WideName(Join(PathOf(folder), name), wide)) return error;
    const HANDLE handle = ::CreateFileW(wide.c_str(), FILE_READ_ATTRIBUTES, kSharing, nullptr, OPEN_EXISTING,
                                        FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return LastError();
    std::wstring final(MAX_PATH, L'\0');
    DWORD length = ::GetFinalPathNameByHandleW(handle, final.data(), static_cast<DWORD>(final.size()), 0);
    if (length >= final.size()) {
      final.resize(length);
      length = ::GetFinalPathNameByHandleW(handle, final.data(), static_cast<DWORD>(final.size()), 0);
    }
    const int error = length == 0 || length >= final.size() ? LastError() : 0;
    ::CloseHandle(handle);
    if (error) return error;
    final.resize(length);
    return Narrowed(WithoutLocalPrefix(final), target) ? 0 : ENAMETOOLONG;
  }

  int StatusFollowing(OutputFolder output, const std::string& path, FileStatus& status) override {
    std::wstring wide;
    if (const int error = WideName(Join(PathOf(output.handle), path), wide)) return error;
    const HANDLE handle = ::CreateFileW(wide.c_str(), FILE_READ_ATTRIBUTES, kSharing, nullptr, OPEN_EXISTING,
                                        FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return LastError();
    const int error = StatusOfHandle(handle, status);
    ::CloseHandle(handle);
    return error;
  }

  // A file on disk by its volume and file index; a second handle of the stream
  // shares its position.
  int OpenOwnStream(const FileStatus& file, FileHandle& stream) override {
    if (file.kind != FileKind::kRegular) return ENOENT;
    for (const DWORD which : {STD_OUTPUT_HANDLE, STD_ERROR_HANDLE}) {
      const HANDLE own = ::GetStdHandle(which);
      std::uint64_t device = 0, inode = 0;
      if (own == nullptr || own == INVALID_HANDLE_VALUE || ::GetFileType(own) != FILE_TYPE_DISK ||
          !FileIdentity(own, device, inode) || device != file.device || inode != file.inode) {
        continue;
      }
      HANDLE second = INVALID_HANDLE_VALUE;
      if (!::DuplicateHandle(::GetCurrentProcess(), own, ::GetCurrentProcess(), &second, 0, FALSE,
                             DUPLICATE_SAME_ACCESS)) {
        return LastError();
      }
      stream = Keep(second, std::string());
      return 0;
    }
    return ENOENT;
  }

  bool IsOwnInput(const FileStatus& file) override {
    const HANDLE input = ::GetStdHandle(STD_INPUT_HANDLE);
    std::uint64_t device = 0, inode = 0;
    return file.kind == FileKind::kRegular && input != nullptr && input != INVALID_HANDLE_VALUE &&
           ::GetFileType(input) == FILE_TYPE_DISK && FileIdentity(input, device, inode) && device == file.device &&
           inode == file.inode;
  }

  int CreateNew(FileHandle folder, const std::string& name, std::uint32_t, FileHandle& file) override {
    return Open(Join(PathOf(folder), name), CREATE_NEW, file);
  }

  int OpenInPlace(FileHandle folder, const std::string& name, InPlaceOpening how, FileHandle& file) override {
    return OpenPath(Join(PathOf(folder), name), how, file);
  }

  int OpenPathInPlace(OutputFolder output, const std::string& path, InPlaceOpening how, FileHandle& file) override {
    if (output.confined) return EPERM;
    return OpenPath(Join(PathOf(output.handle), path), how, file);
  }

  int OpenToRead(OutputFolder output, const std::string& path, FileHandle& file) override {
    if (output.confined) return EPERM;
    const std::string joined = Join(PathOf(output.handle), path);
    std::wstring wide;
    if (const int error = WideName(joined, wide)) return error;
    const HANDLE handle =
        ::CreateFileW(wide.c_str(), GENERIC_READ, kSharing, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return LastError();
    file = Keep(handle, joined);
    return 0;
  }

  int Read(FileHandle file, char* bytes, std::size_t count, std::size_t& read) override {
    constexpr std::size_t kLargestRead = 1 << 20;
    DWORD got = 0;
    if (!::ReadFile(HandleOf(file), bytes, static_cast<DWORD>(count < kLargestRead ? count : kLargestRead), &got,
                    nullptr)) {
      if (::GetLastError() != ERROR_HANDLE_EOF && ::GetLastError() != ERROR_BROKEN_PIPE) return LastError();
      got = 0;
    }
    read = got;
    return 0;
  }

  int Status(FileHandle file, FileStatus& status) override { return StatusOfHandle(HandleOf(file), status); }

  int ChangeOwner(FileHandle, std::uint32_t, std::uint32_t) override { return 0; }
  int ChangePermissions(FileHandle, std::uint32_t) override { return 0; }

  // The attributes by the new file's handle (FILE_WRITE_ATTRIBUTES, which writing
  // brings), the owner and access list by its name. The access list is set only when
  // the old file has one of its own; the owner only when it differs, and a refusal of
  // that (another user's file, which only a user with the restore privilege may give)
  // is EPERM, so that the file is written in place and keeps both. A file system
  // without security (FAT) keeps the attributes alone.
  //
  // The rename over the old file needs the right to delete it, and the new file under
  // the old one's access list needs that right to be renamed or removed: a user whose
  // list grants writing alone (not deleting, nor deleting in the folder) gets EPERM
  // too, before the new file has the list, so that it is written in place, nothing
  // left beside it and no wait taken for a file in use. (Another program's handle
  // that shares no deletion is not this: that refusal is a sharing violation.)
  int KeepAttributes(FileHandle folder, const std::string& name, FileHandle file) override {
    std::wstring oldWide, newWide;
    if (const int error = WideName(Join(PathOf(folder), name), oldWide)) return error;
    const auto opened = opened_.find(file);
    if (opened == opened_.end()) return EBADF;
    if (const int error = WideName(opened->second.path, newWide)) return error;

    const HANDLE deletable = ::CreateFileW(oldWide.c_str(), DELETE, kSharing, nullptr, OPEN_EXISTING, 0, nullptr);
    if (deletable == INVALID_HANDLE_VALUE && ::GetLastError() == ERROR_ACCESS_DENIED) return EPERM;
    if (deletable != INVALID_HANDLE_VALUE) ::CloseHandle(deletable);

    const DWORD attributes = ::GetFileAttributesW(oldWide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return LastError();
    if ((attributes & kKeptAttributes) != 0) {
      FILE_BASIC_INFO basic{};   // times of 0 are left as they are
      basic.FileAttributes = (attributes & kKeptAttributes) | FILE_ATTRIBUTE_ARCHIVE;
      if (!::SetFileInformationByHandle(opened->second.handle, FileBasicInfo, &basic, sizeof basic)) {
        return LastError();
      }
    }

    constexpr SECURITY_INFORMATION kOwnerAndList = OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION;
    PSID oldOwner = nullptr, newOwner = nullptr;
    PACL oldList = nullptr;
    OwnedDescriptor oldDescriptor, newDescriptor;
    DWORD result = ::GetNamedSecurityInfoW(oldWide.c_str(), SE_FILE_OBJECT, kOwnerAndList, &oldOwner, nullptr,
                                           &oldList, nullptr, &oldDescriptor.descriptor);
    if (result == ERROR_NOT_SUPPORTED || result == ERROR_INVALID_FUNCTION) return 0;
    if (result != ERROR_SUCCESS) return ErrorNumberOf(result);
    result = ::GetNamedSecurityInfoW(newWide.c_str(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &newOwner,
                                     nullptr, nullptr, nullptr, &newDescriptor.descriptor);
    if (result != ERROR_SUCCESS) return ErrorNumberOf(result);

    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    ::GetSecurityDescriptorControl(oldDescriptor.descriptor, &control, &revision);
    const bool shielded = (control & SE_DACL_PROTECTED) != 0;   // inherits nothing from the folder
    // Before the owner, while the user is the new file's owner and so may set its list.
    if (shielded || oldList == nullptr || HoldsEntriesOfItsOwn(oldList)) {
      const SECURITY_INFORMATION which =
          DACL_SECURITY_INFORMATION |
          (shielded ? PROTECTED_DACL_SECURITY_INFORMATION : UNPROTECTED_DACL_SECURITY_INFORMATION);
      result = ::SetNamedSecurityInfoW(newWide.data(), SE_FILE_OBJECT, which, nullptr, nullptr, oldList, nullptr);
      if (result != ERROR_SUCCESS) return ErrorNumberOf(result);
    }
    if (oldOwner != nullptr && newOwner != nullptr && !::EqualSid(oldOwner, newOwner)) {
      result = ::SetNamedSecurityInfoW(newWide.data(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, oldOwner,
                                       nullptr, nullptr, nullptr);
      if (result != ERROR_SUCCESS) return EPERM;
    }
    return 0;
  }

  int Write(FileHandle file, std::string_view bytes, std::size_t& written) override {
    std::size_t done = 0;
    if (const DWORD failure = WriteSomeToHandle(HandleOf(file), bytes, done)) return ErrorNumberOf(failure);
    if (done == 0) return ENOSPC;
    written = done;
    return 0;
  }

  int Truncate(FileHandle file, std::uint64_t length) override {
    LARGE_INTEGER position;
    position.QuadPart = static_cast<LONGLONG>(length);
    if (!::SetFilePointerEx(HandleOf(file), position, nullptr, FILE_BEGIN) || !::SetEndOfFile(HandleOf(file))) {
      return LastError();
    }
    return 0;
  }

  // Grows the file by setting its end (FileEndOfFileInfo), which on NTFS and FAT
  // allocates the clusters up to it and refuses a full disk or quota at once
  // (ERROR_DISK_FULL); the file's position is not moved, as SetEndOfFile would.
  int Reserve(FileHandle file, std::uint64_t length) override {
    const HANDLE handle = HandleOf(file);
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(handle, &size)) return LastError();
    if (static_cast<std::uint64_t>(size.QuadPart) >= length) return 0;
    FILE_END_OF_FILE_INFO end{};
    end.EndOfFile.QuadPart = static_cast<LONGLONG>(length);
    if (::SetFileInformationByHandle(handle, FileEndOfFileInfo, &end, sizeof end)) return 0;
    const int error = LastError();
    end.EndOfFile = size;   // whatever was grown part of the way
    ::SetFileInformationByHandle(handle, FileEndOfFileInfo, &end, sizeof end);
    return error;
  }

  // Not a lock of the file: a handle open on the target, even one that shares
  // deletion, makes every rename over it fail as "in use", so a run waiting on the
  // file itself would stop the run it waits for. The lock is a named mutex instead,
  // "Local\orbwrite-" and a hash of the name's full path in upper case (Windows names
  // are the same in either case): it outlives the renames of the file, and a name
  // that has no file yet is locked the same way. A mutex is seen only by the runs of
  // one logon session, and a file reached by two paths (a hard link, a junction) has
  // two locks.
  int TryLock(FileHandle folder, const std::string& name, FileHandle& lock) override {
    std::wstring wide;
    if (const int error = WideName(Join(PathOf(folder), name), wide)) return error;
    const DWORD length = ::GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (length == 0) return LastError();
    std::wstring full(length, L'\0');
    const DWORD written = ::GetFullPathNameW(wide.c_str(), length, full.data(), nullptr);
    if (written == 0 || written >= length) return LastError();
    full.resize(written);
    ::CharUpperBuffW(full.data(), written);
    std::uint64_t hash = 14695981039346656037ULL;   // FNV-1a over the UTF-16 units
    for (const wchar_t unit : full) {
      hash = (hash ^ static_cast<std::uint16_t>(unit)) * 1099511628211ULL;
    }
    wchar_t mutexName[40];
    ::swprintf(mutexName, sizeof mutexName / sizeof mutexName[0], L"Local\\orbwrite-%016llx",
               static_cast<unsigned long long>(hash));
    const HANDLE mutex = ::CreateMutexW(nullptr, FALSE, mutexName);
    if (mutex == nullptr) return LastError();
    const DWORD waited = ::WaitForSingleObject(mutex, 0);
    if (waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED) {   // abandoned: its run ended
      lock = Keep(mutex, std::string(), true);
      return 0;
    }
    const int error = waited == WAIT_TIMEOUT ? EWOULDBLOCK : LastError();
    ::CloseHandle(mutex);
    return error;
  }

  int Sync(FileHandle file) override { return ::FlushFileBuffers(HandleOf(file)) ? 0 : LastError(); }

  int Close(FileHandle file) override {
    const auto found = opened_.find(file);
    if (found == opened_.end()) return EBADF;
    const HANDLE handle = found->second.handle;
    const bool mutex = found->second.mutex;
    opened_.erase(found);
    if (handle == INVALID_HANDLE_VALUE) return 0;  // closed for a rename over it
    if (mutex) ::ReleaseMutex(handle);
    return ::CloseHandle(handle) ? 0 : LastError();
  }

  int Rename(FileHandle folder, const std::string& from, const std::string& to) override {
    const std::string target = Join(PathOf(folder), to);
    std::wstring wideFrom, wideTo;
    if (const int error = WideName(Join(PathOf(folder), from), wideFrom)) return error;
    if (const int error = WideName(target, wideTo)) return error;
    std::vector<Opened*> heldTargets;
    for (auto& entry : opened_) {
      Opened& opened = entry.second;
      if (opened.path == target && opened.handle != INVALID_HANDLE_VALUE) {
        ::CloseHandle(opened.handle);
        opened.handle = INVALID_HANDLE_VALUE;
        heldTargets.push_back(&opened);
      }
    }
    if (::MoveFileExW(wideFrom.c_str(), wideTo.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      return 0;
    }
    const int error = ErrorNumberOfWindowsRenameError(::GetLastError(), ::GetFileAttributesW(wideTo.c_str()));
    for (Opened* opened : heldTargets) opened->handle = OpenForWriting(wideTo, OPEN_EXISTING);
    return error;
  }

  int Remove(FileHandle folder, const std::string& name) override {
    std::wstring wide;
    if (const int error = WideName(Join(PathOf(folder), name), wide)) return error;
    return ::DeleteFileW(wide.c_str()) ? 0 : LastError();
  }

  // Windows has no call that puts a folder's entries on the medium (see the top).
  int SyncFolder(FileHandle) override { return 0; }

  // Long enough for a virus scanner's or the search indexer's look at a new file.
  std::chrono::milliseconds InUseWait() override { return std::chrono::milliseconds(2000); }

  // Owners are not kept (FileStatus gives every file owner 0).
  std::uint32_t UserId() override { return 0; }

  std::uint64_t NameNoise() override {
    static std::uint64_t made = 0;
    LARGE_INTEGER counter{};
    ::QueryPerformanceCounter(&counter);
    return (++made * 2654435761U) ^ static_cast<std::uint64_t>(counter.QuadPart) ^
           static_cast<std::uint64_t>(::GetCurrentProcessId()) << 32;
  }

 private:
  struct Opened {
    HANDLE handle;
    std::string path;    // as joined from the names given
    bool mutex = false;  // a lock (TryLock), released as it is closed
  };

  FileHandle Keep(HANDLE handle, const std::string& path, bool mutex = false) {
    opened_[++lastHandle_] = Opened{handle, path, mutex};
    return lastHandle_;
  }

  HANDLE HandleOf(FileHandle file) const {
    const auto found = opened_.find(file);
    return found == opened_.end() ? INVALID_HANDLE_VALUE : found->second.handle;
  }

  // The path of an opened folder ("" for the working folder).
  std::string PathOf(FileHandle folder) const {
    const auto found = opened_.find(folder);
    return found == opened_.end() ? std::string() : found->second.path;
  }

  static std::string Join(const std::string& folder, const std::string& path) { return JoinedName(folder, path); }

  static HANDLE OpenForWriting(const std::wstring& path, DWORD disposition) {
    return ::CreateFileW(path.c_str(), GENERIC_WRITE, kSharing, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  }

  int Open(const std::string& path, DWORD disposition, FileHandle& file) {
    std::wstring wide;
    if (const int error = WideName(path, wide)) return error;
    const HANDLE handle = OpenForWriting(wide, disposition);
    if (handle == INVALID_HANDLE_VALUE) return RefusalOfOpen(wide);
    file = Keep(handle, path);
    return 0;
  }

  // A read-only file is refused by its attribute: some file systems let it be opened
  // for writing all the same.
  int OpenPath(const std::string& path, InPlaceOpening how, FileHandle& file) {
    std::wstring wide;
    if (const int error = WideName(path, wide)) return error;
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0 &&
        (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
      return EACCES;
    }
    return Open(path, how == InPlaceOpening::kCreateWhenMissing ? OPEN_ALWAYS : OPEN_EXISTING, file);
  }

  std::map<FileHandle, Opened> opened_;
  FileHandle lastHandle_ = kWorkingFolderHandle;
};

}  // namespace

FileSystem& SystemFileSystem() {
  static WindowsFileSystem files;
  return files;
}

OutputFolder WorkingFolder() { return {kWorkingFolderHandle, false}; }

bool IsAbsolutePath(std::string_view path) { return IsAbsolute(path); }

// Judged on the name in UTF-16, in which a kept argument's characters are themselves.
bool IsBadFileName(std::string_view name) {
  std::wstring wide;
  if (!Widened(name, wide)) return HoldsWildcardOrControlByte(name);
  return HoldsCharacterNoWindowsNameHolds(std::u16string(wide.begin(), wide.end()));
}

bool KeepNameFromCommandLine(int argument, std::string_view name) {
  return argument < 0 || KeepArgumentName(static_cast<std::size_t>(argument), name);
}

// The second byte of a double-byte character (which may be 0x5C, "\") is no separator.
std::size_t FolderPartLength(std::string_view path) {
  const UINT codePage = NameCodePage();
  std::size_t length = HasDrive(path) ? 2 : 0;
  for (std::size_t i = length; i < path.size(); ++i) {
    if (::IsDBCSLeadByteEx(codePage, static_cast<BYTE>(path[i]))) {
      ++i;
    } else if (IsSeparator(path[i])) {
      length = i + 1;
    }
  }
  return length;
}

}  // namespace orbwrite
