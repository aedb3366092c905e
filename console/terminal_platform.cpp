#include "console/terminal_platform.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "base/ending_signals.h"
#include "console/standard_streams.h"
#include "console/terminal_text.h"

namespace orbwrite {

namespace {

// ---- Signals ------------------------------------------------------------------------
// State shared with the signal handlers; set up once per TerminalPlatform. The
// handlers do only async-signal-safe work: tcsetattr, sigaction, raise, sigprocmask
// and a write to the note pipe. The signals that end the process are base's
// (base/ending_signals.h): the hook below is what they do here first.

termios foundModesForSignals;
volatile sig_atomic_t modesSaved = 0;
volatile sig_atomic_t rawModeOn = 0;
volatile sig_atomic_t pasteModeOn = 0;
constexpr char kPasteModeOn[] = "\x1b[?2004h";
constexpr char kPasteModeOff[] = "\x1b[?2004l";
// SIGWINCH and SIGCONT write a note, ReadByte in raw mode reads it.
int notePipe[2] = {-1, -1};
constexpr char kResizeNote = 'W', kContinueNote = 'C';
struct sigaction previousActions[NSIG];   // of SIGTSTP, SIGCONT and SIGWINCH
struct sigaction stopAction;

void Note(char note) {
  const int savedErrno = errno;
  [[maybe_unused]] const ssize_t ignored = ::write(notePipe[1], &note, 1);
  errno = savedErrno;
}

// Tells the terminal to stop bracketed paste, straight to the output's descriptor
// (async-signal-safe), when it was asked for.
void StopPasteModeNow() {
  if (!pasteModeOn) return;
  const int savedErrno = errno;
  [[maybe_unused]] const ssize_t ignored = ::write(STDOUT_FILENO, kPasteModeOff, sizeof kPasteModeOff - 1);
  errno = savedErrno;
}

// Before a signal ends the process: the terminal's modes back, the output held back
// written out, and bracketed paste stopped.
void RestoreBeforeEnding() {
  if (modesSaved) ::tcsetattr(STDIN_FILENO, TCSANOW, &foundModesForSignals);
  FinishStandardStreams();
  StopPasteModeNow();
}

// SIGTSTP from another process while raw (Ctrl+Z itself is a key then): the found
// modes back, then the stop that SIGTSTP would have made. Once continued, ReadByte is
// told to enter raw mode again, also when the stop was dropped (a process group
// without a shell to continue it is not stopped).
void RestoreAndStop(int) {
  const int savedErrno = errno;
  const bool wasRaw = rawModeOn;
  if (wasRaw) ::tcsetattr(STDIN_FILENO, TCSANOW, &foundModesForSignals);
  StopPasteModeNow();
  ::signal(SIGTSTP, SIG_DFL);
  ::raise(SIGTSTP);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  ::sigprocmask(SIG_UNBLOCK, &stop, nullptr);  // stopped here until SIGCONT
  ::sigaction(SIGTSTP, &stopAction, nullptr);
  if (wasRaw) Note(kContinueNote);
  errno = savedErrno;
}

// SIGCONT after any stop, SIGSTOP's too: the shell may have set its own modes.
void NoteContinue(int) {
  if (rawModeOn) Note(kContinueNote);
}

void NoteResize(int) { Note(kResizeNote); }

void Handle(int signalNumber, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = flags;
  sigemptyset(&action.sa_mask);
  ::sigaction(signalNumber, nullptr, &previousActions[signalNumber]);
  if (previousActions[signalNumber].sa_handler == SIG_IGN) return;
  ::sigaction(signalNumber, &action, nullptr);
  if (signalNumber == SIGTSTP) stopAction = action;
}

void Unhandle(int signalNumber) { ::sigaction(signalNumber, &previousActions[signalNumber], nullptr); }

// Empties the note pipe; true when a continue was among the notes.
bool TakeNotes() {
  bool continued = false;
  char notes[64];
  ssize_t got;
  while ((got = ::read(notePipe[0], notes, sizeof notes)) > 0) {
    continued = continued || std::memchr(notes, kContinueNote, static_cast<std::size_t>(got)) != nullptr;
  }
  return continued;
}

// ---- Modes --------------------------------------------------------------------------

// Sets the modes once the output written so far has gone out.
bool SetModes(const termios& modes) {
  int result;
  while ((result = ::tcsetattr(STDIN_FILENO, TCSADRAIN, &modes)) != 0 && errno == EINTR) {
  }
  return result == 0;
}

// Raw mode: every byte as it is typed (no line editing, no echo, no signal keys, no
// CR to LF, all eight bits), and output bytes as written (no LF to CR LF).
termios RawModes(termios modes) {
  modes.c_iflag &= ~static_cast<tcflag_t>(BRKINT | ICRNL | INLCR | IGNCR | INPCK | ISTRIP | IXON);
  modes.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  modes.c_cflag |= CS8;
  modes.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | IEXTEN | ISIG);
  modes.c_cc[VMIN] = 1;
  modes.c_cc[VTIME] = 0;
  return modes;
}

// One file is one device and inode, however it was opened: a terminal on both
// descriptors is its one device file. A standard error that is not open has nothing
// to be seen twice in, and counts as the same.
bool SameFileOnBoth(int output, int error) {
  struct stat errorFile{}, outputFile{};
  if (::fstat(error, &errorFile) != 0) return true;
  if (::fstat(output, &outputFile) != 0) return false;
  return errorFile.st_dev == outputFile.st_dev && errorFile.st_ino == outputFile.st_ino;
}

}  // namespace

TerminalPlatform::TerminalPlatform()
    : inputIsTerminal_(::isatty(STDIN_FILENO) == 1),
      outputIsTerminal_(::isatty(STDOUT_FILENO) == 1),
      errorIsTerminal_(::isatty(STDERR_FILENO) == 1),
      errorIsSameAsOutput_(SameFileOnBoth(STDOUT_FILENO, STDERR_FILENO)),
      display_(DisplayOfThisTerminal()) {
  // A closed pipe on the output is reported by write, not by a signal; first, so that
  // the ending signals leave SIGPIPE ignored.
  FailWritesToClosedPipes();
  inputIsTerminal_ = inputIsTerminal_ && ::tcgetattr(STDIN_FILENO, &foundModes_) == 0;
  BeginStandardStreams(!inputIsTerminal_, !outputIsTerminal_);
  SetEndingHook(RestoreBeforeEnding);
  if (!inputIsTerminal_) return;
  foundModesForSignals = foundModes_;
  modesSaved = 1;
  if (::pipe2(notePipe, O_NONBLOCK | O_CLOEXEC) == 0) {
    Handle(SIGTSTP, RestoreAndStop, SA_RESTART);
    Handle(SIGCONT, NoteContinue, SA_RESTART);
    if (outputIsTerminal_) Handle(SIGWINCH, NoteResize, SA_RESTART);
  }
}

TerminalPlatform::~TerminalPlatform() {
  FinishStandardStreams();
  ClearEndingHook();
  if (!modesSaved) return;
  LeaveRawMode();
  if (notePipe[0] >= 0) {
    Unhandle(SIGTSTP);
    Unhandle(SIGCONT);
    if (outputIsTerminal_) Unhandle(SIGWINCH);
    ::close(notePipe[0]);
    ::close(notePipe[1]);
    notePipe[0] = notePipe[1] = -1;
  }
  modesSaved = 0;
}

bool TerminalPlatform::InputIsTerminal() { return inputIsTerminal_; }
bool TerminalPlatform::OutputIsTerminal() { return outputIsTerminal_; }
bool TerminalPlatform::ErrorIsTerminal() { return errorIsTerminal_; }
bool TerminalPlatform::ErrorIsSameAsOutput() { return errorIsSameAsOutput_; }

int TerminalPlatform::ReadByte() {
  const bool notesToo = rawMode_ && notePipe[0] >= 0;
  if (!notesToo) return ReadStandardInputByte(-1);
  FlushStandardOutput();
  // In raw mode a key is awaited together with the notes of SIGWINCH and SIGCONT.
  for (;;) {
    pollfd sources[2] = {{STDIN_FILENO, POLLIN, 0}, {notePipe[0], POLLIN, 0}};
    while (::poll(sources, 2, -1) < 0) {
      if (errno != EINTR) return kEndOfInput;
    }
    if (sources[1].revents & POLLIN) {
      if (!TakeNotes()) return kWindowResized;
      SetModes(RawModes(foundModes_));
      if (pasteMode_) WriteStandardOutput(kPasteModeOn);   // sent with the redraw
      return kResumed;
    }
    const int byte = ReadStandardInputByte(0);
    if (byte != kNoByte) return byte;
  }
}

int TerminalPlatform::ReadByteWithin(int milliseconds) { return ReadStandardInputByte(milliseconds); }

std::string TerminalPlatform::DiscardTypeAhead() {
  if (!inputIsTerminal_) return {};
  // What has come in is read, for the caller to look at; the driver drops the rest.
  std::string dropped;
  for (int byte; (byte = ReadByteWithin(0)) >= 0;) dropped.push_back(static_cast<char>(byte));
  ::tcflush(STDIN_FILENO, TCIFLUSH);
  return dropped;
}

void TerminalPlatform::Write(std::string_view bytes) { WriteStandardOutput(bytes); }
void TerminalPlatform::Flush() { FlushStandardOutput(); }

void TerminalPlatform::WriteError(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(STDERR_FILENO, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;  // closed, full or gone: the warning is lost, the run goes on
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

int TerminalPlatform::Columns() {
  winsize size{};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
  return 80;
}

void TerminalPlatform::EnterRawMode() {
  if (!inputIsTerminal_ || rawMode_) return;
  // Set first: a stop that comes while the modes change finds them to restore.
  rawModeOn = 1;
  rawMode_ = SetModes(RawModes(foundModes_));
  rawModeOn = rawMode_;
}

void TerminalPlatform::EnterPasteMode() {
  if (!rawMode_ || !outputIsTerminal_ || pasteMode_) return;
  // Set first: an end that comes while it is asked tells the terminal to stop.
  pasteMode_ = true;
  pasteModeOn = 1;
  WriteStandardOutput(kPasteModeOn);
  FlushStandardOutput();
}

void TerminalPlatform::LeaveRawMode() {
  if (!rawMode_) return;
  if (pasteMode_) {
    // Written before the modes change, which waits for the output to drain; cleared
    // after, so that an end meanwhile tells the terminal all the same.
    pasteMode_ = false;
    try {
      WriteStandardOutput(kPasteModeOff);
      FlushStandardOutput();
    } catch (const OutputLost&) {
      // The terminal is gone or unwritable: there is nothing left to tell it.
    }
    pasteModeOn = 0;
  }
  rawModeOn = 0;
  SetModes(foundModes_);
  rawMode_ = false;
}

void TerminalPlatform::Pause() { ::usleep(300000); }

const DisplayRule& TerminalPlatform::Display() { return display_; }

// The variables as the C library reads them, rather than setlocale and nl_langinfo:
// the program keeps the "C" locale for its own byte-wise texts, and the terminal's
// character set is what the variables say whether or not that locale is installed.
DisplayRule DisplayOfThisTerminal() {
  return LocaleDisplay(std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG"));
}

}  // namespace orbwrite
