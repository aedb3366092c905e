/*
 * Sorts a file by its attribute bits and reparse tag, and shortens a final path, from the
 * arguments alone and without a Windows call.
 */
#include "files/windows_file_kind.h"

namespace orbwrite {

namespace {

// The values of the Windows headers, which this file does without.
constexpr std::uint32_t kFolderAttribute = 0x10;          // FILE_ATTRIBUTE_DIRECTORY
constexpr std::uint32_t kReparsePointAttribute = 0x400;   // FILE_ATTRIBUTE_REPARSE_POINT
constexpr std::uint32_t kSymbolicLinkTag = 0xA000000C;    // IO_REPARSE_TAG_SYMLINK

}  // namespace

FileKind KindOfWindowsFile(bool onDisk, std::uint32_t attributes, std::uint32_t reparseTag) {
  if (!onDisk) return FileKind::kOther;
  // Tested before the folder bit: a symbolic link to a folder has both (0x410) and would otherwise
  // be kFolder.
  if ((attributes & kReparsePointAttribute) != 0 && reparseTag == kSymbolicLinkTag) return FileKind::kLink;
  return (attributes & kFolderAttribute) != 0 ? FileKind::kFolder : FileKind::kRegular;
}

std::wstring WithoutLocalPrefix(std::wstring_view finalPath) {
  constexpr std::wstring_view kLocal = L"\\\\?\\";
  constexpr std::wstring_view kNetwork = L"\\\\?\\UNC\\";
  // Goes first, as kNetwork also starts with kLocal. The cut at 7 of its 8 characters keeps one
  // backslash, and the one added makes the two before the server.
  if (finalPath.starts_with(kNetwork)) return L"\\" + std::wstring(finalPath.substr(kNetwork.size() - 1));
  if (finalPath.starts_with(kLocal)) return std::wstring(finalPath.substr(kLocal.size()));
  return std::wstring(finalPath);
}

}  // namespace orbwrite
