#include "program/file_contents_read.h"

namespace orbwrite {

int ReadContentsOfFile(FileSystem& files, OutputFolder folder, const std::string& path, const ContentsTakers& takers,
                       FileContents& contents) {
  FileContentsReader reader(path, takers);
  if (const int error = ReadFileInPieces(files, folder, path, [&reader](std::string_view piece) {
        reader.Read(piece);
        return true;
      })) {
    return error;
  }
  contents = reader.End();
  return 0;
}

}  // namespace orbwrite
