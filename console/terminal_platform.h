#pragma once

#include <termios.h>

#include "console/platform.h"

namespace orbwrite {

// The program's own standard input and output, a terminal or redirected; redirected
// ones are read and written in blocks (standard_streams.h), and Flush writes out what
// is held back.
//
// When the input is a terminal its modes are saved at the start and put back at every
// end: by LeaveRawMode and the destructor, and by the ending hook it registers for its
// lifetime (base/ending_signals.h), which every signal that would end the process and
// can be caught runs first (the real-time signals included; signals found ignored
// stay ignored). That hook, set whatever the streams are, restores the saved modes
// and writes out the output held back; then the signal ends the process as it would
// have. Raw mode is on only while an answer is edited or a key is awaited.
// SIGTSTP in raw mode restores the modes and stops; on SIGCONT ReadByte enters raw
// mode again and gives kResumed, so that the editor draws the answer anew. SIGWINCH is
// turned into kWindowResized from ReadByte in raw mode, so that the editor follows a
// resized window at once. SIGPIPE is ignored: a closed output is an OutputLost, after
// one line on the standard error, and a closed standard error a warning lost. An input
// left non-blocking is waited for with poll.
// Bracketed paste, asked by EnterPasteMode when the output is a terminal too, is told
// to stop wherever the modes are put back: LeaveRawMode, the ending hook and SIGTSTP
// (and asked again on SIGCONT), so that the shell never gets a paste it did not ask for.
// Texts are shown by the locale's character set (DisplayOfThisTerminal), read once.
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
  std::string DiscardTypeAhead() override;
  void Write(std::string_view bytes) override;
  void Flush() override;
  void WriteError(std::string_view bytes) override;
  bool ErrorIsTerminal() override;
  bool ErrorIsSameAsOutput() override;
  int Columns() override;
  void EnterRawMode() override;
  void LeaveRawMode() override;
  void EnterPasteMode() override;
  void Pause() override;
  const DisplayRule& Display() override;

 private:
  bool inputIsTerminal_;
  bool outputIsTerminal_;
  bool errorIsTerminal_;
  bool errorIsSameAsOutput_;
  bool rawMode_ = false;
  bool pasteMode_ = false;
  termios foundModes_{};
  DisplayRule display_;
};

}  // namespace orbwrite
