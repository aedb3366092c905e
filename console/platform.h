#pragma once

#include <string>
#include <string_view>

#include "console/display_rule.h"

namespace orbwrite {

// What a run needs of the machine's keyboard, screen and standard error. The program
// runs on the real terminal and descriptors (TerminalPlatform); tests and fuzzers drive
// a whole run in process through ScriptedPlatform, with memory buffers.
class Platform {
 public:
  static constexpr int kEndOfInput = -1;   // ReadByte: the redirected input has ended
  static constexpr int kNoByte = -2;       // ReadByteWithin: nothing came in time
  static constexpr int kWindowResized = -3; // ReadByte in raw mode: the window was resized
  static constexpr int kResumed = -4;       // ReadByte in raw mode: stopped, now continued
  // From a keyboard that reports keys rather than bytes (the Windows console):
  static constexpr int kKeyWithoutByte = -5;     // a key that sends no byte: F1, Page Down
  static constexpr int kCharacterRefused = -6;   // a character the input's encoding cannot hold

  virtual ~Platform() = default;

  virtual bool InputIsTerminal() = 0;
  virtual bool OutputIsTerminal() = 0;

  // The next input byte (0 to 255), or kEndOfInput; in raw mode also kWindowResized
  // when the terminal's window changed size while a key was awaited, and kResumed
  // when the program was stopped (SIGTSTP) and has continued, raw mode on again, and
  // from a keyboard that reports keys kKeyWithoutByte and kCharacterRefused. An
  // input that has no byte yet is waited for: only its real end is kEndOfInput.
  virtual int ReadByte() = 0;
  // The next input byte if one arrives within `milliseconds`, else kNoByte. Used on a
  // terminal to tell a lone Esc from the start of an escape sequence. A keyboard that
  // reports keys gives kNoByte at once after a key's last byte, whatever follows: its
  // keys are never ambiguous, and Esc is Esc at once.
  virtual int ReadByteWithin(int milliseconds) = 0;
  // Drops every key typed ahead and not yet read, and gives back the bytes that had
  // come in, so that the caller can look for a Ctrl+C among them.
  virtual std::string DiscardTypeAhead() = 0;

  // Writes every byte to the standard output; throws OutputLost when it cannot. A
  // redirected output may be held back until the next read that waits for input.
  virtual void Write(std::string_view bytes) = 0;
  // Writes out what Write has held back; throws OutputLost when it cannot.
  virtual void Flush() {}

  // Writes the bytes to the standard error. A failure there is ignored: warnings are
  // an aid, and the run goes on without them.
  virtual void WriteError(std::string_view bytes) = 0;
  virtual bool ErrorIsTerminal() = 0;
  // Whether the standard error is the very file the standard output is (2>&1, or one
  // terminal for both), so that a line meant for both would be seen twice there.
  virtual bool ErrorIsSameAsOutput() = 0;

  // How the terminal reads the bytes it is shown (display_rule.h): 8-bit unless the
  // platform knows better.
  virtual const DisplayRule& Display() {
    static const DisplayRule eightBit = EightBitDisplay();
    return eightBit;
  }

  // The terminal's width in columns, read anew on each call so that a resized
  // window is followed; 80 when it cannot be read.
  virtual int Columns() = 0;

  // Raw keyboard mode while an answer is edited or a key is awaited. LeaveRawMode
  // puts back the modes the terminal had when the run found it.
  virtual void EnterRawMode() = 0;
  virtual void LeaveRawMode() = 0;
  // In raw mode, while an answer is edited: asks a terminal for bracketed pastes
  // (ESC [ ? 2004 h), so that a paste comes as one Paste key (key_decoder.h) and not
  // as keys. Only where both sides are a terminal that can be told so; LeaveRawMode
  // and every end of the process tell it to stop (ESC [ ? 2004 l). Nothing by default.
  virtual void EnterPasteMode() {}

  // The short pause before a key press is awaited after a fatal error or a break.
  virtual void Pause() = 0;
};

// Thrown when the standard output can no longer be written (a closed pipe, a full
// disk): the run ends with status 255 and nothing more is attempted on the screen.
// `error` is the failed write's errno, 0 when there is none (an in-memory limit).
struct OutputLost {
  int error = 0;
};

}  // namespace orbwrite
