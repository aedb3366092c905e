#include "files/windows_file_kind.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace orbwrite {
namespace {

// Only a symbolic link is followed; a reparse point of any other kind is the file or
// folder it is (wine cannot make reparse points, so the Windows calls that give these
// values are not run in CI; the decision is).
TEST(WindowsFileKindTest, OnlyASymbolicLinkIsALinkAndEveryOtherReparsePointIsWhatItHolds) {
  constexpr std::uint32_t kArchive = 0x20, kFolder = 0x10, kReparse = 0x400, kHiddenSystem = 0x6;
  constexpr std::uint32_t kOffline = 0x1000, kRecallOnData = 0x400000;   // a cloud file not yet on the disk
  struct Case {
    const char* what;
    bool onDisk;
    std::uint32_t attributes;
    std::uint32_t tag;
    FileKind kind;
  };
  const Case cases[] = {
      {"a plain file", true, kArchive, 0, FileKind::kRegular},
      {"a hidden system file", true, kArchive | kHiddenSystem, 0, FileKind::kRegular},
      {"a folder", true, kFolder, 0, FileKind::kFolder},
      {"a symbolic link to a file", true, kArchive | kReparse, 0xA000000C, FileKind::kLink},
      {"a symbolic link to a folder", true, kFolder | kReparse, 0xA000000C, FileKind::kLink},
      {"a junction", true, kFolder | kReparse, 0xA0000003, FileKind::kFolder},
      {"a cloud file", true, kArchive | kReparse | kOffline | kRecallOnData, 0x9000001A, FileKind::kRegular},
      {"a deduplicated file", true, kArchive | kReparse, 0x80000013, FileKind::kRegular},
      {"a link tag without the reparse attribute", true, kArchive, 0xA000000C, FileKind::kRegular},
      {"a device", false, 0, 0, FileKind::kOther},
  };
  for (const Case& c : cases) EXPECT_EQ(KindOfWindowsFile(c.onDisk, c.attributes, c.tag), c.kind) << c.what;
}

TEST(WindowsFileKindTest, AFinalPathBecomesTheNameOfItsDriveOrShare) {
  const struct {
    const wchar_t* finalPath;
    const wchar_t* name;
  } cases[] = {
      {L"\\\\?\\C:\\work\\sats.tle", L"C:\\work\\sats.tle"},
      {L"\\\\?\\UNC\\server\\share\\sats.tle", L"\\\\server\\share\\sats.tle"},
      {L"C:\\work\\sats.tle", L"C:\\work\\sats.tle"},
      {L"\\\\?\\", L""},
  };
  for (const auto& c : cases) EXPECT_EQ(WithoutLocalPrefix(c.finalPath), std::wstring(c.name));
}

}  // namespace
}  // namespace orbwrite
