#include "files/file_system.h"

namespace orbwrite {

int ReadWholeFile(FileSystem& files, FileHandle folder, const std::string& path, std::string& contents) {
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
