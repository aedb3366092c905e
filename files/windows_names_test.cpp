// Names through the Windows calls: resolved as Windows resolves them, devices with a
// colon, long paths, and the arguments of the command line kept in UTF-16 (under wine
// in CI).

#include "files/windows_names.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "files/file_system.h"
#include "files/output_file.h"
#include "testing/fatal_error_testing.h"

namespace orbwrite {
namespace {

namespace fs = std::filesystem;

constexpr char kWritten[] = "T\r\n1\r\n2\r\n";

// The new contents: the lines, after the old file's bytes when `adds`.
NewContents Lines(bool adds) {
  return {adds, [](const OldFile& old) { return NewBytes{std::string(old.bytes) + kWritten, {}}; }};
}

std::string WriteMessage(const std::string& name, bool adds = false) {
  return FatalMessageOf([&] { WriteOutputFile(SystemFileSystem(), WorkingFolder(), name, Lines(adds)); });
}

// Full paths of any length, for the test's own calls.
std::wstring Prefixed(const std::wstring& path) { return L"\\\\?\\" + path; }

std::string ReadBack(const std::wstring& path) {
  std::ifstream file(fs::path(Prefixed(path)), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// The names in a folder, "." and ".." left out.
std::vector<std::wstring> Entries(const std::wstring& folder) {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW found;
  const HANDLE search = ::FindFirstFileW(Prefixed(folder + L"\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    const std::wstring name = found.cFileName;
    if (name != L"." && name != L"..") names.push_back(name);
  } while (::FindNextFileW(search, &found));
  ::FindClose(search);
  return names;
}

// The names in a folder that start with ".", as temporary names do.
std::vector<std::wstring> HiddenEntries(const std::wstring& folder) {
  std::vector<std::wstring> hidden;
  for (const std::wstring& name : Entries(folder)) {
    if (name.starts_with(L".")) hidden.push_back(name);
  }
  return hidden;
}

void RemoveTree(const std::wstring& path) {
  for (const std::wstring& name : Entries(path)) {
    const std::wstring entry = path + L"\\" + name;
    if (!::DeleteFileW(Prefixed(entry).c_str())) RemoveTree(entry);
  }
  ::RemoveDirectoryW(Prefixed(path).c_str());
}

class WindowsNamesTest : public ::testing::Test {
 protected:
  WindowsNamesTest()
      : folder_((fs::temp_directory_path() / ("orbwrite-names-" + std::to_string(::GetCurrentProcessId()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                    .wstring()) {
    fs::create_directories(folder_);
    wchar_t current[MAX_PATH];
    ::GetCurrentDirectoryW(MAX_PATH, current);
    current_ = current;
  }
  ~WindowsNamesTest() override {
    ::SetCurrentDirectoryW(current_.c_str());
    RemoveTree(folder_);
  }

  // The scratch folder's full path as bytes (it is plain ASCII).
  std::string Folder() const { return std::string(folder_.begin(), folder_.end()); }

  std::wstring folder_;
  std::wstring current_;
};

// With the current folder in a folder of the scratch's drive, and from another drive
// whose environment names the scratch drive's current folder ("=C:", as cmd keeps it).
TEST_F(WindowsNamesTest, ANameGoesWhereWindowsResolvesIt) {
  const std::wstring sub = folder_ + L"\\sub";
  fs::create_directories(sub);
  const std::string drive = Folder().substr(0, 2);
  const std::string rootRelative = Folder().substr(2) + "\\sub\\root.tle";   // "\users\...\sub\root.tle"
  struct Case {
    std::string name;
    std::wstring lands;
  };
  const Case fromSub[] = {
      {drive + "x.tle", sub + L"\\x.tle"},
      {drive + "..\\up.tle", folder_ + L"\\up.tle"},
      {drive + "../forward.tle", folder_ + L"\\forward.tle"},
      {rootRelative, sub + L"\\root.tle"},
      {"..\\sub\\.\\dot.tle", sub + L"\\dot.tle"},
  };
  ASSERT_TRUE(::SetCurrentDirectoryW(sub.c_str()));
  for (const Case& c : fromSub) {
    EXPECT_EQ(WriteMessage(c.name), "") << c.name;
    EXPECT_EQ(ReadBack(c.lands), kWritten) << c.name;
  }

  wchar_t program[MAX_PATH];
  const DWORD length = ::GetModuleFileNameW(nullptr, program, MAX_PATH);
  ASSERT_GT(length, 2u);
  const std::wstring programFolder = fs::path(program).parent_path().wstring();
  if (programFolder.substr(0, 2) == folder_.substr(0, 2)) GTEST_SKIP() << "no second drive";
  ASSERT_TRUE(::SetCurrentDirectoryW(programFolder.c_str()));
  const std::wstring variable = L"=" + folder_.substr(0, 2);
  ASSERT_TRUE(::SetEnvironmentVariableW(variable.c_str(), sub.c_str()));
  EXPECT_EQ(WriteMessage(drive + "other.tle"), "");
  EXPECT_EQ(ReadBack(sub + L"\\other.tle"), kWritten);
  EXPECT_EQ(WriteMessage(drive + "other.tle", true), "");
  EXPECT_EQ(ReadBack(sub + L"\\other.tle"), std::string(kWritten) + kWritten);
  ::SetEnvironmentVariableW(variable.c_str(), nullptr);
}

TEST_F(WindowsNamesTest, NulAndComWithAColonAreTheDevices) {
  for (const std::string& name : {std::string("NUL:"), std::string("nul:"), Folder() + "\\NUL:"}) {
    EXPECT_EQ(WriteMessage(name), "") << name;
  }
  EXPECT_FALSE(IsBadFileName("COM1:"));
  EXPECT_EQ(Entries(folder_), std::vector<std::wstring>());
}

// Targets of 252 and 259 characters, whose temporary name beside passes 260, and
// targets beyond 260 in deep folders: written new, then replaced with the old
// contents read, and nothing left beside.
TEST_F(WindowsNamesTest, LongNamesAreWrittenAndReplaced) {
  for (const std::size_t length : {252u, 259u, 300u, 700u}) {
    std::wstring folder = folder_;
    while (length - folder.size() > 200) {
      folder += L"\\" + std::wstring(120, L'd');
      ::CreateDirectoryW(Prefixed(folder).c_str(), nullptr);
    }
    const std::wstring path = folder + L"\\" + std::wstring(length - folder.size() - 5, L'n') + L".tle";
    ASSERT_EQ(path.size(), length);
    const std::string name(path.begin(), path.end());
    EXPECT_EQ(WriteMessage(name), "") << length;
    EXPECT_EQ(WriteMessage(name, true), "") << length;
    EXPECT_EQ(ReadBack(path), std::string(kWritten) + kWritten) << length;
    std::string read;
    EXPECT_EQ(ReadWholeFile(SystemFileSystem(), WorkingFolder(), name, read), 0) << length;
    EXPECT_EQ(read, std::string(kWritten) + kWritten) << length;
    EXPECT_EQ(HiddenEntries(folder), std::vector<std::wstring>()) << length;
  }
}

// An argument's name keeps its characters whatever the code page holds of them: its
// bytes, which may show "?" for a character the code page lacks, name the same file
// in the name itself, in the temporary name beside it and when typed again, and are
// judged as those characters; a "?" typed elsewhere stays a wildcard.
TEST_F(WindowsNamesTest, AnArgumentsNameKeepsItsCharacters) {
  const std::wstring wideName = L"\u885B\u661F \u00E9\u0142.tle";   // 衛星 éł.tle
  const std::string argument = ArgumentBytes(1, L"--output=" + folder_ + L"\\" + wideName);
  ASSERT_TRUE(argument.starts_with("--output="));
  const std::string name = argument.substr(9);
  const std::string part = name.substr(Folder().size() + 1);   // "?? é?.tle" in code page 1252
  EXPECT_TRUE(KeepArgumentName(1, name));
  std::wstring wide;
  ASSERT_TRUE(Widened(name, wide));
  EXPECT_EQ(wide, folder_ + L"\\" + wideName);
  ASSERT_TRUE(Widened(Folder() + "\\." + part + ".AbC123", wide));
  EXPECT_EQ(wide, folder_ + L"\\." + wideName + L".AbC123");
  ASSERT_TRUE(Widened(part, wide));   // as typed in its folder
  EXPECT_EQ(wide, wideName);
  EXPECT_FALSE(IsBadFileName(name));

  EXPECT_EQ(WriteMessage(name), "");
  EXPECT_EQ(WriteMessage(name, true), "");
  EXPECT_EQ(ReadBack(folder_ + L"\\" + wideName), std::string(kWritten) + kWritten);
  EXPECT_EQ(Entries(folder_), std::vector<std::wstring>{wideName});

  // A "?" that stands for no whole part of the name is a wildcard.
  if (name.find('?') == std::string::npos) GTEST_SKIP() << "the names' code page holds every character";
  for (const std::string& typed : {Folder() + "\\a?b.tle", Folder() + "\\a" + part,
                                   Folder() + "\\" + part.substr(0, part.size() - 4) + "x.tle"}) {
    EXPECT_TRUE(IsBadFileName(typed)) << typed;
  }
}

}  // namespace
}  // namespace orbwrite
