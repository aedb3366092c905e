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

namespace {

// The pieces of the opened file, as ReadFileInPieces hands them.
int ReadPieces(FileSystem& files, FileHandle file, const std::function<bool(std::string_view piece)>& take,
               std::uint64_t most) {
  // One piece at a time in the same block, so that reading costs no memory of its own.
  char bytes[65536];
  for (std::uint64_t total = 0;;) {
    // No more than one byte past the most is asked for: that byte refuses the file.
    const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(sizeof bytes, most + 1 - total));
    std::size_t read = 0;
    if (const int error = files.Read(file, bytes, count, read)) return error;
    if (read == 0) return 0;
    total += read;
    if (total > most) return kMoreThanMostBytesRead;
    if (!take(std::string_view(bytes, read))) return 0;
  }
}

}  // namespace

int ReadFileInPieces(FileSystem& files, OutputFolder folder, const std::string& path,
                     const std::function<bool(std::string_view piece)>& take, std::uint64_t most) {
  FileHandle handle = kNoHandle;
  if (const int error = files.OpenToRead(folder, path, handle)) return error;
  const OpenedFile file(files, handle);
  return ReadPieces(files, file.get(), take, most);
}

int ReadWholeFile(FileSystem& files, OutputFolder folder, const std::string& path, std::string& contents,
                  std::uint64_t most) {
  contents.clear();
  FileHandle handle = kNoHandle;
  if (const int error = files.OpenToRead(folder, path, handle)) return error;
  const OpenedFile file(files, handle);
  // Room for the whole file at once when it says how long it is, so that a file of
  // many sets is neither copied as it grows nor given twice its room. Only a hint: a
  // file that cannot say, or says wrong, is read all the same.
  FileStatus status;
  if (files.Status(file.get(), status) == 0 && status.kind == FileKind::kRegular) {
    contents.reserve(static_cast<std::size_t>(std::min(status.size, most) + 1));
  }
  return ReadPieces(
      files, file.get(),
      [&contents](std::string_view piece) {
        contents.append(piece);
        return true;
      },
      most);
}

std::string ReadRefusalMessage(std::string_view name, int error) {
  if (error == kMoreThanMostBytesRead) {
    static_assert(kMostBytesRead == std::uint64_t{64} << 20, "the message names the most");
    return std::string(name) + ": more than 64 MiB, the most a file of sets may hold";
  }
  return std::string(name) + ": " + FileErrorMessage(error, FileStage::kOpen);
}

}  // namespace orbwrite
