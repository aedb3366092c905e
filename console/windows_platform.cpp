#include "console/windows_platform.h"

#include <windows.h>

#include <csignal>

#include "console/windows_keys.h"

namespace orbwrite {

namespace {

// ---- Modes kept for every way out ---------------------------------------------------
// The handlers run on a thread of their own (the control handler) or in the middle of
// a failure; they only put the found modes back.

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

// Ctrl+C outside raw mode, Ctrl+Break, the console closed, logoff, shutdown: the
// modes back, then the next handler (in the end the system's, which ends the process).
BOOL WINAPI RestoreOnControl(DWORD) {
  RestoreFoundModes();
  return FALSE;
}

LONG WINAPI RestoreOnCrash(EXCEPTION_POINTERS*) {
  RestoreFoundModes();
  return EXCEPTION_CONTINUE_SEARCH;
}

void RestoreOnAbort(int signalNumber) {
  RestoreFoundModes();
  std::signal(signalNumber, SIG_DFL);
  std::raise(signalNumber);
}

LPTOP_LEVEL_EXCEPTION_FILTER previousCrashFilter = nullptr;
void (*previousAbortHandler)(int) = SIG_DFL;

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
    event.character = static_cast<unsigned char>(key.uChar.AsciiChar);
    event.controlKeys = key.dwControlKeyState;
  }
  return event;
}

// One byte of redirected input, or kEndOfInput at its end (a pipe whose writer has
// closed it ends with ERROR_BROKEN_PIPE) or on an error.
int ReadRedirectedByte(HANDLE input) {
  unsigned char byte;
  DWORD got = 0;
  if (!::ReadFile(input, &byte, 1, &got, nullptr) || got != 1) return Platform::kEndOfInput;
  return byte;
}

// ---- Output -------------------------------------------------------------------------

// Writes every byte to `handle`; false when it refuses.
bool WriteAll(HANDLE handle, std::string_view bytes) {
  while (!bytes.empty()) {
    constexpr std::size_t kLargestWrite = 1 << 20;
    DWORD written = 0;
    const DWORD count = static_cast<DWORD>(bytes.size() < kLargestWrite ? bytes.size() : kLargestWrite);
    if (!::WriteFile(handle, bytes.data(), count, &written, nullptr) || written == 0) return false;
    bytes.remove_prefix(written);
  }
  return true;
}

}  // namespace

WindowsPlatform::WindowsPlatform()
    : input_(::GetStdHandle(STD_INPUT_HANDLE)),
      output_(::GetStdHandle(STD_OUTPUT_HANDLE)),
      error_(::GetStdHandle(STD_ERROR_HANDLE)) {
  DWORD inputMode = 0, outputMode = 0, errorMode = 0;
  errorIsTerminal_ = ::GetConsoleMode(error_, &errorMode) != 0;
  inputIsTerminal_ = ::GetConsoleMode(input_, &inputMode) != 0;
  foundInputMode_ = inputMode;
  if (::GetConsoleMode(output_, &outputMode)) {
    foundOutputMode_ = outputMode;
    outputIsTerminal_ = ::SetConsoleMode(output_, TerminalOutputMode(outputMode)) != 0;
  }
  if (!inputIsTerminal_ && !outputIsTerminal_) return;
  consoleInput = input_;
  consoleOutput = output_;
  foundInputModeForHandlers = foundInputMode_;
  foundOutputModeForHandlers = foundOutputMode_;
  inputModeSaved = inputIsTerminal_;
  outputModeSaved = outputIsTerminal_;
  ::SetConsoleCtrlHandler(RestoreOnControl, TRUE);
  previousCrashFilter = ::SetUnhandledExceptionFilter(RestoreOnCrash);
  previousAbortHandler = std::signal(SIGABRT, RestoreOnAbort);
}

WindowsPlatform::~WindowsPlatform() {
  if (!inputModeSaved && !outputModeSaved) return;
  LeaveRawMode();
  if (outputIsTerminal_) ::SetConsoleMode(output_, foundOutputMode_);
  std::signal(SIGABRT, previousAbortHandler);
  ::SetUnhandledExceptionFilter(previousCrashFilter);
  ::SetConsoleCtrlHandler(RestoreOnControl, FALSE);
  inputModeSaved = 0;
  outputModeSaved = 0;
}

bool WindowsPlatform::InputIsTerminal() { return inputIsTerminal_; }
bool WindowsPlatform::OutputIsTerminal() { return outputIsTerminal_; }
bool WindowsPlatform::ErrorIsTerminal() { return errorIsTerminal_; }

int WindowsPlatform::ReadConsoleByte(int milliseconds, bool resizes) {
  const ULONGLONG deadline = ::GetTickCount64() + static_cast<ULONGLONG>(milliseconds < 0 ? 0 : milliseconds);
  for (;;) {
    if (keyBytesTaken_ < keyBytes_.size()) return static_cast<unsigned char>(keyBytes_[keyBytesTaken_++]);
    if (resizes && resizePending_) {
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
    if (waited != WAIT_OBJECT_0 || !::ReadConsoleInputA(input_, &record, 1, &got)) return kEndOfInput;
    if (got == 0) continue;
    ConsoleInput translated = TranslateConsoleInput(EventOf(record));
    resizePending_ = resizePending_ || translated.resized;
    keyBytes_ = std::move(translated.bytes);
    keyBytesTaken_ = 0;
  }
}

int WindowsPlatform::ReadByte() {
  if (!inputIsTerminal_) return ReadRedirectedByte(input_);
  return ReadConsoleByte(-1, rawMode_);
}

// Only the console's keys are waited for: redirected input is read as it comes.
int WindowsPlatform::ReadByteWithin(int milliseconds) {
  if (!inputIsTerminal_) return ReadRedirectedByte(input_);
  return ReadConsoleByte(milliseconds, false);
}

std::string WindowsPlatform::DiscardTypeAhead() {
  if (!inputIsTerminal_) return {};
  // What has come in is read, for the caller to look at; the console drops the rest.
  std::string dropped;
  for (int byte; (byte = ReadConsoleByte(0, false)) >= 0;) dropped.push_back(static_cast<char>(byte));
  ::FlushConsoleInputBuffer(input_);
  return dropped;
}

void WindowsPlatform::Write(std::string_view bytes) {
  if (!WriteAll(output_, bytes)) throw OutputLost{};
}

// A closed, full or missing standard error loses the warning; the run goes on.
void WindowsPlatform::WriteError(std::string_view bytes) { WriteAll(error_, bytes); }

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

}  // namespace orbwrite
