#include "files/output_file.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <utility>

#include "base/ending_signals.h"
#include "base/fatal_error.h"
#include "files/output_target.h"

namespace orbwrite {

namespace {

// The new bytes, piece by piece: 0, or the refusal, with `done` the bytes written
// before it.
int WriteEvery(FileSystem& files, FileHandle file, const NewBytes& made, std::uint64_t& done) {
  done = 0;
  for (std::string_view piece : {made.before, std::string_view(made.bytes), made.after}) {
    while (!piece.empty()) {
      std::size_t written = 0;
      if (const int error = files.Write(file, piece, written)) return error;
      piece.remove_prefix(written);
      done += written;
    }
  }
  return 0;
}

void WriteAll(FileSystem& files, FileHandle file, const NewBytes& made) {
  std::uint64_t done = 0;
  if (const int error = WriteEvery(files, file, made, done)) RaiseFileError(error, FileStage::kWrite);
}

void CloseChecked(FileSystem& files, OpenedFile& file) {
  if (const int error = files.Close(file.Release())) RaiseFileError(error, FileStage::kWrite);
}

// Writes over the file from its first byte and only then cuts it after the last, so
// that a refusal of the first write leaves it as it was. A regular file first gets
// the space of its new length, so that a full disk or a size limit is met before any
// byte changes (a first write refused after that, as one locked by another program
// is, cuts it back to its old length), and ending signals wait until it is written
// and cut: between the first write and the cut it holds part old, part new. A device
// or a FIFO is only written (a signal may end a write that blocks).
void WriteInPlace(FileSystem& files, OpenedFile file, const FileStatus& old, const NewBytes& contents) {
  if (old.kind != FileKind::kRegular) {
    WriteAll(files, file.get(), contents);
    CloseChecked(files, file);
    return;
  }
  const HeldEndingSignals held;
  if (const int error = files.Reserve(file.get(), contents.size())) RaiseFileError(error, FileStage::kWrite);
  std::uint64_t done = 0;
  if (const int error = WriteEvery(files, file.get(), contents, done)) {
    if (done != 0) RaiseFileError(error, FileStage::kWrite);
    files.Truncate(file.get(), old.size);
    RaiseFileError(error, error == kInUseError ? FileStage::kOpen : FileStage::kWrite);
  }
  if (const int error = files.Truncate(file.get(), contents.size())) RaiseFileError(error, FileStage::kWrite);
  CloseChecked(files, file);
}

// The same for a file whose kind is not known yet.
void WriteInPlace(FileSystem& files, OpenedFile file, const NewBytes& contents) {
  FileStatus status;
  if (const int error = files.Status(file.get(), status)) RaiseFileError(error, FileStage::kOpen);
  WriteInPlace(files, std::move(file), status, contents);
}

// How long a write waits between tries of a lock that another run holds.
constexpr std::chrono::milliseconds kLockRetry{100};

// The lock of the target's name, once no other run holds it: tried, then tried again
// every kLockRetry with `whileWaiting` told the time waited. Never taken with ending
// signals held, so that a signal ends the wait. Not open where the file system keeps
// no locks.
OpenedFile AwaitLock(FileSystem& files, const OutputTarget& target, const WhileWaiting& whileWaiting) {
  const auto start = std::chrono::steady_clock::now();
  for (;;) {
    FileHandle lock = kNoHandle;
    const int error = files.TryLock(target.folder.get(), target.name, lock);
    if (error == 0) return OpenedFile(files, lock);
    if (error != EWOULDBLOCK) RaiseFileError(error, FileStage::kOpen);
    if (whileWaiting) {
      whileWaiting(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start),
                   WaitingFor::kAnotherRunsLock);
    }
    std::this_thread::sleep_for(kLockRetry);
  }
}

// The tries of calls that another program's hold on the file refuses (kInUseError):
// each such call is tried again every kLockRetry, `whileWaiting` told the time waited,
// until it is not refused so or until the file system's InUseWait has passed since the
// first such refusal of the write. One wait for all the write's calls, so that the
// steps do not each wait it out.
class InUseTries {
 public:
  InUseTries(FileSystem& files, const WhileWaiting& whileWaiting) : files_(files), whileWaiting_(whileWaiting) {}

  int Tried(const std::function<int()>& call) {
    for (;;) {
      const int error = call();
      if (error != kInUseError) return error;
      const auto now = std::chrono::steady_clock::now();
      if (!started_) {
        start_ = now;
        started_ = true;
      }
      const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(now - start_);
      if (waited >= files_.InUseWait()) return error;
      if (whileWaiting_) whileWaiting_(waited, WaitingFor::kAnotherProgram);
      std::this_thread::sleep_for(kLockRetry);
    }
  }

 private:
  FileSystem& files_;
  const WhileWaiting& whileWaiting_;
  std::chrono::steady_clock::time_point start_{};
  bool started_ = false;
};

// Six letters or digits, different on each call.
std::string RandomSuffix(FileSystem& files) {
  constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::uint64_t noise = files.NameNoise();
  std::string suffix;
  for (int i = 0; i < 6; ++i, noise /= kAlphabet.size()) {
    suffix.push_back(kAlphabet[static_cast<std::size_t>(noise % kAlphabet.size())]);
  }
  return suffix;
}

// The new file written beside the target: removed on every way out until it has
// been renamed over the target.
class TemporaryFile {
 public:
  TemporaryFile(FileSystem& files, FileHandle folder, std::string name, FileHandle handle)
      : file(files, handle), files_(files), folder_(folder), name_(std::move(name)) {}
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() {
    if (!renamed_) files_.Remove(folder_, name_);
  }

  // 0, or the rename's refusal (the file then stays to be removed).
  int RenameOver(const std::string& target) {
    const int error = files_.Rename(folder_, name_, target);
    renamed_ = error == 0;
    return error;
  }

  OpenedFile file;

 private:
  FileSystem& files_;
  FileHandle folder_;
  std::string name_;
  bool renamed_ = false;
};

// Creates ".<name>.XXXXXX" beside the target, the name cut to fit the longest file
// name. 0, or the error number when the folder refuses.
int CreateBeside(FileSystem& files, const OutputTarget& target, std::uint32_t permissions,
                 std::string& temporaryName, FileHandle& created) {
  const std::size_t kept = std::min<std::size_t>(target.name.size(), kLongestFileName - 8);
  int error = EEXIST;
  for (int attempt = 0; attempt < 100 && error == EEXIST; ++attempt) {
    temporaryName.assign(1, '.');
    temporaryName.append(target.name, 0, kept);
    temporaryName += '.';
    temporaryName += RandomSuffix(files);
    error = files.CreateNew(target.folder.get(), temporaryName, permissions, created);
  }
  return error;
}

// Gives the new file the old one's owner and permission bits, and what else the
// system keeps with it (Windows' attributes and access list). False when the owner
// cannot be kept: the file is then written in place rather than taken from its owner.
bool TakeOverAttributes(FileSystem& files, const OutputTarget& target, FileHandle file, const FileStatus& old) {
  FileStatus created;
  if (const int error = files.Status(file, created)) RaiseFileError(error, FileStage::kOpen);
  if ((created.owner != old.owner || created.group != old.group) &&
      files.ChangeOwner(file, old.owner, old.group) != 0) {
    return false;
  }
  if (const int error = files.ChangePermissions(file, old.permissions)) RaiseFileError(error, FileStage::kOpen);
  if (const int error = files.KeepAttributes(target.folder.get(), target.name, file)) {
    if (error == EPERM) return false;
    RaiseFileError(error, FileStage::kOpen);
  }
  return true;
}

// Writes the lines to a new file beside the target, syncs it, renames it over the
// target and syncs the folder. False, with nothing left behind, when the folder lets
// no file be created, the old file's owner cannot be kept, or another program keeps
// the rename out to the end of the in-use tries: the caller writes in place. Any
// other refusal ends the run with the temporary file removed.
bool WriteBeside(FileSystem& files, const OutputTarget& target, const FileStatus* old,
                 const NewBytes& contents, InUseTries& inUse) {
  {
    // From before the temporary file exists until it is renamed or removed, so that
    // no signal can leave it behind.
    const HeldEndingSignals held;
    std::string temporaryName;
    FileHandle created = kNoHandle;
    // A new file gets 0666 less the umask; a copy starts private and then takes the
    // old file's bits.
    if (const int error = CreateBeside(files, target, old ? 0600 : 0666, temporaryName, created)) {
      if (error == EACCES || error == EROFS) return false;
      RaiseFileError(error, FileStage::kOpen);
    }
    TemporaryFile temporary(files, target.folder.get(), temporaryName, created);
    if (old && !TakeOverAttributes(files, target, temporary.file.get(), *old)) return false;

    WriteAll(files, temporary.file.get(), contents);
    if (const int error = files.Sync(temporary.file.get())) RaiseFileError(error, FileStage::kWrite);
    CloseChecked(files, temporary.file);
    if (const int error = inUse.Tried([&] { return temporary.RenameOver(target.name); })) {
      if (error == kInUseError) return false;
      RaiseFileError(error, FileStage::kOpen);
    }
  }

  // The rename reaches the medium with the folder. A refusal comes with the new lines
  // in place already, and is reported all the same: they may not survive a crash.
  if (const int error = files.SyncFolder(target.folder.get())) RaiseFileError(error, FileStage::kWrite);
  return true;
}

// How a write goes about the file, decided by looking only.
enum class WriteWay {
  kOwnStream,      // the program's own standard output or error: written to that stream
  kAsItIs,         // a device, a FIFO, a terminal, a name only a folder or the system
                   // answers to: opened (or created) and written in place
  kNewFile,        // no file of that name: created beside and renamed, or in place
  kExistingFile,   // a regular file: replaced by a copy beside it, or written in place
};

struct WritePlan {
  OutputTarget target;
  WriteWay way = WriteWay::kNewFile;
  OpenedFile ownStream;   // with kOwnStream, a handle of that stream
};

// The plan of writing to `name`: the name's rule, the links followed, the program's
// own streams recognised, and a folder refused as opening it to write refuses it.
WritePlan PlanWrite(FileSystem& files, OutputFolder folder, std::string_view name) {
  if (IsBadFileName(name)) RaiseFatalError("Bad file name");
  WritePlan plan;
  plan.target = ResolveOutputTarget(files, folder, name);
  const OutputTarget& target = plan.target;

  // The program's own standard output or error (/dev/stdout, or the file it goes to):
  // the bytes go to that stream, after what the run has shown there.
  FileHandle ownStream = kNoHandle;
  if (target.exists && files.OpenOwnStream(target.status, ownStream) == 0) {
    plan.ownStream = OpenedFile(files, ownStream);
    plan.way = WriteWay::kOwnStream;
    return plan;
  }

  // The program's own standard input (/dev/stdin, or the answers file by its name):
  // writing it would destroy the answers it is reading.
  if (target.exists && files.IsOwnInput(target.status)) {
    throw ExplainedFileError{{FileErrorMessage(EACCES, FileStage::kOpen)}, "that is the program's own input"};
  }

  bool folderReached = target.exists && target.status.kind == FileKind::kFolder;
  if (!target.folder.IsOpen() && !target.exists) {
    // A name that only a folder can answer to ("x/", ".").
    FileStatus reached;
    folderReached = files.StatusFollowing(folder, target.path, reached) == 0 && reached.kind == FileKind::kFolder;
  }
  if (folderReached) RaiseFileError(EISDIR, FileStage::kOpen);

  if (!target.folder.IsOpen() || (target.exists && target.status.kind != FileKind::kRegular)) {
    plan.way = WriteWay::kAsItIs;
  } else {
    plan.way = target.exists ? WriteWay::kExistingFile : WriteWay::kNewFile;
  }
  return plan;
}

// Whether the name still leads to the file the plan found (by device and inode), or
// still to none, once its lock is held.
bool StillAsPlanned(FileSystem& files, const OutputTarget& target) {
  FileStatus now;
  const int error = files.StatusAt(target.folder.get(), target.name, now);
  if (error == ENOENT) return !target.exists;
  if (error) RaiseFileError(error, FileStage::kOpen);
  return target.exists && now.device == target.status.device && now.inode == target.status.inode;
}

// What the new contents are told of a file that the plan does not read.
OldFile OldFileUnread(const WritePlan& plan) {
  return {plan.target.exists ? OldFileState::kNotRead : OldFileState::kNone, {}};
}

// The existing regular file's bytes into `bytes` when the new contents ask for them.
// A file longer than the most that is read is refused in `tooLong`, named `name`.
OldFile ReadOldFile(FileSystem& files, OutputFolder folder, const WritePlan& plan, const NewContents& contents,
                    std::string_view name, std::string& bytes, MaybeRefusal& tooLong, InUseTries& inUse) {
  if (plan.way != WriteWay::kExistingFile) return OldFileUnread(plan);
  if (!contents.readsOldFile) return {OldFileState::kNotRead, {}};
  const OutputFolder holder{plan.target.folder.get(), folder.confined};
  if (const int error = inUse.Tried([&] { return ReadWholeFile(files, holder, plan.target.name, bytes); })) {
    if (error != kMoreThanMostBytesRead) RaiseFileError(error, FileStage::kOpen);
    tooLong = Refusal{ReadRefusalMessage(name, error), kExitFatal};
  }
  return {OldFileState::kRead, bytes};
}

// The existing regular file judged from its pieces by a fresh judge of the new
// contents; refused as ReadOldFile refuses it when it is longer than a read takes.
MaybeRefusal JudgeOldFile(FileSystem& files, OutputFolder folder, const WritePlan& plan,
                          const NewContents& contents, std::string_view name, InUseTries& inUse) {
  OldFileJudge judge;
  const OutputFolder holder{plan.target.folder.get(), folder.confined};
  // Read to its end even once the judge has seen enough, so that a file longer than a
  // read takes is refused for its length whatever it holds, as the write refuses it.
  // A read that another program keeps out is begun again with a fresh judge.
  bool judging = true;
  const auto take = [&](std::string_view piece) {
    if (judging) judging = judge.take(piece);
    return true;
  };
  const auto read = [&] {
    judge = contents.judge();
    judging = true;
    return ReadFileInPieces(files, holder, plan.target.name, take);
  };
  if (const int error = inUse.Tried(read)) {
    if (error != kMoreThanMostBytesRead) RaiseFileError(error, FileStage::kOpen);
    return Refusal{ReadRefusalMessage(name, error), kExitFatal};
  }
  return judge.end();
}

}  // namespace

std::string WholeBytes(const NewBytes& made) {
  std::string whole;
  whole.reserve(made.size());
  whole.append(made.before).append(made.bytes).append(made.after);
  return whole;
}

FileWrite WriteOutputFile(FileSystem& files, OutputFolder folder, std::string_view name,
                          const NewContents& contents, const WhileWaiting& whileWaiting) {
  WritePlan plan;
  OpenedFile lock;       // the name's, from before the old file is read to the end
  bool locked = false;   // (not open where the file system keeps no locks)
  for (;;) {
    plan = PlanWrite(files, folder, name);
    if (!contents.readsOldFile || (plan.way != WriteWay::kNewFile && plan.way != WriteWay::kExistingFile)) break;
    lock = AwaitLock(files, plan.target, whileWaiting);
    locked = true;
    if (StillAsPlanned(files, plan.target)) break;
    lock = OpenedFile();   // another run replaced the file meanwhile: found anew
    locked = false;
  }
  const OutputTarget& target = plan.target;
  FileWrite result;
  InUseTries inUse(files, whileWaiting);
  auto lockForWritingInPlace = [&] {
    if (!locked) lock = AwaitLock(files, target, whileWaiting);
    locked = true;
  };

  // 0 with `opened` open, or the refusal.
  auto tryOpenInPlace = [&](InPlaceOpening how, OpenedFile& opened) {
    FileHandle handle = kNoHandle;
    const int error = target.folder.IsOpen() ? files.OpenInPlace(target.folder.get(), target.name, how, handle)
                                             : files.OpenPathInPlace(folder, target.path, how, handle);
    if (error == 0) opened = OpenedFile(files, handle);
    return error;
  };
  auto openInPlace = [&](InPlaceOpening how) {
    OpenedFile opened;
    if (const int error = inUse.Tried([&] { return tryOpenInPlace(how, opened); })) {
      RaiseFileError(error, FileStage::kOpen);
    }
    return opened;
  };

  switch (plan.way) {
    case WriteWay::kOwnStream: {
      NewBytes made = contents.make(OldFileUnread(plan));
      if (made.refusal) return {result.written, std::move(made.refusal)};
      WriteAll(files, plan.ownStream.get(), made);
      CloseChecked(files, plan.ownStream);
      result.written = FileWritten::kNotAFile;
      return result;
    }
    case WriteWay::kAsItIs: {
      NewBytes made = contents.make(OldFileUnread(plan));
      if (made.refusal) return {result.written, std::move(made.refusal)};
      WriteInPlace(files, openInPlace(InPlaceOpening::kCreateWhenMissing), made);
      if (!target.exists) {
        result.written = FileWritten::kCreated;
      } else {
        result.written = target.status.kind == FileKind::kRegular ? FileWritten::kReplaced : FileWritten::kNotAFile;
      }
      return result;
    }
    case WriteWay::kNewFile: {
      NewBytes made = contents.make(OldFileUnread(plan));
      if (made.refusal) return {result.written, std::move(made.refusal)};
      if (!WriteBeside(files, target, nullptr, made, inUse)) {
        lockForWritingInPlace();
        WriteInPlace(files, openInPlace(InPlaceOpening::kCreateWhenMissing), made);
      }
      result.written = FileWritten::kCreated;
      return result;
    }
    case WriteWay::kExistingFile:
      break;
  }

  // An existing regular file is opened first, without emptying it, so that one that
  // cannot be written is refused before anything is created, and is held for writing
  // in place. One that another program holds so that it cannot be written (open
  // without sharing its writing) may still be replaced, should that program share its
  // deletion: the write goes on without a handle for writing in place.
  OpenedFile existing;
  if (const int error = inUse.Tried([&] { return tryOpenInPlace(InPlaceOpening::kKeepContents, existing); })) {
    if (error != kInUseError) RaiseFileError(error, FileStage::kOpen);
  }
  std::string oldBytes;
  MaybeRefusal tooLong;
  const OldFile old = ReadOldFile(files, folder, plan, contents, name, oldBytes, tooLong, inUse);
  if (tooLong) return {result.written, std::move(tooLong)};
  NewBytes made = contents.make(old);
  if (made.refusal) return {result.written, std::move(made.refusal)};
  FileStatus status = target.status;
  if (existing.IsOpen()) {
    if (const int error = files.Status(existing.get(), status)) RaiseFileError(error, FileStage::kOpen);
  }
  if (status.linkCount != 1 || !WriteBeside(files, target, &status, made, inUse)) {
    if (!existing.IsOpen()) RaiseFileError(kInUseError, FileStage::kOpen);
    lockForWritingInPlace();
    WriteInPlace(files, std::move(existing), status, made);
  }
  result.written = FileWritten::kReplaced;
  return result;
}

// The write's plan, and the new contents asked about what it found; nothing created,
// opened for writing or changed.
MaybeRefusal CheckOutputFile(FileSystem& files, OutputFolder folder, std::string_view name,
                             const NewContents& contents, const WhileWaiting& whileWaiting) {
  try {
    const WritePlan plan = PlanWrite(files, folder, name);
    InUseTries inUse(files, whileWaiting);
    std::string oldBytes;
    // The old file read and judged: refused when it is longer than a read takes, or
    // by the new contents.
    auto judged = [&]() -> MaybeRefusal {
      if (contents.judge && contents.readsOldFile && plan.way == WriteWay::kExistingFile) {
        return JudgeOldFile(files, folder, plan, contents, name, inUse);
      }
      MaybeRefusal tooLong;
      const OldFile old = ReadOldFile(files, folder, plan, contents, name, oldBytes, tooLong, inUse);
      if (tooLong) return tooLong;
      return contents.make(old).refusal;
    };
    MaybeRefusal refusal = judged();
    // Read without the lock, a file that another run is writing in place may be caught
    // half written: what it holds is refused only once it is read again under the
    // lock, which is let go at once.
    if (refusal && plan.way == WriteWay::kExistingFile && contents.readsOldFile) {
      const OpenedFile lock = AwaitLock(files, plan.target, whileWaiting);
      refusal = judged();
    }
    return refusal;
  } catch (const ExplainedFileError& error) {
    return Refusal{std::string(name) + ": " + error.reason, kExitFatal};
  } catch (const FatalError& error) {
    return Refusal{std::string(name) + ": " + error.message, kExitFatal};
  }
}

}  // namespace orbwrite
