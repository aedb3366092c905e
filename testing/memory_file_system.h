#pragma once

// Test support: a file system held in memory, so that whole runs and the writer can be
// tested on every platform without a folder on the disk.

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "files/file_system.h"

namespace orbwrite::testing {

// Folders, regular files and symbolic links under a root of its own, with a working
// folder (/work) that OutputFolder names start from. Paths are resolved as the POSIX
// file system resolves them: "/" separates folders, links are followed (relative
// targets against the link's own folder, at most 40 in one path), and a confined
// output folder refuses every way out of it with EXDEV, as openat2's RESOLVE_BENEATH
// does. The calls refuse with the error numbers the POSIX calls give. Owners and
// permission bits are recorded and reported, not enforced: the user may read and
// write everything, but only the superuser (user 0) may give a file away. Nothing
// here is another process's standard stream (unless MakeOwnInput names the input), no
// file is ever locked by another, and signals are never held since none is sent.
//
// The helpers (PutFile, ReadFile, ...) take paths relative to the working folder, or
// absolute ones, and throw std::logic_error when the path does not lead where they
// need it to: that is the test's own mistake.
class MemoryFileSystem final : public FileSystem {
 public:
  MemoryFileSystem() {
    root_ = NewNode(FileKind::kFolder, 0755);
    root_->parent = root_;
    working_ = NewNode(FileKind::kFolder, 0755);
    Attach(root_, "work", working_);
  }

  // The user the calls run as, and the bits taken from the permissions of new files.
  std::uint32_t user = 1000;
  std::uint32_t group = 1000;
  std::uint32_t umask = 022;
  // Absolute paths of the files the calls created and removed (the helpers' are not
  // recorded); a name renamed over is neither.
  std::set<std::string> created;
  std::set<std::string> removed;

  // The working folder, as a folder handle for OutputFolder.
  OutputFolder Working(bool confined = false) { return {OpenHandle(working_, false, true), confined}; }
  // Another folder (a path as the helpers take it) as an output folder.
  OutputFolder FolderAt(const std::string& path, bool confined) {
    return {OpenHandle(Existing(path, true, FileKind::kFolder), false, true), confined};
  }

  // A regular file holding `bytes`; an existing file keeps its node and gets the bytes.
  void PutFile(const std::string& path, std::string_view bytes) {
    Found found;
    const int error = WalkHelper(path, true, found);
    if (error == 0 && found.node->kind == FileKind::kRegular) {
      found.node->bytes = bytes;
      return;
    }
    if (error != ENOENT || !found.folder) throw std::logic_error("cannot put a file at " + path);
    Attach(found.folder, found.name, NewNode(FileKind::kRegular, 0644))->bytes = bytes;
  }
  void PutFolder(const std::string& path) { Attach(NewSlot(path), Last(path), NewNode(FileKind::kFolder, 0755)); }
  void PutLink(const std::string& path, const std::string& target) {
    Attach(NewSlot(path), Last(path), NewNode(FileKind::kLink, 0777))->target = target;
  }
  // A device (as /dev/null): it takes writes and is never read.
  void PutDevice(const std::string& path) { Attach(NewSlot(path), Last(path), NewNode(FileKind::kOther, 0666)); }
  // A second name `path` for the regular file `existing`.
  void PutHardLink(const std::string& existing, const std::string& path) {
    const NodePtr file = Existing(existing, false, FileKind::kRegular);
    Attach(NewSlot(path), Last(path), file);
  }
  // Takes the name away, a folder with all it holds.
  void Erase(const std::string& path) {
    Found found;
    if (WalkHelper(path, false, found) != 0 || !found.folder) throw std::logic_error("nothing to erase at " + path);
    Detach(found.folder, found.name);
  }

  // The bytes of the file `path` leads to, links followed.
  std::string ReadFile(const std::string& path) const { return Existing(path, true, FileKind::kRegular)->bytes; }
  // Whether the name exists (a dangling link does).
  bool Exists(const std::string& path) const {
    Found found;
    return WalkHelper(path, false, found) == 0;
  }
  // The names in a folder, in byte order.
  std::vector<std::string> Names(const std::string& folder = ".") const {
    std::vector<std::string> names;
    for (const auto& entry : Existing(folder, true, FileKind::kFolder)->entries) names.push_back(entry.first);
    return names;
  }
  // The name itself, a link not followed.
  FileStatus StatusOf(const std::string& path) const { return StatusFrom(*Existing(path, false)); }
  void SetPermissions(const std::string& path, std::uint32_t permissions) {
    Existing(path, false)->permissions = permissions & 07777;
  }
  void SetOwner(const std::string& path, std::uint32_t owner, std::uint32_t ownerGroup) {
    const NodePtr node = Existing(path, false);
    node->owner = owner;
    node->group = ownerGroup;
  }

  int OpenFolder(OutputFolder output, const std::string& path, FileHandle& folder) override {
    Found found;
    if (const int error = WalkFrom(output, path, true, found)) return error;
    if (found.node->kind != FileKind::kFolder) return ENOTDIR;
    folder = OpenHandle(found.node, false, true);
    return 0;
  }

  int StatusAt(FileHandle folder, const std::string& name, FileStatus& status) override {
    Found found;
    if (const int error = WalkAt(folder, name, false, found)) return error;
    status = StatusFrom(*found.node);
    return 0;
  }

  int ReadLink(FileHandle folder, const std::string& name, std::string& target) override {
    Found found;
    if (const int error = WalkAt(folder, name, false, found)) return error;
    if (found.node->kind != FileKind::kLink) return EINVAL;
    target = found.node->target;
    return 0;
  }

  int StatusFollowing(OutputFolder output, const std::string& path, FileStatus& status) override {
    Found found;
    if (const int error = WalkFrom(output, path, true, found)) return error;
    status = StatusFrom(*found.node);
    return 0;
  }

  int OpenOwnStream(const FileStatus&, FileHandle&) override { return ENOENT; }
  bool IsOwnInput(const FileStatus& file) override {
    const NodePtr input = ownInput_.lock();
    return input && file.device == 1 && file.inode == input->inode;
  }

  // The file `path` is the program's standard input from now on.
  void MakeOwnInput(const std::string& path) { ownInput_ = Existing(path, true, FileKind::kRegular); }

  // As openat with O_CREAT | O_EXCL: a name that exists, a dangling link too, is taken.
  int CreateNew(FileHandle folder, const std::string& name, std::uint32_t permissions, FileHandle& file) override {
    Found found;
    const int error = WalkAt(folder, name, false, found);
    if (error == 0) return EEXIST;
    return CreateWhere(error, found, permissions, file);
  }

  // As openat with O_NOFOLLOW: a link is refused with ELOOP.
  int OpenInPlace(FileHandle folder, const std::string& name, InPlaceOpening how, FileHandle& file) override {
    Found found;
    const int error = WalkAt(folder, name, false, found);
    if (error == 0 && found.node->kind == FileKind::kLink) return ELOOP;
    return OpenToWrite(error, found, how, file);
  }

  int OpenPathInPlace(OutputFolder output, const std::string& path, InPlaceOpening how, FileHandle& file) override {
    Found found;
    const int error = WalkFrom(output, path, true, found);
    return OpenToWrite(error, found, how, file);
  }

  // A folder opens, as on POSIX, and refuses to be read. A confined folder lets no
  // path lead out of it.
  int OpenToRead(OutputFolder output, const std::string& path, FileHandle& file) override {
    Found found;
    if (const int error = WalkFrom(output, path, true, found)) return error;
    file = OpenHandle(found.node, false, true);
    return 0;
  }

  int Read(FileHandle file, char* bytes, std::size_t count, std::size_t& read) override {
    Open* open = OpenAt(file);
    if (open == nullptr || !open->readable) return EBADF;
    if (open->node->kind == FileKind::kFolder) return EISDIR;
    const std::string& contents = open->node->bytes;
    read = open->position < contents.size() ? contents.copy(bytes, count, open->position) : 0;
    open->position += read;
    return 0;
  }

  int Status(FileHandle file, FileStatus& status) override {
    const Open* open = OpenAt(file);
    if (open == nullptr) return EBADF;
    status = StatusFrom(*open->node);
    return 0;
  }

  int ChangeOwner(FileHandle file, std::uint32_t owner, std::uint32_t ownerGroup) override {
    const Open* open = OpenAt(file);
    if (open == nullptr) return EBADF;
    if (user != 0 && owner != open->node->owner) return EPERM;
    open->node->owner = owner;
    open->node->group = ownerGroup;
    return 0;
  }

  int ChangePermissions(FileHandle file, std::uint32_t permissions) override {
    const Open* open = OpenAt(file);
    if (open == nullptr) return EBADF;
    open->node->permissions = permissions & 07777;
    return 0;
  }

  // Nothing is kept beside the owner and the permission bits.
  int KeepAttributes(FileHandle, const std::string&, FileHandle file) override { return OpenAt(file) ? 0 : EBADF; }

  int Write(FileHandle file, std::string_view bytes, std::size_t& written) override {
    Open* open = OpenAt(file);
    if (open == nullptr || !open->writable) return EBADF;
    std::string& contents = open->node->bytes;
    if (contents.size() < open->position) contents.resize(open->position, '\0');
    contents.replace(open->position, std::min(bytes.size(), contents.size() - open->position), bytes);
    open->position += bytes.size();
    written = bytes.size();
    return 0;
  }

  int Truncate(FileHandle file, std::uint64_t length) override {
    const Open* open = OpenAt(file);
    if (open == nullptr || !open->writable) return EBADF;
    open->node->bytes.resize(static_cast<std::size_t>(length), '\0');
    return 0;
  }

  // A file system without a full disk: growing only fills with zeros.
  int Reserve(FileHandle file, std::uint64_t length) override {
    const Open* open = OpenAt(file);
    if (open == nullptr || !open->writable) return EBADF;
    if (open->node->bytes.size() < length) open->node->bytes.resize(static_cast<std::size_t>(length), '\0');
    return 0;
  }
  // No other run takes locks here: the name's lock is the folder's handle of its own.
  int TryLock(FileHandle folder, const std::string&, FileHandle& lock) override {
    const Open* open = OpenAt(folder);
    if (open == nullptr) return EBADF;
    lock = OpenHandle(open->node, false, false);
    return 0;
  }
  int Sync(FileHandle file) override { return OpenAt(file) ? 0 : EBADF; }
  int Close(FileHandle file) override { return opened_.erase(file) == 1 ? 0 : EBADF; }

  // As renameat within one folder: a file replaces a file, a folder only an empty
  // folder, and a name renamed onto itself stays.
  int Rename(FileHandle folder, const std::string& from, const std::string& to) override {
    Found source, target;
    if (const int error = WalkAt(folder, from, false, source)) return error;
    const int targetError = WalkAt(folder, to, false, target);
    if (targetError != 0 && (targetError != ENOENT || !target.folder)) return targetError;
    if (!source.folder || !target.folder) return EBUSY;   // "." or ".."
    if (targetError == 0) {
      if (target.node == source.node) return 0;
      const bool sourceIsFolder = source.node->kind == FileKind::kFolder;
      const bool targetIsFolder = target.node->kind == FileKind::kFolder;
      if (targetIsFolder && !sourceIsFolder) return EISDIR;
      if (sourceIsFolder && !targetIsFolder) return ENOTDIR;
      if (targetIsFolder && !target.node->entries.empty()) return ENOTEMPTY;
      Detach(target.folder, target.name);
    }
    const NodePtr moved = source.node;
    Detach(source.folder, source.name);
    Attach(target.folder, target.name, moved);
    return 0;
  }

  // As unlinkat without AT_REMOVEDIR: a folder is refused.
  int Remove(FileHandle folder, const std::string& name) override {
    Found found;
    if (const int error = WalkAt(folder, name, false, found)) return error;
    if (found.node->kind == FileKind::kFolder) return EISDIR;
    removed.insert(PathOf(found.folder, found.name));
    Detach(found.folder, found.name);
    return 0;
  }

  int SyncFolder(FileHandle folder) override { return OpenAt(folder) ? 0 : EBADF; }
  std::chrono::milliseconds InUseWait() override { return std::chrono::milliseconds(0); }
  std::uint32_t UserId() override { return user; }
  std::uint64_t NameNoise() override { return ++noise_ * 0x9E3779B97F4A7C15U; }

 private:
  struct Node;
  using NodePtr = std::shared_ptr<Node>;
  struct Node {
    FileKind kind;
    std::uint32_t owner, group, permissions;
    std::uint64_t inode;
    std::uint64_t names = 0;                 // of a file: the folder entries that name it
    std::string bytes;                       // of a regular file
    std::string target;                      // of a link, as written
    std::map<std::string, NodePtr> entries;  // of a folder
    std::weak_ptr<Node> parent;              // of a folder
  };
  // A handle's file and where it reads or writes.
  struct Open {
    NodePtr node;
    bool writable = false;
    bool readable = false;
    std::size_t position = 0;
  };
  // What a walk found: the node, and the folder and name it was found under (the
  // folder alone when only the last component is missing, for a file to be made).
  struct Found {
    NodePtr node;
    NodePtr folder;
    std::string name;
    bool mustBeFolder = false;   // the path ended in "/"
  };

  static constexpr int kMostLinksFollowed = 40;

  NodePtr NewNode(FileKind kind, std::uint32_t permissions) {
    auto node = std::make_shared<Node>();
    node->kind = kind;
    node->owner = user;
    node->group = group;
    node->permissions = permissions;
    node->inode = ++inodes_;
    return node;
  }

  static NodePtr Attach(const NodePtr& folder, const std::string& name, NodePtr node) {
    if (node->kind == FileKind::kFolder) node->parent = folder;
    ++node->names;
    folder->entries[name] = node;
    return node;
  }
  static void Detach(const NodePtr& folder, const std::string& name) {
    const auto entry = folder->entries.find(name);
    --entry->second->names;
    folder->entries.erase(entry);
  }

  FileStatus StatusFrom(const Node& node) const {
    FileStatus status;
    status.kind = node.kind;
    status.linkCount = node.kind == FileKind::kFolder ? 2 : node.names;
    status.owner = node.owner;
    status.group = node.group;
    status.permissions = node.permissions;
    status.device = 1;
    status.inode = node.inode;
    status.size = node.bytes.size();
    return status;
  }

  // The absolute path of `name` in `folder`, for the records.
  std::string PathOf(NodePtr folder, const std::string& name) const {
    std::string path = "/" + name;
    while (folder != root_) {
      const NodePtr parent = folder->parent.lock();
      if (!parent) break;
      for (const auto& entry : parent->entries) {
        if (entry.second == folder) {
          path = "/" + entry.first + path;
          break;
        }
      }
      folder = parent;
    }
    return path;
  }

  // Walks `path` from `start`, as the kernel resolves a path. With `beneath`, no
  // component may lead above that folder, nor be an absolute path (EXDEV). The last
  // component is followed when it is a link and `followLast` (or the path ends in "/").
  int Walk(NodePtr start, const Node* beneath, std::string_view path, bool followLast, int& linksLeft,
           Found& found) const {
    found = Found();
    if (path.empty()) return ENOENT;
    NodePtr current = std::move(start);
    if (path.front() == '/') {
      if (beneath != nullptr) return EXDEV;
      current = root_;
    }
    found.mustBeFolder = path.back() == '/';
    std::vector<std::string> parts;
    for (std::size_t begin = 0; begin < path.size();) {
      const std::size_t end = std::min(path.find('/', begin), path.size());
      if (end > begin) parts.emplace_back(path.substr(begin, end - begin));
      begin = end + 1;
    }
    for (std::size_t i = 0; i < parts.size(); ++i) {
      const bool last = i + 1 == parts.size();
      const std::string& part = parts[i];
      if (current->kind != FileKind::kFolder) return ENOTDIR;
      if (part == ".") continue;
      if (part == "..") {
        if (current.get() == beneath) return EXDEV;
        current = current->parent.lock();
        if (!current) return ENOENT;   // the folder was taken away meanwhile
        continue;
      }
      if (part.size() > kLongestFileName) return ENAMETOOLONG;
      const auto entry = current->entries.find(part);
      if (entry == current->entries.end()) {
        if (last) {
          found.folder = current;
          found.name = part;
        }
        return ENOENT;
      }
      NodePtr next = entry->second;
      if (next->kind == FileKind::kLink && (!last || followLast || found.mustBeFolder)) {
        if (--linksLeft < 0) return ELOOP;
        Found reached;
        const int error = Walk(current, beneath, next->target, true, linksLeft, reached);
        if (last) {
          reached.mustBeFolder = reached.mustBeFolder || found.mustBeFolder;
          found = reached;
          if (error == 0 && found.mustBeFolder && found.node->kind != FileKind::kFolder) return ENOTDIR;
          return error;
        }
        if (error) return error;
        next = reached.node;
      }
      if (last) {
        found.folder = current;
        found.name = part;
        found.node = next;
        return found.mustBeFolder && next->kind != FileKind::kFolder ? ENOTDIR : 0;
      }
      current = next;
    }
    // Only "/", "." and ".." at the end: the folder itself, named by no entry here.
    if (current->kind != FileKind::kFolder) return ENOTDIR;
    found.node = current;
    return 0;
  }

  int WalkFrom(OutputFolder output, const std::string& path, bool followLast, Found& found) const {
    const Open* open = OpenAt(output.handle);
    if (open == nullptr) return EBADF;
    int linksLeft = kMostLinksFollowed;
    return Walk(open->node, output.confined ? open->node.get() : nullptr, path, followLast, linksLeft, found);
  }
  int WalkAt(FileHandle folder, const std::string& path, bool followLast, Found& found) const {
    return WalkFrom({folder, false}, path, followLast, found);
  }
  int WalkHelper(const std::string& path, bool followLast, Found& found) const {
    int linksLeft = kMostLinksFollowed;
    return Walk(working_, nullptr, path, followLast, linksLeft, found);
  }

  NodePtr Existing(const std::string& path, bool followLast) const {
    Found found;
    if (WalkHelper(path, followLast, found) != 0) throw std::logic_error("no file at " + path);
    return found.node;
  }
  NodePtr Existing(const std::string& path, bool followLast, FileKind kind) const {
    NodePtr node = Existing(path, followLast);
    if (node->kind != kind) throw std::logic_error("another kind of file at " + path);
    return node;
  }
  // The folder that a helper's new name `path` goes in; the name must be free.
  NodePtr NewSlot(const std::string& path) const {
    Found found;
    if (WalkHelper(path, false, found) != ENOENT || !found.folder || found.mustBeFolder) {
      throw std::logic_error("cannot make a name at " + path);
    }
    return found.folder;
  }
  static std::string Last(const std::string& path) { return path.substr(path.rfind('/') + 1); }

  // A file made where a walk found no name (`error` is its refusal).
  int CreateWhere(int error, const Found& found, std::uint32_t permissions, FileHandle& file) {
    if (error != ENOENT || !found.folder) return error;
    if (found.mustBeFolder) return EISDIR;
    Attach(found.folder, found.name, NewNode(FileKind::kRegular, permissions & ~umask & 07777));
    created.insert(PathOf(found.folder, found.name));
    file = OpenHandle(found.folder->entries.at(found.name), true, false);
    return 0;
  }

  // An existing file opened for writing without emptying it, or made when missing.
  int OpenToWrite(int error, const Found& found, InPlaceOpening how, FileHandle& file) {
    if (error == 0) {
      if (found.node->kind == FileKind::kFolder) return EISDIR;
      file = OpenHandle(found.node, true, false);
      return 0;
    }
    if (how == InPlaceOpening::kKeepContents) return error;
    return CreateWhere(error, found, 0666, file);
  }

  FileHandle OpenHandle(NodePtr node, bool writable, bool readable) {
    const FileHandle handle = nextHandle_++;
    opened_[handle] = Open{std::move(node), writable, readable, 0};
    return handle;
  }
  Open* OpenAt(FileHandle handle) {
    const auto open = opened_.find(handle);
    return open == opened_.end() ? nullptr : &open->second;
  }
  const Open* OpenAt(FileHandle handle) const {
    const auto open = opened_.find(handle);
    return open == opened_.end() ? nullptr : &open->second;
  }

  NodePtr root_;
  NodePtr working_;
  std::map<FileHandle, Open> opened_;
  FileHandle nextHandle_ = 3;
  std::uint64_t inodes_ = 0;
  std::uint64_t noise_ = 0;
  std::weak_ptr<Node> ownInput_;
};

}  // namespace orbwrite::testing
