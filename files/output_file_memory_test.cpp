// The writer on a file system in memory: what it does whatever the platform, with
// chosen calls refused and the owners the double reports.

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/fatal_error.h"
#include "files/output_file.h"
#include "testing/failing_file_system.h"
#include "testing/forwarding_file_system.h"
#include "testing/memory_file_system.h"
#include "testing/writer_contents.h"

namespace orbwrite {
namespace {

using testing::Call;
using testing::FailingFileSystem;
using testing::MemoryFileSystem;
using testing::AddedToOld;
using testing::kNewLines;
using testing::kOldLines;

// The new contents of most tests: kNewLines whatever the old file.
NewContents NewLines() { return testing::FixedContents(); }

// The write of kNewLines to `name`: "(written)", or the fatal message.
std::string RefusalOf(FileSystem& files, OutputFolder folder, const std::string& name) {
  try {
    WriteOutputFile(files, folder, name, NewLines());
  } catch (const FatalError& error) {
    return error.message;
  }
  return "(written)";
}
// The same through a fresh copy of the refusing double, which counts its calls anew.
std::string RefusalOf(FailingFileSystem files, OutputFolder folder, const std::string& name) {
  return RefusalOf(static_cast<FileSystem&>(files), folder, name);
}

TEST(OutputFileMemoryTest, WritesTheThreeLinesWithCrLfInTheGivenFolder) {
  MemoryFileSystem files;
  EXPECT_EQ(RefusalOf(files, files.Working(), "set.tle"), "(written)");
  EXPECT_EQ(files.ReadFile("set.tle"), kNewLines);
  EXPECT_EQ(files.Names().size(), 1u) << "no temporary file is left";
}

// Each call of the replacement refused in turn: until the rename the old file stays
// byte for byte, with its permission bits, and no temporary file is left beside it;
// a new file is not created. The writes take two bytes at a time, five in all.
TEST(OutputFileMemoryTest, ARefusedStepKeepsTheOldFileAndLeavesNoTemporaryFile) {
  struct Case {
    Call refused;
    int nth;
    int error;
    const char* message;
    bool renamed;          // the new lines replaced the old ones before the refusal
    bool madeForNewFile;   // the call is made when there is no old file too
  };
  const Case cases[] = {
      {Call::kStatus, 1, EIO, "Device I/O error", false, false},   // of the old file
      {Call::kCreate, 1, ENOSPC, "Too many files", false, true},
      {Call::kStatus, 2, EIO, "Device I/O error", false, false},   // of the copy
      {Call::kChangePermissions, 1, EPERM, "Permission denied", false, false},
      {Call::kKeepAttributes, 1, EIO, "Device I/O error", false, false},
      {Call::kWrite, 1, ENOSPC, "Disk full", false, true},
#ifdef EDQUOT
      {Call::kWrite, 2, EDQUOT, "Disk full", false, true},
#endif
      {Call::kWrite, 3, EFBIG, "Disk full", false, true},
      {Call::kWrite, 5, EIO, "Device I/O error", false, true},
      {Call::kSync, 1, EIO, "Device I/O error", false, true},
      {Call::kClose, 1, EIO, "Device I/O error", false, true},
      {Call::kRename, 1, EIO, "Device I/O error", false, true},
      {Call::kSyncFolder, 1, EIO, "Device I/O error", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << static_cast<int>(c.refused) << " #" << c.nth);
    MemoryFileSystem memory;
    const OutputFolder folder = memory.Working();
    FailingFileSystem files(memory, c.refused, c.nth, c.error);
    files.writeChunk = 2;
    memory.PutFile("old.tle", kOldLines);
    memory.SetPermissions("old.tle", 0640);
    EXPECT_EQ(RefusalOf(files, folder, "old.tle"), c.message);
    EXPECT_EQ(memory.ReadFile("old.tle"), c.renamed ? kNewLines : kOldLines);
    EXPECT_EQ(memory.StatusOf("old.tle").permissions, 0640u);
    EXPECT_EQ(memory.Names().size(), 1u);

    if (!c.madeForNewFile) continue;
    EXPECT_EQ(RefusalOf(files, folder, "new.tle"), c.message);
    EXPECT_EQ(memory.Exists("new.tle"), c.renamed);
    EXPECT_EQ(memory.Names().size(), c.renamed ? 2u : 1u);
  }

  // Short writes are carried on until every byte is written.
  MemoryFileSystem memory;
  memory.PutFile("old.tle", kOldLines);
  FailingFileSystem shortWrites(memory);
  shortWrites.writeChunk = 1;
  EXPECT_EQ(RefusalOf(shortWrites, memory.Working(), "old.tle"), "(written)");
  EXPECT_EQ(memory.ReadFile("old.tle"), kNewLines);
}

// A file that another program has in use is tried again until the file system's wait
// has passed, with the wait told as another program's; a replacement still kept out is
// written in place (the file keeps its inode), a file that cannot be opened for writing
// may still be replaced, and a file that neither way lets in, or that cannot be read
// for the sets it holds, is left whole and named as in use. So is one whose first
// write in place is refused: cut back to its old length after the reservation. The
// copy given what the system keeps with the old file, and refused that as another
// owner's, is written in place too.
TEST(OutputFileMemoryTest, AFileInUseIsTriedAgainThenWrittenInPlaceOrNamed) {
  constexpr int kForever = 1000;
  constexpr std::chrono::milliseconds kLong{60000};
  const std::string added = std::string(kOldLines) + std::string(kNewLines);
  struct Case {
    const char* what;
    std::map<Call, int> inUseAt;
    std::chrono::milliseconds wait;
    bool reads;              // new contents that read the old file
    Call refused;            // with kInUseError, once
    int nth;
    const char* outcome;     // "renamed", "in place", or the fatal message and reason
  };
  const Case cases[] = {
      {"rename kept out for a moment", {{Call::kRename, 2}}, kLong, false, Call::kNone, 0, "renamed"},
      {"rename kept out to the end", {{Call::kRename, kForever}}, {}, false, Call::kNone, 0, "in place"},
      {"held without its writing shared", {{Call::kOpenInPlace, kForever}}, {}, true, Call::kNone, 0, "renamed"},
      {"held with nothing shared", {{Call::kOpenInPlace, kForever}, {Call::kRename, kForever}}, {}, false,
       Call::kNone, 0, "Permission denied / in use by another program"},
      {"read kept out for a moment", {{Call::kRead, 2}}, kLong, true, Call::kNone, 0, "renamed"},
      {"read kept out to the end", {{Call::kRead, kForever}}, {}, true, Call::kNone, 0,
       "Permission denied / in use by another program"},
      {"write in place locked", {{Call::kRename, kForever}}, {}, false, Call::kWrite, 2,
       "Permission denied / in use by another program"},
      {"attributes another owner's", {}, {}, false, Call::kKeepAttributes, 1, "in place"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryFileSystem memory;
    memory.PutFile("old.tle", kOldLines);
    const std::uint64_t inode = memory.StatusOf("old.tle").inode;
    FailingFileSystem files(memory, c.refused, c.nth, c.refused == Call::kKeepAttributes ? EPERM : kInUseError);
    files.inUseAt = c.inUseAt;
    files.inUseWait = c.wait;
    std::vector<WaitingFor> told;
    std::string outcome;
    try {
      WriteOutputFile(files, memory.Working(), "old.tle", c.reads ? AddedToOld() : NewLines(),
                      [&](std::chrono::milliseconds, WaitingFor cause) { told.push_back(cause); });
      outcome = memory.StatusOf("old.tle").inode == inode ? "in place" : "renamed";
    } catch (const ExplainedFileError& error) {
      outcome = std::string(error.message) + " / " + error.reason;
    }
    EXPECT_EQ(outcome, c.outcome);
    const bool written = outcome == "renamed" || outcome == "in place";
    EXPECT_EQ(memory.ReadFile("old.tle"), !written ? kOldLines : c.reads ? added : kNewLines);
    EXPECT_EQ(memory.Names(), std::vector<std::string>{"old.tle"}) << "no temporary file";
    for (const WaitingFor cause : told) EXPECT_EQ(cause, WaitingFor::kAnotherProgram);
    EXPECT_EQ(told.empty(), c.wait == std::chrono::milliseconds(0)) << "told while it waits, and only then";
  }
}

// New contents that read the old file get its bytes; a refusal while it is read, or
// of any step after, leaves it as it was, and so does a refusal of the new contents.
TEST(OutputFileMemoryTest, ReadingTheOldFileKeepsItAfterAnyFailure) {
  const struct {
    Call refused;
    const char* outcome;
  } cases[] = {
      {Call::kRead, "Device I/O error"},
      {Call::kWrite, "Device I/O error"},
      {Call::kRename, "Device I/O error"},
      {Call::kNone, "(written)"},
  };
  for (const auto& c : cases) {
    MemoryFileSystem memory;
    FailingFileSystem files(memory, c.refused);
    memory.PutFile("old.tle", kOldLines);
    std::string outcome = "(written)";
    try {
      EXPECT_FALSE(WriteOutputFile(files, memory.Working(), "old.tle", AddedToOld()).refusal);
    } catch (const FatalError& error) {
      outcome = error.message;
    }
    EXPECT_EQ(outcome, c.outcome);
    EXPECT_EQ(memory.ReadFile("old.tle"), c.refused == Call::kNone ? std::string(kOldLines) + std::string(kNewLines)
                                                                   : std::string(kOldLines));
    EXPECT_EQ(memory.Names().size(), 1u);
  }

  // Refused by the new contents: the file is not touched, and no other is made.
  MemoryFileSystem memory;
  memory.PutFile("notes.txt", "not a set\n");
  const FileWrite written = WriteOutputFile(memory, memory.Working(), "notes.txt", AddedToOld());
  ASSERT_TRUE(written.refusal);
  EXPECT_EQ(written.refusal->message, "holds no old lines");
  EXPECT_EQ(memory.ReadFile("notes.txt"), "not a set\n");
  EXPECT_EQ(memory.Names().size(), 1u);
}

// In a sticky folder that everyone may write, a link or an existing file that is
// neither the user's nor the folder owner's is refused and nothing is written; a
// folder that lacks either mark follows and replaces as usual. The owners are
// reported by the double, so the rule is the program's own whatever the system's
// settings; the folder is the user's.
TEST(OutputFileMemoryTest, ASharedFolderRefusesWhatAnotherUserPutThere) {
  MemoryFileSystem memory;
  const OutputFolder folder = memory.Working();
  const std::uint32_t user = memory.user;
  const std::uint32_t other = user + 1;
  struct Case {
    std::uint32_t folderMode;
    const char* name;       // "link" to private.tle, "dangling" to made.tle, or "theirs.tle"
    std::uint32_t owner;    // of that name
    std::uint32_t runAs;
    bool refused;
  };
  const Case cases[] = {
      {01777, "link", other, user, true},
      {01777, "dangling", other, user, true},
      {01777, "theirs.tle", other, user, true},
      {01777, "link", other, other, false},   // the user's own
      {01777, "link", user, other, false},    // the folder owner's
      {01777, "theirs.tle", user, other, false},
      {00777, "link", other, user, false},    // not sticky
      {01775, "link", other, user, false},    // not writable by all
      {00777, "theirs.tle", other, user, false},
  };
  memory.PutLink("link", "private.tle");
  memory.PutLink("dangling", "made.tle");
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.name << " in " << std::oct << c.folderMode << std::dec
                                      << ", owner " << c.owner << ", run as " << c.runAs);
    memory.PutFile("private.tle", kOldLines);
    memory.PutFile("theirs.tle", kOldLines);
    if (memory.Exists("made.tle")) memory.Erase("made.tle");
    memory.SetPermissions(".", c.folderMode);
    FailingFileSystem files(memory);
    files.ownerOf[c.name] = c.owner;
    files.userId = c.runAs;
    EXPECT_EQ(RefusalOf(files, folder, c.name), c.refused ? "Path/File access error" : "(written)");
    memory.SetPermissions(".", 0700);
    const std::string written = c.name == std::string_view("link")       ? "private.tle"
                                : c.name == std::string_view("dangling") ? "made.tle"
                                                                         : c.name;
    if (c.refused && written == "made.tle") {
      EXPECT_FALSE(memory.Exists(written));
    } else {
      EXPECT_EQ(memory.ReadFile(written), c.refused ? kOldLines : kNewLines);
    }
    EXPECT_EQ(memory.Names().size(), 4u + memory.Exists("made.tle")) << "no temporary file";
  }
}


// Written in place (the file has a second name), a file that is to grow gets its space
// before any byte changes: a full disk, a quota or a file-size limit met there leaves
// every old byte, and no other file.
TEST(OutputFileMemoryTest, AFileThatCannotGrowInPlaceKeepsItsOldBytes) {
  for (const int error : {ENOSPC, EFBIG,
#ifdef EDQUOT
                          EDQUOT
#endif
       }) {
    SCOPED_TRACE(error);
    MemoryFileSystem memory;
    memory.PutFile("old.tle", kOldLines);
    memory.PutHardLink("old.tle", "other-name.tle");
    FailingFileSystem full(memory, Call::kReserve, 1, error);
    std::string outcome = "(written)";
    try {
      WriteOutputFile(full, memory.Working(), "old.tle", AddedToOld());
    } catch (const FatalError& fatal) {
      outcome = fatal.message;
    }
    EXPECT_EQ(outcome, "Disk full");
    EXPECT_EQ(memory.ReadFile("old.tle"), kOldLines);
    EXPECT_EQ(memory.Names().size(), 2u);
  }
}

// Another run that holds the lock when the write wants it, and replaces the file (or
// makes it) before it lets go, as a run that renames its copy over the name does.
class AnotherRunFirst final : public ForwardingFileSystem {
 public:
  explicit AnotherRunFirst(MemoryFileSystem& memory) : ForwardingFileSystem(memory), memory_(memory) {}
  int TryLock(FileHandle folder, const std::string& name, FileHandle& lock) override {
    if (done_) return ForwardingFileSystem::TryLock(folder, name, lock);
    done_ = true;
    memory_.PutFile("copy-of-the-other-run", "OLD of the other run\r\n");
    if (const int error = Rename(folder, "copy-of-the-other-run", name)) return error;
    return EWOULDBLOCK;
  }

 private:
  MemoryFileSystem& memory_;
  bool done_ = false;
};

// The lock is taken before the old file is read: what another run wrote while it held
// the lock is read and kept, whether the file was there before or not, and the time
// waited is told meanwhile. A wait given up writes nothing.
TEST(OutputFileMemoryTest, AWriteThatReadsTheOldFileReadsItUnderTheLock) {
  for (const bool fileBefore : {true, false}) {
    SCOPED_TRACE(fileBefore ? "file replaced meanwhile" : "file made meanwhile");
    MemoryFileSystem memory;
    if (fileBefore) memory.PutFile("set.tle", kOldLines);
    AnotherRunFirst files(memory);
    std::vector<std::chrono::milliseconds> waited;
    const FileWrite written = WriteOutputFile(files, memory.Working(), "set.tle", AddedToOld(),
                                              [&](std::chrono::milliseconds time, WaitingFor) { waited.push_back(time); });
    EXPECT_FALSE(written.refusal);
    EXPECT_EQ(written.written, FileWritten::kReplaced);
    EXPECT_EQ(memory.ReadFile("set.tle"), "OLD of the other run\r\n" + std::string(kNewLines));
    EXPECT_EQ(waited.size(), 1u) << "told once, for the one try refused";

    MemoryFileSystem givenUp;
    if (fileBefore) givenUp.PutFile("set.tle", kOldLines);
    FailingFileSystem locked(givenUp);
    locked.locksHeldElsewhere = 3;
    struct GaveUp {};
    EXPECT_THROW(WriteOutputFile(locked, givenUp.Working(), "set.tle", AddedToOld(),
                                 [](std::chrono::milliseconds, WaitingFor) { throw GaveUp{}; }),
                 GaveUp);
    EXPECT_EQ(givenUp.Names(), fileBefore ? std::vector<std::string>{"set.tle"} : std::vector<std::string>{});
  }
}

// The program's own standard input (here the answers file, also through a link) is
// refused as a file name, by the write and by the check before the dialogue, with the
// reason beside the message; the answers stay as they were.
TEST(OutputFileMemoryTest, TheProgramsOwnInputIsRefused) {
  MemoryFileSystem memory;
  memory.PutFile("answers", kOldLines);
  memory.PutLink("link", "answers");
  memory.MakeOwnInput("answers");
  for (const char* name : {"answers", "link"}) {
    SCOPED_TRACE(name);
    for (const bool addsSet : {false, true}) {
      const NewContents contents = addsSet ? AddedToOld() : NewLines();
      std::string outcome = "(written)";
      try {
        WriteOutputFile(memory, memory.Working(), name, contents);
      } catch (const ExplainedFileError& error) {
        outcome = std::string(error.message) + " / " + error.reason;
      }
      EXPECT_EQ(outcome, "Path/File access error / that is the program's own input");
      const MaybeRefusal checked = CheckOutputFile(memory, memory.Working(), name, contents);
      ASSERT_TRUE(checked);
      EXPECT_EQ(checked->message, std::string(name) + ": that is the program's own input");
      EXPECT_EQ(checked->exitStatus, kExitFatal);
    }
  }
  EXPECT_EQ(memory.ReadFile("answers"), kOldLines);
  EXPECT_EQ(memory.Names(), (std::vector<std::string>{"answers", "link"}));
  // Any other file is written as before.
  EXPECT_EQ(RefusalOf(memory, memory.Working(), "set.tle"), "(written)");
}

}  // namespace
}  // namespace orbwrite
