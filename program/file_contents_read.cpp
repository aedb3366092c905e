#include "program/file_contents_read.h"

namespace orbwrite {

namespace {

int ReadWith(FileSystem& files, OutputFolder folder, const std::string& path, FileContentsReader& reader) {
  return ReadFileInPieces(files, folder, path, [&reader](std::string_view piece) {
    reader.Read(piece);
    return true;
  });
}

}  // namespace

int ReadContentsOfFile(FileSystem& files, OutputFolder folder, const std::string& path, const ContentsTakers& takers,
                       FileContents& contents) {
  // A regular file can be read again: its sets are read among text only once the set
  // file reader has refused them. A pipe or a device is read once, both ways at once.
  FileStatus status;
  const bool readsAgain =
      files.StatusFollowing(folder, path, status) == 0 && status.kind == FileKind::kRegular;
  FileContentsReader reader(path, takers, readsAgain ? TextReading::kLater : TextReading::kBeside);
  if (const int error = ReadWith(files, folder, path, reader)) return error;
  contents = reader.End();
  if (!reader.AmongTextLeft()) return 0;
  const ContentsTakers amongText{nullptr, nullptr, takers.setAmongText};
  FileContentsReader again(path, amongText, TextReading::kBeside);
  if (const int error = ReadWith(files, folder, path, again)) return error;
  FileContents read = again.End();
  // A file that has become one of records between the two reads keeps the first.
  if (read.holds != FileHolds::kRecords) contents = std::move(read);
  return 0;
}

}  // namespace orbwrite
