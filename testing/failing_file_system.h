#pragma once

// Test support: a file system that refuses one chosen call, for the writer's tests.

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "files/file_system.h"
#include "testing/forwarding_file_system.h"

namespace orbwrite::testing {

// The calls a test can have refused.
enum class Call { kNone, kCreate, kStatus, kChangeOwner, kChangePermissions, kWrite, kTruncate,
                  kReserve, kLock, kSync, kClose, kRename, kSyncFolder, kRead, kOpenInPlace,
                  kKeepAttributes };

// The file system `inner` (the system's own unless named), refusing the `nth` call
// (from 1) of the kind `refused` with `error`. Its writes take at most `writeChunk`
// bytes at a time.
class FailingFileSystem final : public ForwardingFileSystem {
 public:
  explicit FailingFileSystem(Call refused = Call::kNone, int nth = 1, int error = EIO)
      : FailingFileSystem(SystemFileSystem(), refused, nth, error) {}
  explicit FailingFileSystem(FileSystem& inner, Call refused = Call::kNone, int nth = 1, int error = EIO)
      : ForwardingFileSystem(inner), refused_(refused), nth_(nth), error_(error) {}

  std::size_t writeChunk = std::string_view::npos;
  // The first file looked at with Status (the existing file) is reported as another
  // owner's, so that the copy must be given that owner.
  bool oldFileOfAnotherOwner = false;
  // A signal the process sends itself as the file is synced, and as the first write
  // begins.
  int signalAtSync = 0;
  int signalAtWrite = 0;
  // Another run holds every lock for the first `locksHeldElsewhere` tries.
  int locksHeldElsewhere = 0;
  // Another program has the file in use (kInUseError) for the first `inUseFor` calls
  // of each kind in `inUseAt`; the writer tries for `inUseWait`.
  std::map<Call, int> inUseAt;
  std::chrono::milliseconds inUseWait{0};
  // Owners reported for files looked at by name (StatusAt), and the user reported.
  std::map<std::string, std::uint32_t> ownerOf;
  std::optional<std::uint32_t> userId;

  int StatusAt(FileHandle folder, const std::string& name, FileStatus& status) override {
    const int error = ForwardingFileSystem::StatusAt(folder, name, status);
    if (const auto owner = ownerOf.find(name); owner != ownerOf.end()) status.owner = owner->second;
    return error;
  }
  int CreateNew(FileHandle folder, const std::string& name, std::uint32_t permissions, FileHandle& file) override {
    return Refuses(Call::kCreate) ? error_ : ForwardingFileSystem::CreateNew(folder, name, permissions, file);
  }
  int OpenInPlace(FileHandle folder, const std::string& name, InPlaceOpening how, FileHandle& file) override {
    if (InUse(Call::kOpenInPlace)) return kInUseError;
    return Refuses(Call::kOpenInPlace) ? error_ : ForwardingFileSystem::OpenInPlace(folder, name, how, file);
  }
  int Read(FileHandle file, char* bytes, std::size_t count, std::size_t& read) override {
    if (InUse(Call::kRead)) return kInUseError;
    return Refuses(Call::kRead) ? error_ : ForwardingFileSystem::Read(file, bytes, count, read);
  }
  int Status(FileHandle file, FileStatus& status) override {
    if (Refuses(Call::kStatus)) return error_;
    const int error = ForwardingFileSystem::Status(file, status);
    if (oldFileOfAnotherOwner && statusCalls_++ == 0) ++status.owner;
    return error;
  }
  int ChangeOwner(FileHandle file, std::uint32_t owner, std::uint32_t group) override {
    return Refuses(Call::kChangeOwner) ? error_ : ForwardingFileSystem::ChangeOwner(file, owner, group);
  }
  int ChangePermissions(FileHandle file, std::uint32_t permissions) override {
    return Refuses(Call::kChangePermissions) ? error_ : ForwardingFileSystem::ChangePermissions(file, permissions);
  }
  int KeepAttributes(FileHandle folder, const std::string& name, FileHandle file) override {
    keptFrom.push_back(name);
    return Refuses(Call::kKeepAttributes) ? error_ : ForwardingFileSystem::KeepAttributes(folder, name, file);
  }
  int Write(FileHandle file, std::string_view bytes, std::size_t& written) override {
    if (signalAtWrite != 0) std::raise(std::exchange(signalAtWrite, 0));
    if (InUse(Call::kWrite)) return kInUseError;
    return Refuses(Call::kWrite) ? error_ : ForwardingFileSystem::Write(file, bytes.substr(0, writeChunk), written);
  }
  int Truncate(FileHandle file, std::uint64_t length) override {
    return Refuses(Call::kTruncate) ? error_ : ForwardingFileSystem::Truncate(file, length);
  }
  // A refused reservation is one that the disk filled part of the way: the file
  // system has cut the file back to its old length.
  int Reserve(FileHandle file, std::uint64_t length) override {
    return Refuses(Call::kReserve) ? error_ : ForwardingFileSystem::Reserve(file, length);
  }
  int TryLock(FileHandle folder, const std::string& name, FileHandle& lock) override {
    if (Refuses(Call::kLock)) return error_;
    if (locksHeldElsewhere > 0) {
      --locksHeldElsewhere;
      return EWOULDBLOCK;
    }
    return ForwardingFileSystem::TryLock(folder, name, lock);
  }
  int Sync(FileHandle file) override {
    if (signalAtSync != 0) std::raise(signalAtSync);
    return Refuses(Call::kSync) ? error_ : ForwardingFileSystem::Sync(file);
  }
  // A refused close has closed the handle all the same, as on Linux.
  int Close(FileHandle file) override {
    const int error = ForwardingFileSystem::Close(file);
    return Refuses(Call::kClose) ? error_ : error;
  }
  int Rename(FileHandle folder, const std::string& from, const std::string& to) override {
    if (InUse(Call::kRename)) return kInUseError;
    return Refuses(Call::kRename) ? error_ : ForwardingFileSystem::Rename(folder, from, to);
  }
  int SyncFolder(FileHandle folder) override {
    return Refuses(Call::kSyncFolder) ? error_ : ForwardingFileSystem::SyncFolder(folder);
  }
  std::chrono::milliseconds InUseWait() override { return inUseWait; }
  std::uint32_t UserId() override { return userId.value_or(ForwardingFileSystem::UserId()); }

  // The names whose attributes were given to a new file (KeepAttributes), in turn.
  std::vector<std::string> keptFrom;

 private:
  bool Refuses(Call call) { return call == refused_ && ++seen_ == nth_; }
  bool InUse(Call call) {
    const auto found = inUseAt.find(call);
    if (found == inUseAt.end() || found->second == 0) return false;
    --found->second;
    return true;
  }

  Call refused_;
  int nth_;
  int error_;
  int seen_ = 0;
  int statusCalls_ = 0;
};

}  // namespace orbwrite::testing
