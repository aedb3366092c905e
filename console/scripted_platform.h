#pragma once

#include <fcntl.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "console/platform.h"

namespace orbwrite {

// The working folder of the program, as the platform names it for output files.
#ifdef _WIN32
inline constexpr int kWorkingFolderDescriptor = -1;
#else
inline constexpr int kWorkingFolderDescriptor = AT_FDCWD;
#endif

// A run with redirected input and output held in memory: the input bytes are the
// keys, everything displayed lands in `output`, and output files are named relative
// to `folder`. For tests and fuzzers.
class ScriptedPlatform final : public Platform {
 public:
  explicit ScriptedPlatform(std::string_view inputBytes, int folderDescriptor = kWorkingFolderDescriptor)
      : input(inputBytes), folder(folderDescriptor) {}

  std::string input;
  std::size_t inputPosition = 0;
  std::string output;
  int folder;
  // Keep output files inside `folder` whatever name is typed.
  bool confined = false;
  // Writes fail (OutputLost) once the output would grow past this many bytes.
  std::size_t outputLimit = std::string::npos;

  bool InputIsTerminal() override { return false; }
  bool OutputIsTerminal() override { return false; }

  int ReadByte() override {
    if (inputPosition == input.size()) return kEndOfInput;
    return static_cast<unsigned char>(input[inputPosition++]);
  }
  int ReadByteWithin(int) override {
    return inputPosition == input.size() ? kNoByte : ReadByte();
  }
  std::string DiscardTypeAhead() override { return {}; }

  void Write(std::string_view bytes) override {
    if (outputLimit != std::string::npos && output.size() + bytes.size() > outputLimit) {
      throw OutputLost{};
    }
    output.append(bytes);
  }

  int Columns() override { return 80; }
  // A redirected run must never change the terminal's modes.
  int rawModeSwitches = 0;
  void EnterRawMode() override { ++rawModeSwitches; }
  void LeaveRawMode() override { ++rawModeSwitches; }
  void Pause() override {}
  int FolderDescriptor() override { return folder; }
  bool ConfinesOutputToFolder() override { return confined; }
};

}  // namespace orbwrite
