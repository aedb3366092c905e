#include "files/file_system.h"

#include <algorithm>

namespace orbwrite {

// Wildcards are refused, since shells and scripts read a name holding them as a
// pattern of names; a NUL byte would cut the name short and name another file; other
// control bytes make names that shells and scripts mishandle. None of these bytes is
// the second byte of a double-byte character in any code page.
bool HoldsWildcardOrControlByte(std::string_view name) {
  return std::any_of(name.begin(), name.end(), [](char byte) {
    const auto code = static_cast<unsigned char>(byte);
    return code < 32 || code == 127 || byte == '*' || byte == '?';
  });
}

// The parts are taken from the end, so that the platform's own separators (and on
// Windows its double-byte characters) divide them.
bool HasPartLongerThanAFileName(std::string_view path) {
  for (;;) {
    const std::size_t folderPart = FolderPartLength(path);
    if (path.size() - folderPart > kLongestFileName) return true;
    if (folderPart == 0) return false;
    path = path.substr(0, folderPart - 1);
  }
}

int ReadWholeFile(FileSystem& files, OutputFolder folder, const std::string& path, std::string& contents) {
  FileHandle handle = kNoHandle;
  if (const int error = files.OpenToRead(folder, path, handle)) return error;
  OpenedFile file(files, handle);
  contents.clear();
  char bytes[65536];
  for (;;) {
    std::size_t read = 0;
    if (const int error = files.Read(file.get(), bytes, sizeof bytes, read)) return error;
    if (read == 0) return 0;
    contents.append(bytes, read);
  }
}

}  // namespace orbwrite
