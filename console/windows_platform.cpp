#include "console/windows_platform.h"

#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <optional>

#include "base/ending_signals.h"
#include "base/windows_error_numbers.h"
#include "base/windows_write.h"
#include "console/terminal_text.h"
#include "console/windows_keys.h"

namespace orbwrite {

namespace {

// ---- Output ---------------------------------------------------------------------------

// Writes every byte to `handle`; false, with the system's error code in `failure`,
// when it refuses.
bool WriteAll(HANDLE handle, std::string_view bytes, DWORD& failure) {
  failure = WriteAllToHandle(handle, bytes);
  return failure == 0;
}

// The errno value of a failed write, for the warning that names it; EIO for a code
// without a counterpart.
int ErrorNumberOf(DWORD failure) { return ErrorNumberOfWindowsError(failure, EIO); }

// A redirected output is held back and written in blocks; what is held goes out
// before every read that may wait for input and at every end, also from the
// ending hook below. For a control event the hook runs on a thread of its own: the
// lock keeps the held bytes whole, and the hook only tries it, so that a write held
// up by a full pipe cannot hold it up too.
constexpr std::size_t kBlock = 4096;
std::mutex heldOutputLock;
HANDLE heldOutputHandle = INVALID_HANDLE_VALUE;
std::string heldOutput;
bool outputLost = false;

// Writes out what is held back; the lock is held. Throws OutputLost when it cannot,
// and every write after that throws it too.
void WriteHeldOutput() {
  DWORD failure = 0;
  const bool written = WriteAll(heldOutputHandle, heldOutput, failure);
  heldOutput.clear();
  if (!written) {
    outputLost = true;
    throw OutputLost{ErrorNumberOf(failure)};
  }
}

// At an end: what is held back is written, a failure not reported again.
void WriteHeldOutputAtEnd() {
  const std::unique_lock lock(heldOutputLock, std::try_to_lock);
  if (!lock.owns_lock() || outputLost) return;
  DWORD failure = 0;
  WriteAll(heldOutputHandle, heldOutput, failure);
  heldOutput.clear();
}

// ---- Modes kept for every way out ---------------------------------------------------
// The ending hook runs on a thread of its own (for a control event) or in the middle
// of a failure; it puts the found modes back and writes out the output held back.

HANDLE consoleInput = INVALID_HANDLE_VALUE;
HANDLE consoleOutput = INVALID_HANDLE_VALUE;
DWORD foundInputModeForHandlers = 0;
DWORD foundOutputModeForHandlers = 0;
volatile LONG inputModeSaved = 0;
volatile LONG outputModeSaved = 0;

void RestoreFoundModes() {
  if (inputModeSaved) ::SetConsoleMode(consoleInput, foundInputModeForHandlers);
  if (outputModeSaved) ::SetConsoleMode(consoleOutput, foundOutputModeForHandlers);
}

// Before the process ends (base/ending_signals.h: a control event, a crash, abort):
// the found modes back, and the output held back written out.
void RestoreBeforeEnding() {
  RestoreFoundModes();
  WriteHeldOutputAtEnd();
}

// ---- Modes --------------------------------------------------------------------------

// Raw mode: every key as a record, with window size records; no line editing, no
// echo, and Ctrl+C a key rather than a signal. Keys come as key records, never as
// virtual terminal sequences.
DWORD RawInputMode(DWORD mode) {
  mode &= ~static_cast<DWORD>(ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT | ENABLE_PROCESSED_INPUT |
                              ENABLE_VIRTUAL_TERMINAL_INPUT);
  return mode | ENABLE_WINDOW_INPUT;
}

// Escape sequences interpreted, and the wrap at the last column pending until the
// next character, as on a terminal.
DWORD TerminalOutputMode(DWORD mode) {
  return mode | ENABLE_PROCESSED_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING | DISABLE_NEWLINE_AUTO_RETURN;
}

// ---- Input --------------------------------------------------------------------------

ConsoleInputEvent EventOf(const INPUT_RECORD& record) {
  ConsoleInputEvent event;
  if (record.EventType == WINDOW_BUFFER_SIZE_EVENT) {
    event.kind = ConsoleInputEvent::Kind::kWindowSize;
  } else if (record.EventType == KEY_EVENT) {
    const KEY_EVENT_RECORD& key = record.Event.KeyEvent;
    event.kind = ConsoleInputEvent::Kind::kKey;
    event.keyDown = key.bKeyDown != FALSE;
    event.repeatCount = key.wRepeatCount;
    event.virtualKey = key.wVirtualKeyCode;
    event.character = static_cast<char16_t>(key.uChar.UnicodeChar);
    event.controlKeys = key.dwControlKeyState;
  }
  return event;
}

// A character typed, in the console's input code page. A code page of one or two bytes
// a character gives no value when the character would only be written as its default
// ("?") or a look-alike; the few code pages that take no flags are asked without.
std::optional<std::string> InInputCodePage(std::u16string_view units) {
  const UINT codePage = ::GetConsoleCP();
  wchar_t wide[2] = {};
  const int count = static_cast<int>(std::min<std::size_t>(units.size(), 2));
  for (int i = 0; i < count; ++i) wide[i] = static_cast<wchar_t>(units[static_cast<std::size_t>(i)]);
  char bytes[16];
  BOOL usedDefault = FALSE;
  const bool utf8 = codePage == CP_UTF8;
  int length = ::WideCharToMultiByte(codePage, utf8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS, wide, count,
                                     bytes, sizeof bytes, nullptr, utf8 ? nullptr : &usedDefault);
  if (length <= 0 && !utf8 &&
      (::GetLastError() == ERROR_INVALID_FLAGS || ::GetLastError() == ERROR_INVALID_PARAMETER)) {
    usedDefault = FALSE;
    length = ::WideCharToMultiByte(codePage, 0, wide, count, bytes, sizeof bytes, nullptr, nullptr);
  }
  if (length <= 0 || usedDefault) return std::nullopt;
  return std::string(bytes, static_cast<std::size_t>(length));
}

// Whether the two handles are one file: one handle, both the console, or one volume's
// one file index. A standard error that is missing has nothing to be seen twice in,
// and counts as the same.
bool SameFileOnBoth(HANDLE output, HANDLE error) {
  if (error == nullptr || error == INVALID_HANDLE_VALUE || error == output) return true;
  DWORD mode = 0;
  const bool errorIsConsole = ::GetConsoleMode(error, &mode) != 0;
  const bool outputIsConsole = ::GetConsoleMode(output, &mode) != 0;
  if (errorIsConsole || outputIsConsole) return errorIsConsole && outputIsConsole;
  BY_HANDLE_FILE_INFORMATION errorFile, outputFile;
  if (!::GetFileInformationByHandle(error, &errorFile) || !::GetFileInformationByHandle(output, &outputFile)) {
    return false;
  }
  return errorFile.dwVolumeSerialNumber == outputFile.dwVolumeSerialNumber &&
         errorFile.nFileIndexHigh == outputFile.nFileIndexHigh && errorFile.nFileIndexLow == outputFile.nFileIndexLow;
}

}  // namespace

WindowsPlatform::WindowsPlatform()
    : input_(::GetStdHandle(STD_INPUT_HANDLE)),
      output_(::GetStdHandle(STD_OUTPUT_HANDLE)),
      error_(::GetStdHandle(STD_ERROR_HANDLE)),
      translator_(InInputCodePage),
      display_(DisplayOfCodePage(::GetConsoleOutputCP())) {
  DWORD inputMode = 0, outputMode = 0, errorMode = 0;
  errorIsTerminal_ = ::GetConsoleMode(error_, &errorMode) != 0;
  errorIsSameAsOutput_ = SameFileOnBoth(output_, error_);
  inputIsTerminal_ = ::GetConsoleMode(input_, &inputMode) != 0;
  foundInputMode_ = inputMode;
  if (::GetConsoleMode(output_, &outputMode)) {
    foundOutputMode_ = outputMode;
    outputIsTerminal_ = ::SetConsoleMode(output_, TerminalOutputMode(outputMode)) != 0;
  }
  inputIsDiskFile_ = !inputIsTerminal_ && ::GetFileType(input_) == FILE_TYPE_DISK;
  heldOutputHandle = output_;
  consoleInput = input_;
  consoleOutput = output_;
  foundInputModeForHandlers = foundInputMode_;
  foundOutputModeForHandlers = foundOutputMode_;
  inputModeSaved = inputIsTerminal_;
  outputModeSaved = outputIsTerminal_;
  SetEndingHook(RestoreBeforeEnding);
}

// The unread part of a block of a regular input file is given back, so that the file
// is left just after the last byte the run used.
WindowsPlatform::~WindowsPlatform() {
  WriteHeldOutputAtEnd();
  if (inputIsDiskFile_ && inputNext_ < inputEnd_) {
    LARGE_INTEGER back;
    back.QuadPart = -static_cast<LONGLONG>(inputEnd_ - inputNext_);
    ::SetFilePointerEx(input_, back, nullptr, FILE_CURRENT);
  }
  LeaveRawMode();
  if (outputIsTerminal_) ::SetConsoleMode(output_, foundOutputMode_);
  ClearEndingHook();
  inputModeSaved = 0;
  outputModeSaved = 0;
}

bool WindowsPlatform::InputIsTerminal() { return inputIsTerminal_; }
bool WindowsPlatform::OutputIsTerminal() { return outputIsTerminal_; }
bool WindowsPlatform::ErrorIsTerminal() { return errorIsTerminal_; }
bool WindowsPlatform::ErrorIsSameAsOutput() { return errorIsSameAsOutput_; }

// One byte of redirected input, or kEndOfInput at its end (a pipe whose writer has
// closed it ends with ERROR_BROKEN_PIPE) or on an error.
int WindowsPlatform::ReadRedirectedByte() {
  if (inputNext_ < inputEnd_) return inputBlock_[inputNext_++];
  Flush();
  DWORD got = 0;
  if (!::ReadFile(input_, inputBlock_, sizeof inputBlock_, &got, nullptr) || got == 0) return kEndOfInput;
  inputNext_ = 0;
  inputEnd_ = got;
  return inputBlock_[inputNext_++];
}

int WindowsPlatform::ReadConsoleByte(int milliseconds, ConsoleRead read) {
  if (keyBytesTaken_ == keyBytes_.size()) Flush();
  const ULONGLONG deadline = ::GetTickCount64() + static_cast<ULONGLONG>(milliseconds < 0 ? 0 : milliseconds);
  for (;;) {
    if (refusalPending_) {
      refusalPending_ = false;
      return kCharacterRefused;
    }
    if (keyBytesTaken_ < keyBytes_.size()) {
      const int byte = static_cast<unsigned char>(keyBytes_[keyBytesTaken_++]);
      keyEnded_ = keyBytesTaken_ == keyBytes_.size();
      return byte;
    }
    // A record is one whole key: what comes after it is another key, however soon.
    if (keyEnded_) {
      keyEnded_ = false;
      if (read == ConsoleRead::kWithinKey) return kNoByte;
    }
    if (read == ConsoleRead::kKey && rawMode_ && resizePending_) {
      resizePending_ = false;
      return kWindowResized;
    }
    DWORD wait = INFINITE;
    if (milliseconds >= 0) {
      const ULONGLONG now = ::GetTickCount64();
      wait = now < deadline ? static_cast<DWORD>(deadline - now) : 0;
    }
    const DWORD waited = ::WaitForSingleObject(input_, wait);
    if (waited == WAIT_TIMEOUT) return kNoByte;
    INPUT_RECORD record;
    DWORD got = 0;
    if (waited != WAIT_OBJECT_0 || !::ReadConsoleInputW(input_, &record, 1, &got)) return kEndOfInput;
    if (got == 0) continue;
    ConsoleInput translated = translator_.Translate(EventOf(record));
    resizePending_ = resizePending_ || translated.resized;
    refusalPending_ = translated.refused;
    keyBytes_ = std::move(translated.bytes);
    keyBytesTaken_ = 0;
    if (translated.keyWithoutBytes) return kKeyWithoutByte;
  }
}

int WindowsPlatform::ReadByte() {
  if (!inputIsTerminal_) return ReadRedirectedByte();
  return ReadConsoleByte(-1, ConsoleRead::kKey);
}

// Only the console's keys are waited for: redirected input is read as it comes.
int WindowsPlatform::ReadByteWithin(int milliseconds) {
  if (!inputIsTerminal_) return ReadRedirectedByte();
  return ReadConsoleByte(milliseconds, ConsoleRead::kWithinKey);
}

std::string WindowsPlatform::DiscardTypeAhead() {
  if (!inputIsTerminal_) return {};
  // What has come in is read, for the caller to look at; the console drops the rest.
  std::string dropped;
  for (int byte; (byte = ReadConsoleByte(0, ConsoleRead::kTypeAhead)) != kNoByte && byte != kEndOfInput;) {
    if (byte >= 0) dropped.push_back(static_cast<char>(byte));
  }
  ::FlushConsoleInputBuffer(input_);
  return dropped;
}

// A console gets every write at once.
void WindowsPlatform::Write(std::string_view bytes) {
  const std::lock_guard lock(heldOutputLock);
  if (outputLost) throw OutputLost{};
  heldOutput.append(bytes);
  if (outputIsTerminal_ || heldOutput.size() >= kBlock) WriteHeldOutput();
}

void WindowsPlatform::Flush() {
  const std::lock_guard lock(heldOutputLock);
  if (outputLost) throw OutputLost{};
  WriteHeldOutput();
}

// A closed, full or missing standard error loses the warning; the run goes on.
void WindowsPlatform::WriteError(std::string_view bytes) {
  DWORD failure = 0;
  WriteAll(error_, bytes, failure);
}

// The width at which the console wraps a row: its screen buffer's.
int WindowsPlatform::Columns() {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (::GetConsoleScreenBufferInfo(output_, &info) && info.dwSize.X > 0) return info.dwSize.X;
  return 80;
}

void WindowsPlatform::EnterRawMode() {
  if (!inputIsTerminal_ || rawMode_) return;
  rawMode_ = ::SetConsoleMode(input_, RawInputMode(foundInputMode_)) != 0;
}

void WindowsPlatform::LeaveRawMode() {
  if (!rawMode_) return;
  ::SetConsoleMode(input_, foundInputMode_);
  rawMode_ = false;
}

void WindowsPlatform::Pause() { ::Sleep(300); }

const DisplayRule& WindowsPlatform::Display() { return display_; }

DisplayRule DisplayOfCodePage(unsigned codePage) {
  if (codePage == CP_UTF8) return Utf8Display();
  CPINFO info;
  if (codePage == 0 || !::GetCPInfo(codePage, &info)) return EightBitDisplay();
  const bool twoBytes = info.MaxCharSize == 2;
  return CodePageDisplay(
      [codePage](unsigned char byte) -> std::optional<char32_t> {
        const char narrow = static_cast<char>(byte);
        wchar_t wide[2];
        if (::MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, &narrow, 1, wide, 2) != 1) return std::nullopt;
        return static_cast<char32_t>(wide[0]);
      },
      [codePage, twoBytes](unsigned char byte) {
        return twoBytes && ::IsDBCSLeadByteEx(codePage, byte) != FALSE;
      });
}

DisplayRule DisplayOfThisTerminal() { return DisplayOfCodePage(::GetConsoleOutputCP()); }

}  // namespace orbwrite
