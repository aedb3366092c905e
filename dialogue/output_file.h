#pragma once

#include <string_view>

namespace orbwrite {

// Where output file names are resolved: a folder descriptor for openat, and whether
// a name may lead out of it.
struct OutputFolder {
  int descriptor;
  bool confined = false;
};

// Creates the file `name` or empties an existing one, writes the three lines each
// followed by CR LF, and closes it. Every refusal of the file system ends the run
// with its fatal message; a file already created by then stays behind with what
// reached it.
void WriteElementFile(OutputFolder folder, std::string_view name, std::string_view titleLine,
                      std::string_view line1, std::string_view line2);

// Stage of the file's life at which the file system refused.
enum class FileStage { kOpen, kWrite };

// The fatal message for a refusal with the error number `error` at `stage`.
const char* FileErrorMessage(int error, FileStage stage);

}  // namespace orbwrite
