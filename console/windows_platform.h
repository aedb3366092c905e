#pragma once

#include <cstddef>
#include <string>

#include "console/platform.h"
#include "console/windows_keys.h"

namespace orbwrite {

// The program's own standard input and output on Windows, a console or redirected.
//
// A console is a handle that GetConsoleMode accepts (NUL, a character device that
// _isatty calls a terminal, is not one). Redirected input, output and standard error
// are read and written with ReadFile and WriteFile as bytes, never through the C
// runtime's text mode, so that CR LF stays CR LF. As on POSIX, redirected input is
// read in blocks (a regular file is left just after the last byte the run used) and
// redirected output is held back and written in blocks: before every read that may
// wait, by Flush and at every end.
//
// A console's modes are saved at the start and put back at every end: by LeaveRawMode
// and the destructor, and by the ending hook it registers for its lifetime
// (base/ending_signals.h), which Ctrl+C, Ctrl+Break, the closing console, a crash and
// abort run first; it also writes out the output held back, and then the process
// ends as it would have. A console output gets virtual terminal processing for
// the whole run, so that the screen's escape sequences work as on a terminal; a
// console that has none (before Windows 10) is written to as redirected output is.
// Raw mode is on only while an answer is edited or a key is awaited: console input
// without line input, echo or processed input (Ctrl+C is a key), with window events.
// Each input record, read as UTF-16 (ReadConsoleInputW), is turned into the bytes a
// terminal would send (windows_keys.h), its character in the console's input code
// page; a window size record into kWindowResized, a key without bytes into
// kKeyWithoutByte and a character the code page cannot hold into kCharacterRefused.
// The bytes of one record are one key: ReadByteWithin gives kNoByte after them at once,
// so that Esc is Esc however soon the next key comes.
// Texts are shown by the console output code page (DisplayOfCodePage), read at the start.
class WindowsPlatform final : public Platform {
 public:
  WindowsPlatform();
  ~WindowsPlatform() override;
  WindowsPlatform(const WindowsPlatform&) = delete;
  WindowsPlatform& operator=(const WindowsPlatform&) = delete;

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
  void Pause() override;
  const DisplayRule& Display() override;

 private:
  enum class ConsoleRead { kKey, kWithinKey, kTypeAhead };
  int ReadRedirectedByte();
  // The next byte of the console's keys within `milliseconds` (-1: as long as it
  // takes), or kNoByte, or one of the key codes; a window size record gives
  // kWindowResized to a kKey read in raw mode, and is kept for one otherwise. A
  // kWithinKey read right after a record's last byte is kNoByte.
  int ReadConsoleByte(int milliseconds, ConsoleRead read);

  void* input_;
  void* output_;
  void* error_;
  bool inputIsTerminal_ = false;
  bool outputIsTerminal_ = false;
  bool errorIsTerminal_ = false;
  bool errorIsSameAsOutput_ = false;
  bool rawMode_ = false;
  unsigned long foundInputMode_ = 0;
  unsigned long foundOutputMode_ = 0;
  ConsoleKeyTranslator translator_;
  std::string keyBytes_;  // translated from a record and not yet read
  std::size_t keyBytesTaken_ = 0;
  bool keyEnded_ = false;  // the last byte taken was its record's last
  bool refusalPending_ = false;
  bool resizePending_ = false;
  DisplayRule display_;
  bool inputIsDiskFile_ = false;
  unsigned char inputBlock_[4096];  // redirected input read and not yet taken:
  std::size_t inputNext_ = 0;       // [inputNext_, inputEnd_)
  std::size_t inputEnd_ = 0;
};

// How a console shows the bytes of a code page: UTF-8 for 65001; for the others what
// Windows makes of each byte (MultiByteToWideChar) and which bytes begin a character
// of two (IsDBCSLeadByteEx); the 8-bit rule when the code page is not known.
DisplayRule DisplayOfCodePage(unsigned codePage);

}  // namespace orbwrite
