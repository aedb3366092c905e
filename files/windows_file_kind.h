#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "files/file_system.h"

namespace orbwrite {

// What the writer takes a Windows file for, from what a handle opened on the name
// itself (FILE_FLAG_OPEN_REPARSE_POINT) says of it: a device, a pipe or a console
// (not on disk) is kOther; a symbolic link (IO_REPARSE_TAG_SYMLINK) is kLink, followed
// to the file it leads to; every other reparse point (a cloud file, a deduplicated
// one, a junction) is the file or folder its attributes say, read and written through
// as any other, so that no file is written in place without its old bytes read.
//   on disk, ARCHIVE                      -> kRegular
//   on disk, REPARSE_POINT, a cloud tag   -> kRegular
//   on disk, REPARSE_POINT, SYMLINK       -> kLink
//   not on disk (NUL, COM1)               -> kOther
// A pure table: built and tested on every system.
FileKind KindOfWindowsFile(bool onDisk, std::uint32_t attributes, std::uint32_t reparseTag);

// A final path (GetFinalPathNameByHandleW) as a name that the program takes:
// "\\?\C:\x" -> "C:\x", "\\?\UNC\server\share\x" -> "\\server\share\x"; any other
// is left as it is.
std::wstring WithoutLocalPrefix(std::wstring_view finalPath);

}  // namespace orbwrite
