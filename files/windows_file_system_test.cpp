// The output file through the Windows calls, in a scratch folder (under wine in CI).

#include <windows.h>
#include <aclapi.h>
#include <sddl.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "files/file_system.h"
#include "files/output_file.h"
#include "testing/fatal_error_testing.h"
#include "testing/forwarding_file_system.h"

namespace orbwrite {
namespace {

namespace fs = std::filesystem;

constexpr char kWritten[] = "T\r\n1\r\n2\r\n";

class WindowsFileSystemTest : public ::testing::Test {
 protected:
  WindowsFileSystemTest()
      : folder_(fs::temp_directory_path() / ("orbwrite-" + std::to_string(::GetCurrentProcessId()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    fs::create_directories(folder_);
  }
  ~WindowsFileSystemTest() override {
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(folder_, ignored)) {
      ::SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
    }
    fs::remove_all(folder_, ignored);
  }

  // The full name of `name` in the scratch folder, as typed.
  std::string Name(const std::string& name) const { return folder_.string() + "\\" + name; }

  // The fatal message of writing kWritten to `name`, or "" when it was written.
  std::string Write(const std::string& name, FileSystem& files = SystemFileSystem()) const {
    const NewContents lines{false, [](const OldFile&) { return NewBytes{kWritten, {}}; }};
    return FatalMessageOf([&] { WriteOutputFile(files, WorkingFolder(), name, lines); });
  }

  std::string Read(const std::string& name) const {
    std::ifstream file(folder_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
  }
  void Put(const std::string& name, const std::string& bytes) const {
    std::ofstream(folder_ / name, std::ios::binary) << bytes;
  }
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_)) names.push_back(entry.path().filename().string());
    return names;
  }

  fs::path folder_;
};

// The system's file system with its writes refused (a full disk).
class FullDisk final : public ForwardingFileSystem {
 public:
  FullDisk() : ForwardingFileSystem(SystemFileSystem()) {}
  int Write(FileHandle, std::string_view, std::size_t&) override { return ENOSPC; }
};

TEST_F(WindowsFileSystemTest, ANewFileAndAReplacedOneHoldTheLinesAndNothingIsLeftBeside) {
  EXPECT_EQ(Write(Name("set.tle")), "");
  EXPECT_EQ(Read("set.tle"), kWritten);
  std::string readBack;
  EXPECT_EQ(ReadWholeFile(SystemFileSystem(), WorkingFolder(), Name("set.tle"), readBack), 0);
  EXPECT_EQ(readBack, kWritten);
  Put("old.tle", "the old file, longer than the new one\r\n");
  EXPECT_EQ(Write(Name("old.tle")), "");
  EXPECT_EQ(Read("old.tle"), kWritten);
  EXPECT_EQ(Entries().size(), 2u);
}

TEST_F(WindowsFileSystemTest, AFailedWriteKeepsTheOldFile) {
  Put("old.tle", "old\r\n");
  FullDisk full;
  EXPECT_EQ(Write(Name("old.tle"), full), "Disk full");
  EXPECT_EQ(Read("old.tle"), "old\r\n");
  EXPECT_EQ(Entries(), std::vector<std::string>{"old.tle"});
}

TEST_F(WindowsFileSystemTest, AReadOnlyFileIsRefusedAndKept) {
  Put("kept.tle", "kept\r\n");
  ASSERT_TRUE(::SetFileAttributesW((folder_ / "kept.tle").c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(Write(Name("kept.tle")), "Path/File access error");
  EXPECT_EQ(Read("kept.tle"), "kept\r\n");
  EXPECT_EQ(Entries().size(), 1u);
}

TEST_F(WindowsFileSystemTest, DevicesAndHardLinkedFilesAreWrittenInPlace) {
  EXPECT_EQ(Write("NUL"), "");
  EXPECT_EQ(Write(Name("nul")), "");
  Put("first.tle", "old\r\n");
  ASSERT_TRUE(::CreateHardLinkW((folder_ / "second.tle").c_str(), (folder_ / "first.tle").c_str(), nullptr));
  EXPECT_EQ(Write(Name("first.tle")), "");
  EXPECT_EQ(Read("first.tle"), kWritten);
  EXPECT_EQ(Read("second.tle"), kWritten);
  EXPECT_EQ(Entries().size(), 2u);
}

TEST_F(WindowsFileSystemTest, NamesAreFolderPathsWithEitherSlash) {
  fs::create_directory(folder_ / "sub");
  EXPECT_EQ(Write(Name("sub\\back.tle")), "");
  EXPECT_EQ(Write(Name("sub/forward.tle")), "");
  EXPECT_EQ(Read("sub/back.tle"), kWritten);
  EXPECT_EQ(Read("sub/forward.tle"), kWritten);
}

TEST_F(WindowsFileSystemTest, RefusalsGetTheMessagesOfTheSameSituationsOnLinux) {
  fs::create_directory(folder_ / "folder");
  struct Case {
    std::string name;
    const char* message;
  };
  const Case cases[] = {
      {Name("a<b"), "Bad file name"},
      {Name("a>b"), "Bad file name"},
      {Name("a:b"), "Bad file name"},
      {Name("a\"b"), "Bad file name"},
      {Name("a|b"), "Bad file name"},
      {Name("a*b"), "Bad file name"},
      {Name("a?b"), "Bad file name"},
      {Name("a\tb"), "Bad file name"},
      {Name("missing\\set.tle"), "Path not found"},
      {Name("folder"), "Path/File access error"},
  };
  for (const Case& c : cases) EXPECT_EQ(Write(c.name), c.message) << c.name;
  EXPECT_EQ(Entries(), std::vector<std::string>{"folder"});
}

// The lock of a name is not a handle on the file: while one run holds it, another
// (here a second thread, since a mutex is its owner thread's again at once) is told
// to wait, whatever case it spells the name in, and the holder's write still renames
// its copy over the file; once let go, the lock is free.
TEST_F(WindowsFileSystemTest, TheLockOfANameKeepsOutOthersButNotTheRename) {
  Put("sets.tle", "OLD\r\n");
  FileSystem& files = SystemFileSystem();
  const OutputFolder folder = WorkingFolder();
  FileHandle held = kNoHandle;
  ASSERT_EQ(files.TryLock(folder.handle, Name("sets.tle"), held), 0);
  int other = -1;
  std::thread([&] {
    FileHandle lock = kNoHandle;
    other = files.TryLock(folder.handle, Name("SETS.TLE"), lock);
    if (other == 0) files.Close(lock);
  }).join();
  EXPECT_EQ(other, EWOULDBLOCK);
  const NewContents added{true, [](const OldFile& old) { return NewBytes{std::string(old.bytes) + kWritten, {}}; }};
  EXPECT_EQ(FatalMessageOf([&] { WriteOutputFile(files, folder, Name("sets.tle"), added); }), "")
      << "the write waits for no lock of its own thread";
  EXPECT_EQ(Read("sets.tle"), std::string("OLD\r\n") + kWritten);
  EXPECT_EQ(files.Close(held), 0);
  std::thread([&] {
    FileHandle lock = kNoHandle;
    other = files.TryLock(folder.handle, Name("sets.tle"), lock);
    if (other == 0) files.Close(lock);
  }).join();
  EXPECT_EQ(other, 0);
}

// A reservation grows a shorter file to the length asked for, leaves a longer one,
// and does not move where the next write goes.
TEST_F(WindowsFileSystemTest, AReservationGrowsTheFileAndKeepsThePosition) {
  Put("set.tle", "OLD");
  FileSystem& files = SystemFileSystem();
  FileHandle file = kNoHandle;
  ASSERT_EQ(files.OpenInPlace(WorkingFolder().handle, Name("set.tle"), InPlaceOpening::kKeepContents, file), 0);
  EXPECT_EQ(files.Reserve(file, 10), 0);
  EXPECT_EQ(files.Reserve(file, 2), 0);
  std::size_t written = 0;
  EXPECT_EQ(files.Write(file, "new", written), 0);
  EXPECT_EQ(files.Close(file), 0);
  EXPECT_EQ(Read("set.tle"), std::string("new") + std::string(7, '\0'));
}

// The system's file system, trying a file in use for a shorter while.
class ShortInUseWait final : public ForwardingFileSystem {
 public:
  ShortInUseWait() : ForwardingFileSystem(SystemFileSystem()) {}
  std::chrono::milliseconds InUseWait() override { return std::chrono::milliseconds(100); }
};

// Another program (here a handle of the test's own) holds the file open, as the C
// runtime's fopen does (read and write shared) or with any other sharing. Where it
// shares the writing, the file is written, in place if it must be; where it shares
// neither that nor its deletion (which may let a real Windows rename over it; wine
// lets none), the run names the file as in use, after waiting, and the file keeps
// its bytes. New contents that read the file need its reading shared too. Nothing is
// ever left beside it.
TEST_F(WindowsFileSystemTest, AFileHeldOpenByAnotherProgramIsWrittenOrNamedAsInUse) {
  constexpr char kOld[] = "OLD\r\n";
  const std::string path = Name("held.tle");
  const std::wstring widePath = (folder_ / "held.tle").wstring();
  for (const bool addsToOld : {false, true}) {
    for (DWORD sharing = 0; sharing <= (FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE); ++sharing) {
      for (const DWORD access : {DWORD{GENERIC_READ}, DWORD{GENERIC_READ | GENERIC_WRITE}}) {
        SCOPED_TRACE(::testing::Message() << (addsToOld ? "adding" : "replacing") << ", sharing " << sharing
                                          << (access == GENERIC_READ ? ", held for reading" : ", held for both"));
        Put("held.tle", kOld);
        const HANDLE held = ::CreateFileW(widePath.c_str(), access, sharing, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
        ShortInUseWait files;
        bool toldInUse = false;
        const NewContents contents{addsToOld, [&](const OldFile& old) {
                                     return NewBytes{(addsToOld ? std::string(old.bytes) : "") + kWritten, {}};
                                   }};
        std::string outcome = "written";
        try {
          WriteOutputFile(files, WorkingFolder(), path, contents, [&](std::chrono::milliseconds, WaitingFor cause) {
            toldInUse = toldInUse || cause == WaitingFor::kAnotherProgram;
          });
        } catch (const ExplainedFileError& error) {
          outcome = std::string(error.message) + " / " + error.reason;
        }
        ::CloseHandle(held);
        const bool writable = (sharing & FILE_SHARE_WRITE) != 0 && (!addsToOld || (sharing & FILE_SHARE_READ) != 0);
        const bool renamable = (sharing & FILE_SHARE_DELETE) != 0 && (!addsToOld || (sharing & FILE_SHARE_READ) != 0);
        if (writable || (renamable && outcome == "written")) {
          EXPECT_EQ(outcome, "written");
          EXPECT_EQ(Read("held.tle"), (addsToOld ? std::string(kOld) : "") + kWritten);
        } else {
          EXPECT_EQ(outcome, "Permission denied / in use by another program");
          EXPECT_TRUE(toldInUse) << "the write waited before it gave up";
          EXPECT_EQ(Read("held.tle"), kOld);
        }
        EXPECT_EQ(Entries(), std::vector<std::string>{"held.tle"});
      }
    }
  }
}

// A replaced file keeps its hidden, system and not-indexed attributes (what `attrib
// +s +h` sets), and a file without them does not get them; the new file is marked for
// archiving, as new contents are.
TEST_F(WindowsFileSystemTest, AReplacedFileKeepsItsAttributes) {
  const DWORD cases[] = {FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM, FILE_ATTRIBUTE_NOT_CONTENT_INDEXED,
                         FILE_ATTRIBUTE_HIDDEN, FILE_ATTRIBUTE_NORMAL};
  const std::wstring widePath = (folder_ / "kept.tle").wstring();
  for (const DWORD attributes : cases) {
    SCOPED_TRACE(attributes);
    Put("kept.tle", "old\r\n");
    ASSERT_TRUE(::SetFileAttributesW(widePath.c_str(), attributes));
    // As the file system holds them (wine keeps hidden and system, not the rest).
    const DWORD before = ::GetFileAttributesW(widePath.c_str());
    constexpr DWORD kHiddenSystem = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    ASSERT_EQ(before & kHiddenSystem, attributes & kHiddenSystem);
    EXPECT_EQ(Write(Name("kept.tle")), "");
    EXPECT_EQ(Read("kept.tle"), kWritten);
    constexpr DWORD kKept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    const DWORD now = ::GetFileAttributesW(widePath.c_str());
    EXPECT_EQ(now & kKept, before & kKept);
    EXPECT_NE(now & FILE_ATTRIBUTE_ARCHIVE, 0u);
    ASSERT_TRUE(::SetFileAttributesW(widePath.c_str(), FILE_ATTRIBUTE_NORMAL));
  }
}

// A replaced file with an access list of its own (one that lets everyone read and
// nobody but the owner write, inheriting nothing) keeps it. Skipped where the file
// system keeps no access lists that are set (wine derives them from the POSIX mode).
TEST_F(WindowsFileSystemTest, AReplacedFileKeepsAnAccessListOfItsOwn) {
  Put("shared.tle", "old\r\n");
  const std::wstring sharedPath = (folder_ / "shared.tle").wstring();
  auto accessList = [&] {
    PACL list = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    std::wstring text = L"(none)";
    if (::GetNamedSecurityInfoW(sharedPath.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr,
                                &list, nullptr, &descriptor) == ERROR_SUCCESS) {
      LPWSTR written = nullptr;
      if (::ConvertSecurityDescriptorToStringSecurityDescriptorW(descriptor, SDDL_REVISION_1,
                                                                 DACL_SECURITY_INFORMATION, &written, nullptr)) {
        text = written;
        ::LocalFree(written);
      }
      ::LocalFree(descriptor);
    }
    return text;
  };
  PSECURITY_DESCRIPTOR wanted = nullptr;
  ASSERT_TRUE(::ConvertStringSecurityDescriptorToSecurityDescriptorW(L"D:P(A;;FA;;;OW)(A;;FR;;;WD)", SDDL_REVISION_1,
                                                                     &wanted, nullptr));
  BOOL present = FALSE, defaulted = FALSE;
  PACL list = nullptr;
  ASSERT_TRUE(::GetSecurityDescriptorDacl(wanted, &present, &list, &defaulted));
  ASSERT_EQ(::SetNamedSecurityInfoW(const_cast<LPWSTR>(sharedPath.c_str()), SE_FILE_OBJECT,
                                    DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION, nullptr, nullptr,
                                    list, nullptr),
            static_cast<DWORD>(ERROR_SUCCESS));
  ::LocalFree(wanted);
  const std::wstring before = accessList();
  if (before.rfind(L"D:P", 0) != 0) GTEST_SKIP() << "the file system did not keep the access list set";
  EXPECT_EQ(Write(Name("shared.tle")), "");
  EXPECT_EQ(Read("shared.tle"), kWritten);
  EXPECT_EQ(accessList(), before);
}

// A device is written to and replaces nothing; a device that is not there (no ninth
// serial port) is "Device unavailable", not a missing file.
TEST_F(WindowsFileSystemTest, ADeviceIsNoFileReplacedAndAMissingOneIsUnavailable) {
  const NewContents lines{false, [](const OldFile&) { return NewBytes{kWritten, {}}; }};
  EXPECT_EQ(WriteOutputFile(SystemFileSystem(), WorkingFolder(), "NUL", lines).written, FileWritten::kNotAFile);
  EXPECT_EQ(Write("COM9"), "Device unavailable");
  EXPECT_EQ(Write(Name("COM9")), "Device unavailable");
}

}  // namespace
}  // namespace orbwrite
