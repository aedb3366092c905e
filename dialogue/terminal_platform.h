#pragma once

#include "dialogue/platform.h"

namespace orbwrite {

// The program's own standard input and output, a terminal or redirected.
class TerminalPlatform final : public Platform {
 public:
  TerminalPlatform();
  ~TerminalPlatform() override;
  TerminalPlatform(const TerminalPlatform&) = delete;
  TerminalPlatform& operator=(const TerminalPlatform&) = delete;

  bool InputIsTerminal() override;
  bool OutputIsTerminal() override;
  int ReadByte() override;
  int ReadByteWithin(int milliseconds) override;
  void DiscardTypeAhead() override;
  void Write(std::string_view bytes) override;
  int Columns() override;
  void EnterRawMode() override;
  void LeaveRawMode() override;
  void Pause() override;
  int FolderDescriptor() override;

 private:
  bool inputIsTerminal_;
  bool outputIsTerminal_;
};

}  // namespace orbwrite
