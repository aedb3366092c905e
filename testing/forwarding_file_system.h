/*
 * Passes file operations through to a wrapped file system, one inner call per override, with
 * arguments, output references and results unchanged. A test derives from the class and overrides
 * the calls it wants to alter, reaching the normal behaviour through the base version. The wrapper
 * keeps no state beyond the reference, so open handles, positions and contents live in the inner
 * object. Calls that the inner object makes on itself do not come back through the wrapper, so an
 * override sees only calls made from outside.
 */
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "files/file_system.h"

namespace orbwrite {

// For tests: a file system that hands every call to another one, so that a test can
// refuse or change a few calls and leave the rest as they are.
class ForwardingFileSystem : public FileSystem {
 public:
  // Only a reference is stored, so `inner` must outlive this object, and a copy of the wrapper
  // works on the same inner file system.
  explicit ForwardingFileSystem(FileSystem& inner) : inner_(inner) {}

  int OpenFolder(OutputFolder output, const std::string& path, FileHandle& folder) override {
    return inner_.OpenFolder(output, path, folder);
  }
  int StatusAt(FileHandle folder, const std::string& name, FileStatus& status) override {
    return inner_.StatusAt(folder, name, status);
  }
  int ReadLink(FileHandle folder, const std::string& name, std::string& target) override {
    return inner_.ReadLink(folder, name, target);
  }
  int StatusFollowing(OutputFolder output, const std::string& path, FileStatus& status) override {
    return inner_.StatusFollowing(output, path, status);
  }
  // The handle put in `stream` is the inner file system's own number, as with the other opening
  // calls, so it has meaning only there and must be closed through the same chain.
  int OpenOwnStream(const FileStatus& file, FileHandle& stream) override {
    return inner_.OpenOwnStream(file, stream);
  }
  bool IsOwnInput(const FileStatus& file) override { return inner_.IsOwnInput(file); }
  int CreateNew(FileHandle folder, const std::string& name, std::uint32_t permissions,
                FileHandle& file) override {
    return inner_.CreateNew(folder, name, permissions, file);
  }
  // Opening by name in a folder and opening by path are forwarded separately: an override that
  // refuses one leaves the other working.
  int OpenInPlace(FileHandle folder, const std::string& name, InPlaceOpening how,
                  FileHandle& file) override {
    return inner_.OpenInPlace(folder, name, how, file);
  }
  int OpenPathInPlace(OutputFolder output, const std::string& path, InPlaceOpening how,
                      FileHandle& file) override {
    return inner_.OpenPathInPlace(output, path, how, file);
  }
  int OpenToRead(OutputFolder output, const std::string& path, FileHandle& file) override {
    return inner_.OpenToRead(output, path, file);
  }
  int Read(FileHandle file, char* bytes, std::size_t count, std::size_t& read) override {
    return inner_.Read(file, bytes, count, read);
  }
  int Status(FileHandle file, FileStatus& status) override { return inner_.Status(file, status); }
  int ChangeOwner(FileHandle file, std::uint32_t owner, std::uint32_t group) override {
    return inner_.ChangeOwner(file, owner, group);
  }
  int ChangePermissions(FileHandle file, std::uint32_t permissions) override {
    return inner_.ChangePermissions(file, permissions);
  }
  int KeepAttributes(FileHandle folder, const std::string& name, FileHandle file) override {
    return inner_.KeepAttributes(folder, name, file);
  }
  // The inner call sets `written`; an override that returns 0 without forwarding has to set it
  // itself.
  int Write(FileHandle file, std::string_view bytes, std::size_t& written) override {
    return inner_.Write(file, bytes, written);
  }
  int Truncate(FileHandle file, std::uint64_t length) override { return inner_.Truncate(file, length); }
  int Reserve(FileHandle file, std::uint64_t length) override { return inner_.Reserve(file, length); }
  int TryLock(FileHandle folder, const std::string& name, FileHandle& lock) override {
    return inner_.TryLock(folder, name, lock);
  }
  int Sync(FileHandle file) override { return inner_.Sync(file); }
  // An override that fails without forwarding leaves the handle open in the inner file system.
  int Close(FileHandle file) override { return inner_.Close(file); }
  int Rename(FileHandle folder, const std::string& from, const std::string& to) override {
    return inner_.Rename(folder, from, to);
  }
  int Remove(FileHandle folder, const std::string& name) override { return inner_.Remove(folder, name); }
  int SyncFolder(FileHandle folder) override { return inner_.SyncFolder(folder); }
  std::chrono::milliseconds InUseWait() override { return inner_.InUseWait(); }
  std::uint32_t UserId() override { return inner_.UserId(); }
  // Forward once per request: an inner source may advance with each call, as MemoryFileSystem's
  // counter does, so an extra call would change the values that follow.
  std::uint64_t NameNoise() override { return inner_.NameNoise(); }

 private:
  FileSystem& inner_;
};

}  // namespace orbwrite
