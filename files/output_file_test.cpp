#include "files/output_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "base/fatal_error.h"
#include "testing/failing_file_system.h"
#include "testing/scratch_folder.h"
#include "testing/writer_contents.h"

namespace orbwrite {
namespace {

using testing::Call;
using testing::FailingFileSystem;
using testing::ScratchFolder;
using testing::AddedToOld;
using testing::kNewLines;
using testing::kOldLines;

// The new contents of most tests: `bytes` whatever the old file.
NewContents Bytes(std::string_view bytes = kNewLines) { return testing::FixedContents(bytes); }

// A confined folder rests on openat2, which qemu-user does not emulate.
bool CanConfine() {
  open_how how{};
  how.flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
  how.resolve = RESOLVE_BENEATH;
  const long descriptor = ::syscall(SYS_openat2, AT_FDCWD, ".", &how, sizeof how);
  if (descriptor >= 0) ::close(static_cast<int>(descriptor));
  return descriptor >= 0 || errno != ENOSYS;
}

std::string RefusalOf(const ScratchFolder& folder, const std::string& name, bool confined = false,
                      FailingFileSystem files = FailingFileSystem()) {
  const int descriptor = ::open(folder.path().c_str(), O_RDONLY | O_DIRECTORY);
  std::string message = "(written)";
  try {
    WriteOutputFile(files, {descriptor, confined}, name, Bytes());
  } catch (const FatalError& error) {
    message = error.message;
  }
  ::close(descriptor);
  return message;
}

mode_t PermissionsOf(const std::filesystem::path& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

TEST(OutputFileTest, SaysWhetherAFileOfThatNameWasReplaced) {
  ScratchFolder folder;
  folder.Write("old.tle", kOldLines);
  std::filesystem::create_hard_link(folder / "old.tle", folder / "linked.tle");   // in place
  std::filesystem::create_symlink("old.tle", folder / "link");
  std::filesystem::create_symlink("made.tle", folder / "dangling");
  const int descriptor = ::open(folder.path().c_str(), O_RDONLY | O_DIRECTORY);
  const struct {
    const char* name;
    FileWritten written;
  } cases[] = {
      {"new.tle", FileWritten::kCreated},
      {"new.tle", FileWritten::kReplaced},   // the one just written
      {"old.tle", FileWritten::kReplaced},
      {"linked.tle", FileWritten::kReplaced},
      {"link", FileWritten::kReplaced},
      {"dangling", FileWritten::kCreated},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WriteOutputFile(SystemFileSystem(), {descriptor}, c.name, Bytes()).written, c.written)
        << c.name;
  }
  ::close(descriptor);
}

TEST(OutputFileTest, NamesTheFileSystemRefusesGiveTheirMessages) {
  ScratchFolder folder;
  EXPECT_EQ(RefusalOf(folder, std::string(256, 'n')), "Bad file name");
  EXPECT_EQ(RefusalOf(folder, std::string("a\0b", 3)), "Bad file name");
  EXPECT_EQ(RefusalOf(folder, "no/such/folder"), "Path not found");
  EXPECT_EQ(folder.FileCount(), 0u);
}

TEST(OutputFileTest, ControlBytesInANameAreRefusedAndOtherBytesKept) {
  ScratchFolder folder;
  for (int code = 1; code < 128; ++code) {
    const bool control = code < 32 || code == 127;
    const std::string name = "a" + std::string(1, static_cast<char>(code)) + "b";
    if (code == '*' || code == '?' || code == '/') continue;
    EXPECT_EQ(RefusalOf(folder, name), control ? "Bad file name" : "(written)") << code;
  }
  EXPECT_EQ(folder.FileCount(), 95u - 3u) << "every printable byte but * ? /, and no control byte";
  for (const char* name : {"\x80", "\x9b[2J", "\xff"}) EXPECT_EQ(RefusalOf(folder, name), "(written)") << name;
  // The longest name still gets a temporary name that fits beside it.
  EXPECT_EQ(RefusalOf(folder, std::string(255, 'n')), "(written)");
  EXPECT_EQ(folder.Read(std::string(255, 'n')), kNewLines);
}

TEST(OutputFileTest, AConfinedFolderKeepsEveryNameInside) {
  if (!CanConfine()) GTEST_SKIP() << "openat2 is not available here";
  ScratchFolder folder;
  std::filesystem::create_directory(folder / "inner");
  const std::string outside = (folder / "escaped.tle").string();
  ScratchFolder confinedParent;
  std::filesystem::create_directory(confinedParent / "box");
  const int box = ::open((confinedParent / "box").c_str(), O_RDONLY | O_DIRECTORY);
  for (const std::string& name : {outside, std::string("../escaped.tle")}) {
    std::string message = "(written)";
    try {
      WriteOutputFile(SystemFileSystem(), {box, true}, name, Bytes());
    } catch (const FatalError& error) {
      message = error.message;
    }
    EXPECT_EQ(message, "Path/File access error") << name;
  }
  ::close(box);
  EXPECT_FALSE(folder.Holds("escaped.tle"));
  EXPECT_FALSE(confinedParent.Holds("escaped.tle"));
  EXPECT_EQ(RefusalOf(folder, "inner/set.tle", true), "(written)");
  EXPECT_EQ(folder.Read("inner/set.tle"), "T\r\n1\r\n2\r\n");
}

// What the new contents are told of the old file, by the kind of target: only an
// existing regular file is read, and only when they ask for it.
TEST(OutputFileTest, TheNewContentsAreToldWhatTheOldFileIs) {
  ScratchFolder folder;
  folder.Write("old.tle", kOldLines);
  std::filesystem::create_symlink("old.tle", folder / "link");
  const std::string null = folder.CharacterDevice("null", 1, 3);
  const struct {
    std::string name;
    bool reads;
    OldFileState state;
    std::string bytes;
  } cases[] = {
      {"new.tle", true, OldFileState::kNone, ""},
      {"old.tle", true, OldFileState::kRead, std::string(kOldLines)},
      {"link", true, OldFileState::kRead, std::string(kOldLines)},
      {"old.tle", false, OldFileState::kNotRead, ""},
      {null, true, OldFileState::kNotRead, ""},
  };
  const int descriptor = ::open(folder.path().c_str(), O_RDONLY | O_DIRECTORY);
  for (const auto& c : cases) {
    folder.Write("old.tle", kOldLines);
    std::filesystem::remove(folder / "new.tle");
    std::optional<OldFileState> state;
    std::string bytes = "(not asked)";
    const NewContents contents{c.reads, [&](const OldFile& old) {
                                 state = old.state;
                                 bytes = old.bytes;
                                 return NewBytes{std::string(kNewLines), {}};
                               }};
    WriteOutputFile(SystemFileSystem(), {descriptor}, c.name, contents);
    EXPECT_EQ(state, c.state) << c.name << (c.reads ? " read" : "");
    EXPECT_EQ(bytes, c.bytes) << c.name << (c.reads ? " read" : "");
  }
  ::close(descriptor);
}

// The check before the dialogue and the write come to the same answer for every kind
// of target: refused by both with the same message (the check's after the name), or
// accepted by both. The check changes nothing: the write finds the target as it was.
TEST(OutputFileTest, TheCheckAndTheWriteAgree) {
  ScratchFolder folder;
  std::filesystem::create_directory(folder / "sub");
  std::filesystem::create_symlink("old.tle", folder / "link");
  std::filesystem::create_symlink("sub", folder / "to-folder");
  std::filesystem::create_symlink("loop", folder / "loop");
  std::filesystem::create_symlink("missing/made.tle", folder / "nowhere");
  ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
  const std::string null = folder.CharacterDevice("null", 1, 3);
  const struct {
    std::string name;
    const char* refusal;   // of both, or nullptr
  } cases[] = {
      {"new.tle", nullptr},
      {"old.tle", nullptr},
      {"stream.out", nullptr},   // the standard output goes there
      {"sub", "Path/File access error"},
      {"sub/", "Path/File access error"},
      {".", "Path/File access error"},
      {"missing/new.tle", "Path not found"},
      {null, nullptr},
      {"fifo", nullptr},
      {"link", nullptr},
      {"to-folder", "Path/File access error"},
      {"loop", "Path/File access error"},
      {"nowhere", "Path not found"},
      {"notes.txt", "holds no old lines"},   // refused by the new contents
  };
  folder.Write("old.tle", kOldLines);
  folder.Write("notes.txt", "not a set\n");
  folder.Write("stream.out", "");
  const int descriptor = ::open(folder.path().c_str(), O_RDONLY | O_DIRECTORY);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int stream = ::open((folder / "stream.out").c_str(), O_WRONLY | O_APPEND);
    std::fflush(stdout);
    const int savedOutput = ::dup(STDOUT_FILENO);
    ::dup2(stream, STDOUT_FILENO);
    ::close(stream);

    const MaybeRefusal checked = CheckOutputFile(SystemFileSystem(), {descriptor}, c.name, AddedToOld());
    std::string fifoRead;
    std::thread reader;
    if (c.name == "fifo") reader = std::thread([&] { fifoRead = folder.Read("fifo"); });
    MaybeRefusal written;
    try {
      written = WriteOutputFile(SystemFileSystem(), {descriptor}, c.name, AddedToOld()).refusal;
    } catch (const FatalError& error) {
      written = Refusal{c.name + ": " + error.message, kExitFatal};
    }
    if (reader.joinable()) reader.join();
    ::dup2(savedOutput, STDOUT_FILENO);
    ::close(savedOutput);

    ASSERT_EQ(checked.has_value(), written.has_value());
    ASSERT_EQ(c.refusal != nullptr, written.has_value());
    if (!written) continue;
    EXPECT_EQ(checked->message, written->message);
    EXPECT_TRUE(written->message.ends_with(c.refusal)) << written->message;
  }
  ::close(descriptor);
  EXPECT_EQ(folder.Read("new.tle"), kNewLines);
  EXPECT_EQ(folder.Read("stream.out"), kNewLines) << "written to the stream, not read";
  EXPECT_EQ(folder.Read("old.tle"), std::string(kOldLines) + std::string(kNewLines) + std::string(kNewLines))
      << "by its name and through the link";
  EXPECT_EQ(folder.Read("notes.txt"), "not a set\n");
}

// The old bytes kept before and after the new ones are written from what was read,
// beside the file or over it in place (a file of two names), whether the new bytes
// are longer or shorter than the old bytes between them.
TEST(OutputFileTest, TheNewBytesGoBetweenTheOldBytesKept) {
  constexpr std::string_view kOld = "OLD\r\nmiddle\r\nend\r\n";
  const struct {
    bool twoNames;
    std::string inserted;
  } cases[] = {{false, "a longer middle line\r\n"}, {true, "a longer middle line\r\n"}, {true, ""}, {true, "m\r\n"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.inserted);
    ScratchFolder folder;
    folder.Write("old.tle", kOld);
    if (c.twoNames) std::filesystem::create_hard_link(folder / "old.tle", folder / "other.tle");
    const NewContents contents{true, [&](const OldFile& old) {
                                 return NewBytes{c.inserted, {}, old.bytes.substr(0, 5), old.bytes.substr(13)};
                               }};
    const int descriptor = ::open(folder.path().c_str(), O_RDONLY | O_DIRECTORY);
    WriteOutputFile(SystemFileSystem(), {descriptor}, "old.tle", contents);
    ::close(descriptor);
    EXPECT_EQ(folder.Read("old.tle"), "OLD\r\n" + c.inserted + "end\r\n");
    if (c.twoNames) {
      EXPECT_EQ(folder.Read("other.tle"), folder.Read("old.tle")) << "written in place";
    }
  }
}

// New contents with a judge are judged by it from the old file's pieces, without
// `make`; a file longer than a read takes is refused for its length even when the
// judge has seen enough at its first piece; a file that is not read is asked of `make`.
TEST(OutputFileTest, TheCheckJudgesTheOldFileFromItsPieces) {
  ScratchFolder folder;
  folder.Write("old.tle", kOldLines);
  folder.Write("notes.txt", "not a set\n");
  folder.Write("huge.tle", "");
  std::filesystem::resize_file(folder / "huge.tle", kMostBytesRead + 1);
  std::string judged;   // the bytes the judges took
  const NewContents contents{
      true, [](const OldFile& old) { return NewBytes{{}, Refusal{old.state == OldFileState::kNone ? "from make" : "(made)", 3}}; },
      [&judged] {
        auto seen = std::make_shared<std::string>();
        return OldFileJudge{[&judged, seen](std::string_view piece) {
                              judged.append(piece);
                              seen->append(piece);
                              return false;
                            },
                            [seen]() -> MaybeRefusal {
                              if (seen->starts_with("OLD")) return std::nullopt;
                              return Refusal{"judged " + seen->substr(0, 3), 4};
                            }};
      }};
  const struct {
    std::string name;
    std::optional<std::string> refusal;
  } cases[] = {
      {"old.tle", std::nullopt},
      {"notes.txt", "judged not"},
      {"huge.tle", "huge.tle: more than 64 MiB, the most a file of sets may hold"},
      {"new.tle", "from make"},
  };
  const int descriptor = ::open(folder.path().c_str(), O_RDONLY | O_DIRECTORY);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const MaybeRefusal refusal = CheckOutputFile(SystemFileSystem(), {descriptor}, c.name, contents);
    ASSERT_EQ(refusal.has_value(), c.refusal.has_value());
    if (refusal) {
      EXPECT_EQ(refusal->message, *c.refusal);
    }
  }
  ::close(descriptor);
  EXPECT_TRUE(judged.starts_with(std::string(kOldLines) + "not a set\n")) << "each file judged from its bytes";
}

// A confined folder keeps a read inside it too: a name, absolute or relative, or a
// link that leads out is refused, and one that stays inside is read.
TEST(OutputFileTest, AConfinedFolderReadsNothingOutsideIt) {
  if (!CanConfine()) GTEST_SKIP() << "openat2 is not available here";
  ScratchFolder folder;
  std::filesystem::create_directories(folder / "box/inner");
  folder.Write("outside.tle", kOldLines);
  folder.Write("box/inner/inside.tle", kOldLines);
  std::filesystem::create_symlink("../outside.tle", folder / "box/up");
  std::filesystem::create_symlink("inner/inside.tle", folder / "box/down");
  const int box = ::open((folder / "box").c_str(), O_RDONLY | O_DIRECTORY);
  const struct {
    std::string path;
    int error;
  } cases[] = {
      {(folder / "outside.tle").string(), EXDEV},
      {"../outside.tle", EXDEV},
      {"up", EXDEV},
      {"inner/inside.tle", 0},
      {"down", 0},
  };
  for (const auto& c : cases) {
    std::string bytes;
    EXPECT_EQ(ReadWholeFile(SystemFileSystem(), {box, true}, c.path, bytes), c.error) << c.path;
    EXPECT_EQ(bytes, c.error == 0 ? kOldLines : "") << c.path;
    // Unconfined, the same names lead out.
    EXPECT_EQ(ReadWholeFile(SystemFileSystem(), {box, false}, c.path, bytes), 0) << c.path;
    EXPECT_EQ(bytes, kOldLines) << c.path;
  }
  ::close(box);
}

// A signal that ends the program while the new file is written waits until it has
// replaced the old one, or has been removed after a refusal: the folder holds one
// whole file, and the process ends by that signal.
TEST(OutputFileTest, ASignalLeavesNoTemporaryFile) {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGRTMIN}) {
    for (const bool renameRefused : {false, true}) {
      SCOPED_TRACE(::testing::Message() << "signal " << signal << (renameRefused ? ", rename refused" : ""));
      ScratchFolder folder;
      folder.Write("old.tle", kOldLines);
      const pid_t writer = ::fork();
      if (writer == 0) {
        FailingFileSystem files(renameRefused ? Call::kRename : Call::kNone);
        files.signalAtSync = signal;
        RefusalOf(folder, "old.tle", false, files);
        ::_exit(0);
      }
      int status = 0;
      ::waitpid(writer, &status, 0);
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
      EXPECT_EQ(folder.Read("old.tle"), renameRefused ? kOldLines : kNewLines);
      EXPECT_EQ(folder.FileCount(), 1u);
    }
  }
}

// A signal that comes while a file is written in place waits until the file holds
// every new byte and is cut after the last: the process ends by that signal with no
// old byte left behind the new ones. Writes of one byte at a time widen the window.
TEST(OutputFileTest, ASignalWaitsUntilAFileWrittenInPlaceIsWhole) {
  const std::string longer = std::string(kOldLines) + std::string(kNewLines);
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    for (const bool grows : {false, true}) {
      SCOPED_TRACE(::testing::Message() << "signal " << signal << (grows ? ", file grows" : ""));
      ScratchFolder folder;
      folder.Write("one.tle", kOldLines);
      std::filesystem::create_hard_link(folder / "one.tle", folder / "two.tle");
      const pid_t writer = ::fork();
      if (writer == 0) {
        FailingFileSystem files;
        files.writeChunk = 1;
        files.signalAtWrite = signal;
        const int descriptor = ::open(folder.path().c_str(), O_RDONLY | O_DIRECTORY);
        try {
          WriteOutputFile(files, {descriptor, false}, "one.tle", grows ? AddedToOld() : Bytes());
        } catch (const FatalError&) {
          ::_exit(1);
        }
        ::_exit(0);
      }
      int status = 0;
      ::waitpid(writer, &status, 0);
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
      EXPECT_EQ(folder.Read("two.tle"), grows ? longer : std::string(kNewLines));
    }
  }
}

// A regular file with one name is replaced by a new file (another inode) that keeps
// its permission bits and owner; a new file gets 0666 less the umask.
TEST(OutputFileTest, AReplacedFileKeepsItsPermissionsAndOwner) {
  ScratchFolder folder;
  for (const mode_t mode : {0600u, 0640u, 0604u, 0755u}) {
    folder.Write("old.tle", kOldLines);
    ::chmod((folder / "old.tle").c_str(), mode);
    const ino_t before = folder.Inode("old.tle");
    EXPECT_EQ(RefusalOf(folder, "old.tle"), "(written)");
    EXPECT_EQ(folder.Read("old.tle"), kNewLines);
    EXPECT_NE(folder.Inode("old.tle"), before) << "renamed over, not rewritten";
    EXPECT_EQ(PermissionsOf(folder / "old.tle"), mode);
    EXPECT_EQ(folder.FileCount(), 1u);
  }
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown((folder / "old.tle").c_str(), 65534, 65534), 0);
    EXPECT_EQ(RefusalOf(folder, "old.tle"), "(written)");
    struct stat status {};
    ::stat((folder / "old.tle").c_str(), &status);
    EXPECT_EQ(status.st_uid, 65534u);
    EXPECT_EQ(status.st_gid, 65534u);
  }

  for (const mode_t umask : {022u, 027u, 077u, 0u}) {
    const mode_t saved = ::umask(umask);
    const std::string name = "new" + std::to_string(umask);
    EXPECT_EQ(RefusalOf(folder, name), "(written)");
    ::umask(saved);
    EXPECT_EQ(PermissionsOf(folder / name), 0666u & ~umask) << name;
  }
}

// Links at the end of the name are followed: the link stays a link and the file it
// points at (relative to the link's own folder) holds the new lines.
TEST(OutputFileTest, SymbolicLinksLeadToTheFileWritten) {
  ScratchFolder folder;
  std::filesystem::create_directory(folder / "sub");
  folder.Write("real.tle", kOldLines);
  std::filesystem::create_symlink("real.tle", folder / "link");
  std::filesystem::create_symlink("../real.tle", folder / "sub/up");
  std::filesystem::create_symlink("sub/up", folder / "chain");
  std::filesystem::create_symlink((folder / "real.tle").string(), folder / "absolute");
  std::filesystem::create_symlink("../sub", folder / "sub/self");   // a link inside the path
  for (const char* name : {"link", "sub/up", "chain", "absolute", "sub/self/up"}) {
    folder.Write("real.tle", kOldLines);
    EXPECT_EQ(RefusalOf(folder, name), "(written)") << name;
    EXPECT_EQ(folder.Read("real.tle"), kNewLines) << name;
    EXPECT_TRUE(std::filesystem::is_symlink(folder / name)) << name;
  }
  EXPECT_EQ(folder.FileCount(), 5u);
  EXPECT_EQ(std::filesystem::read_symlink(folder / "link"), "real.tle");

  // A dangling link creates its target, in the target's folder.
  std::filesystem::create_symlink("sub/made.tle", folder / "dangling");
  EXPECT_EQ(RefusalOf(folder, "dangling"), "(written)");
  EXPECT_EQ(folder.Read("sub/made.tle"), kNewLines);
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "dangling"));

  std::filesystem::create_symlink("missing/made.tle", folder / "nowhere");
  EXPECT_EQ(RefusalOf(folder, "nowhere"), "Path not found");
  std::filesystem::create_symlink("loop", folder / "loop");
  EXPECT_EQ(RefusalOf(folder, "loop"), "Path/File access error");
  std::filesystem::create_symlink("sub", folder / "to-folder");
  EXPECT_EQ(RefusalOf(folder, "to-folder"), "Path/File access error");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder / "sub"), {}), 3) << "up, self, made.tle";
}

// A link whose target is not a path (a pipe's, in /proc/self/fd) is opened through
// the system and written.
TEST(OutputFileTest, ALinkToAPipeIsWrittenThroughTheSystem) {
  ScratchFolder folder;
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  EXPECT_EQ(RefusalOf(folder, "/proc/self/fd/" + std::to_string(ends[1])), "(written)");
  ::close(ends[1]);
  std::string received(64, '\0');
  const ssize_t got = ::read(ends[0], received.data(), received.size());
  ::close(ends[0]);
  received.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
  EXPECT_EQ(received, kNewLines);
  EXPECT_EQ(folder.FileCount(), 0u);
}

// In a confined folder a link may lead anywhere inside it, and nowhere outside.
TEST(OutputFileTest, AConfinedFolderFollowsNoLinkOutOfIt) {
  if (!CanConfine()) GTEST_SKIP() << "openat2 is not available here";
  ScratchFolder folder;
  std::filesystem::create_directories(folder / "box/inner");
  const auto box = folder / "box";
  std::filesystem::create_symlink("../escaped.tle", box / "up");
  std::filesystem::create_symlink((folder / "escaped.tle").string(), box / "absolute");
  std::filesystem::create_symlink("../../escaped.tle", box / "inner/upup");
  std::filesystem::create_symlink("../kept.tle", box / "inner/inside");
  const int descriptor = ::open(box.c_str(), O_RDONLY | O_DIRECTORY);
  auto write = [&](const std::string& name) {
    std::string message = "(written)";
    try {
      WriteOutputFile(SystemFileSystem(), {descriptor, true}, name, Bytes());
    } catch (const FatalError& error) {
      message = error.message;
    }
    return message;
  };
  for (const char* name : {"up", "absolute", "inner/upup"}) EXPECT_EQ(write(name), "Path/File access error") << name;
  EXPECT_EQ(write("inner/inside"), "(written)");
  ::close(descriptor);
  EXPECT_FALSE(folder.Holds("escaped.tle"));
  EXPECT_EQ(folder.Read("box/kept.tle"), kNewLines);
}

// Written in place (the same inode, written over and cut): a file with two names, so
// both see the new lines; a file whose copy cannot be given its owner; a file whose
// folder lets no file be created; devices and FIFOs.
TEST(OutputFileTest, SomeFilesAreWrittenInPlace) {
  ScratchFolder folder;
  folder.Write("one.tle", kOldLines);
  std::filesystem::create_hard_link(folder / "one.tle", folder / "two.tle");
  const ino_t linked = folder.Inode("one.tle");
  EXPECT_EQ(RefusalOf(folder, "two.tle"), "(written)");
  EXPECT_EQ(folder.Read("one.tle"), kNewLines);
  EXPECT_EQ(folder.Read("two.tle"), kNewLines);
  EXPECT_EQ(folder.Inode("one.tle"), linked);
  EXPECT_EQ(folder.FileCount(), 2u);
  // Refused before the first byte, the file keeps its old lines; refused after it, the
  // new bytes lie over the old ones.
  const struct {
    Call refused;
    int error;
    const char* message;
    std::string left;
  } refusals[] = {
      {Call::kLock, EIO, "Device I/O error", std::string(kOldLines)},
      {Call::kWrite, EFBIG, "Disk full", std::string(kOldLines)},
      {Call::kTruncate, EIO, "Device I/O error", std::string(kNewLines) + std::string(kOldLines.substr(kNewLines.size()))},
  };
  for (const auto& refusal : refusals) {
    folder.Write("one.tle", kOldLines);
    EXPECT_EQ(RefusalOf(folder, "two.tle", false, FailingFileSystem(refusal.refused, 1, refusal.error)), refusal.message);
    EXPECT_EQ(folder.Read("two.tle"), refusal.left) << refusal.message;
    EXPECT_EQ(folder.Inode("one.tle"), linked);
  }

  // A copy that cannot be given the old file's owner is dropped for the file itself.
  ScratchFolder owned;
  owned.Write("set.tle", kOldLines);
  const ino_t ownedBefore = owned.Inode("set.tle");
  FailingFileSystem ownerRefused(Call::kChangeOwner, 1, EPERM);
  ownerRefused.oldFileOfAnotherOwner = true;
  EXPECT_EQ(RefusalOf(owned, "set.tle", false, ownerRefused), "(written)");
  EXPECT_EQ(owned.Read("set.tle"), kNewLines);
  EXPECT_EQ(owned.Inode("set.tle"), ownedBefore);
  EXPECT_EQ(owned.FileCount(), 1u);

  for (const int error : {EACCES, EROFS}) {
    ScratchFolder closed;
    closed.Write("set.tle", std::string(kOldLines) + std::string(100, 'x'));
    const ino_t before = closed.Inode("set.tle");
    EXPECT_EQ(RefusalOf(closed, "set.tle", false, FailingFileSystem(Call::kCreate, 1, error)), "(written)");
    EXPECT_EQ(closed.Read("set.tle"), kNewLines);
    EXPECT_EQ(closed.Inode("set.tle"), before);
    EXPECT_EQ(RefusalOf(closed, "new.tle", false, FailingFileSystem(Call::kCreate, 1, error)), "(written)");
    EXPECT_EQ(closed.Read("new.tle"), kNewLines);
    EXPECT_EQ(closed.FileCount(), 2u);
  }
  // Any other refusal to create the temporary file keeps the old file.
  ScratchFolder noRoom;
  noRoom.Write("set.tle", kOldLines);
  EXPECT_EQ(RefusalOf(noRoom, "set.tle", false, FailingFileSystem(Call::kCreate, 1, ENOSPC)), "Too many files");
  EXPECT_EQ(noRoom.Read("set.tle"), kOldLines);

  ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
  std::string received;
  std::thread reader([&] { received = folder.Read("fifo"); });
  EXPECT_EQ(RefusalOf(folder, "fifo"), "(written)");
  reader.join();
  EXPECT_EQ(received, kNewLines);
  EXPECT_TRUE(std::filesystem::is_fifo(folder / "fifo"));

  // The null and full devices (copies made in the folder when that is allowed).
  const std::string null = folder.CharacterDevice("null", 1, 3);
  const std::string full = folder.CharacterDevice("full", 1, 7);
  EXPECT_EQ(RefusalOf(folder, null), "(written)");
  EXPECT_EQ(RefusalOf(folder, full), "Disk full");
  EXPECT_TRUE(std::filesystem::is_character_file(folder.path() / null));
  EXPECT_TRUE(std::filesystem::is_character_file(folder.path() / full));
  EXPECT_EQ(folder.FileCount(), 3u + (null == "null") + (full == "full"));
}

// Two runs writing one hard-linked file at once take turns: the file holds one whole
// set, never a mix of the two. Writes of one byte at a time widen the window.
TEST(OutputFileTest, RunsWritingInPlaceAtOnceTakeTurns) {
  ScratchFolder folder;
  folder.Write("one.tle", kOldLines);
  std::filesystem::create_hard_link(folder / "one.tle", folder / "two.tle");
  const std::string titles[] = {std::string(60, 'L'), "S"};
  for (int round = 0; round < 10; ++round) {
    pid_t writers[2];
    for (int i = 0; i < 2; ++i) {
      writers[i] = ::fork();
      if (writers[i] != 0) continue;
      FailingFileSystem files;
      files.writeChunk = 1;
      const int descriptor = ::open(folder.path().c_str(), O_RDONLY | O_DIRECTORY);
      try {
        WriteOutputFile(files, {descriptor, false}, i == 0 ? "one.tle" : "two.tle", Bytes(titles[i] + "\r\n1\r\n2\r\n"));
      } catch (const FatalError&) {
        ::_exit(1);
      }
      ::_exit(0);
    }
    for (const pid_t writer : writers) {
      int status = -1;
      ::waitpid(writer, &status, 0);
      EXPECT_EQ(status, 0);
    }
    const std::string written = folder.Read("one.tle");
    EXPECT_TRUE(written == titles[0] + "\r\n1\r\n2\r\n" || written == titles[1] + "\r\n1\r\n2\r\n")
        << "round " << round << ": " << written;
  }
}

}  // namespace
}  // namespace orbwrite
