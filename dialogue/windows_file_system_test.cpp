// The output file through the Windows calls, in a scratch folder (under wine in CI).

#include <windows.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "dialogue/file_system.h"
#include "dialogue/output_file.h"
#include "testing/fatal_error_testing.h"

namespace orbwrite {
namespace {

namespace fs = std::filesystem;

// The three lines "T", "1" and "2" that Write sends, each ended by CR LF: nine bytes in all.
constexpr char kWritten[] = "T\r\n1\r\n2\r\n";

// Gives each test its own scratch folder, plus helpers that write through the code under test and
// look at the result through the standard library.
class WindowsFileSystemTest : public ::testing::Test {
 protected:
  // The process id and the test's name keep apart the folders of tests that run at the same time
  // in different processes.
  WindowsFileSystemTest()
      : folder_(fs::temp_directory_path() / ("orbwrite-" + std::to_string(::GetCurrentProcessId()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    fs::create_directories(folder_);
  }
  // Windows does not delete a file marked read-only, and one test leaves such a file, so the
  // attributes are reset before the folder is removed. A failed removal sets the error code
  // instead of throwing out of the destructor.
  ~WindowsFileSystemTest() override {
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(folder_, ignored)) {
      ::SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
    }
    fs::remove_all(folder_, ignored);
  }

  // The full name of `name` in the scratch folder, as typed.
  std::string Name(const std::string& name) const { return folder_.string() + "\\" + name; }

  // The fatal message of writing "T", "1", "2" to `name`, or "" when it was written.
  std::string Write(const std::string& name, FileSystem& files = SystemFileSystem()) const {
    return FatalMessageOf([&] { WriteElementFile(files, WorkingFolder(), name, "T", "1", "2"); });
  }

  // Binary mode keeps the CR of each line end visible. A file that cannot be opened reads as "",
  // so callers compare with text that is not empty.
  std::string Read(const std::string& name) const {
    std::ifstream file(folder_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
  }
  // The temporary stream closes at the end of the statement, so the bytes are in the file before
  // the next call. Binary mode keeps "\r\n" from becoming "\r\r\n".
  void Put(const std::string& name, const std::string& bytes) const {
    std::ofstream(folder_ / name, std::ios::binary) << bytes;
  }
  // The names directly in the scratch folder, without those in its subfolders. Their order is
  // unspecified, so tests that expect more than one entry compare the count only.
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_)) names.push_back(entry.path().filename().string());
    return names;
  }

  fs::path folder_;
};

// The system's file system with its writes refused (a full disk).
class FullDisk final : public FileSystem {
 public:
  int OpenFolder(OutputFolder o, const std::string& p, FileHandle& f) override { return real_.OpenFolder(o, p, f); }
  int StatusAt(FileHandle f, const std::string& n, FileStatus& s) override { return real_.StatusAt(f, n, s); }
  int ReadLink(FileHandle f, const std::string& n, std::string& t) override { return real_.ReadLink(f, n, t); }
  int StatusFollowing(OutputFolder o, const std::string& p, FileStatus& s) override {
    return real_.StatusFollowing(o, p, s);
  }
  int OpenOwnStream(const FileStatus& f, FileHandle& s) override { return real_.OpenOwnStream(f, s); }
  int CreateNew(FileHandle f, const std::string& n, std::uint32_t p, FileHandle& h) override {
    return real_.CreateNew(f, n, p, h);
  }
  int OpenInPlace(FileHandle f, const std::string& n, InPlaceOpening w, FileHandle& h) override {
    return real_.OpenInPlace(f, n, w, h);
  }
  int OpenPathInPlace(OutputFolder o, const std::string& p, InPlaceOpening w, FileHandle& h) override {
    return real_.OpenPathInPlace(o, p, w, h);
  }
  int OpenToRead(FileHandle f, const std::string& p, FileHandle& h) override { return real_.OpenToRead(f, p, h); }
  int Read(FileHandle f, char* b, std::size_t c, std::size_t& r) override { return real_.Read(f, b, c, r); }
  int Status(FileHandle f, FileStatus& s) override { return real_.Status(f, s); }
  int ChangeOwner(FileHandle f, std::uint32_t o, std::uint32_t g) override { return real_.ChangeOwner(f, o, g); }
  int ChangePermissions(FileHandle f, std::uint32_t p) override { return real_.ChangePermissions(f, p); }
  // The one call that does not reach the real file system. Files are still opened, created,
  // renamed and removed for real, so a test can look in the folder for what a failed write left
  // behind.
  int Write(FileHandle, std::string_view, std::size_t&) override { return ENOSPC; }
  int Truncate(FileHandle f, std::uint64_t l) override { return real_.Truncate(f, l); }
  int Lock(FileHandle f) override { return real_.Lock(f); }
  int Sync(FileHandle f) override { return real_.Sync(f); }
  int Close(FileHandle f) override { return real_.Close(f); }
  int Rename(FileHandle f, const std::string& a, const std::string& b) override { return real_.Rename(f, a, b); }
  int Remove(FileHandle f, const std::string& n) override { return real_.Remove(f, n); }
  int SyncFolder(FileHandle f) override { return real_.SyncFolder(f); }
  std::uint32_t UserId() override { return real_.UserId(); }
  void HoldSignals() override { real_.HoldSignals(); }
  void ReleaseSignals() override { real_.ReleaseSignals(); }
  std::uint64_t NameNoise() override { return real_.NameNoise(); }

 private:
  FileSystem& real_ = SystemFileSystem();
};

TEST_F(WindowsFileSystemTest, ANewFileAndAReplacedOneHoldTheLinesAndNothingIsLeftBeside) {
  EXPECT_EQ(Write(Name("set.tle")), "");
  EXPECT_EQ(Read("set.tle"), kWritten);
  std::string readBack;
  EXPECT_EQ(ReadWholeFile(SystemFileSystem(), WorkingFolder().handle, Name("set.tle"), readBack), 0);
  EXPECT_EQ(readBack, kWritten);
  // At 39 bytes this is longer than the nine written over it; an overwrite that left the old tail
  // in place would fail the comparison.
  Put("old.tle", "the old file, longer than the new one\r\n");
  EXPECT_EQ(Write(Name("old.tle")), "");
  EXPECT_EQ(Read("old.tle"), kWritten);
  // set.tle and old.tle; a leftover helper file would be a third entry.
  EXPECT_EQ(Entries().size(), 2u);
}

TEST_F(WindowsFileSystemTest, AFailedWriteKeepsTheOldFile) {
  Put("old.tle", "old\r\n");
  FullDisk full;
  EXPECT_EQ(Write(Name("old.tle"), full), "Disk full");
  EXPECT_EQ(Read("old.tle"), "old\r\n");
  // Comparing the whole list shows both that the old file kept its name and that no partly written
  // file stayed beside it.
  EXPECT_EQ(Entries(), std::vector<std::string>{"old.tle"});
}

TEST_F(WindowsFileSystemTest, AReadOnlyFileIsRefusedAndKept) {
  Put("kept.tle", "kept\r\n");
  // An ASSERT, since without the attribute the write below would not be a refusal case at all.
  ASSERT_TRUE(::SetFileAttributesW((folder_ / "kept.tle").c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(Write(Name("kept.tle")), "Path/File access error");
  EXPECT_EQ(Read("kept.tle"), "kept\r\n");
  EXPECT_EQ(Entries().size(), 1u);
}

TEST_F(WindowsFileSystemTest, DevicesAndHardLinkedFilesAreWrittenInPlace) {
  EXPECT_EQ(Write("NUL"), "");
  // The device name counts in small letters and behind a folder too. The entry count at the end
  // would reveal an ordinary file called nul.
  EXPECT_EQ(Write(Name("nul")), "");
  Put("first.tle", "old\r\n");
  ASSERT_TRUE(::CreateHardLinkW((folder_ / "second.tle").c_str(), (folder_ / "first.tle").c_str(), nullptr));
  EXPECT_EQ(Write(Name("first.tle")), "");
  EXPECT_EQ(Read("first.tle"), kWritten);
  EXPECT_EQ(Read("second.tle"), kWritten);
  EXPECT_EQ(Entries().size(), 2u);
}

// Name joins with a backslash, so the second path mixes both separators.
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
  // Characters that Windows does not allow in a file name come first, then a folder that does not
  // exist, then a folder given as the file. The colon matters most: on NTFS "a:b" can open a
  // stream b of a file a.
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
  // Checked after all the cases: none may leave a file, such as the "a" that opening "a:b" could
  // create.
  EXPECT_EQ(Entries(), std::vector<std::string>{"folder"});
}

}  // namespace
}  // namespace orbwrite
