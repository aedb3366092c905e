#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "console/platform.h"

namespace orbwrite {

// A run with redirected input and output held in memory: the input bytes are the
// keys, everything displayed lands in `output` and the standard error in
// `errorOutput`. For tests and fuzzers.
class ScriptedPlatform final : public Platform {
 public:
  explicit ScriptedPlatform(std::string_view inputBytes) : input(inputBytes) {}

  std::string input;
  std::size_t inputPosition = 0;
  std::string output;
  std::string errorOutput;
  bool errorIsTerminal = false;
  // The two outputs are kept apart; set to play a standard error that is the standard
  // output (2>&1).
  bool errorIsSameAsOutput = false;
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
  void WriteError(std::string_view bytes) override { errorOutput.append(bytes); }
  bool ErrorIsTerminal() override { return errorIsTerminal; }
  bool ErrorIsSameAsOutput() override { return errorIsSameAsOutput; }

  int Columns() override { return 80; }
  // A redirected run must never change the terminal's modes.
  int rawModeSwitches = 0;
  void EnterRawMode() override { ++rawModeSwitches; }
  void LeaveRawMode() override { ++rawModeSwitches; }
  void Pause() override {}
};

}  // namespace orbwrite
