#include "console/terminal_platform.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>

namespace orbwrite {

namespace {

// ---- Signals ------------------------------------------------------------------------
// State shared with the signal handlers; set up once per TerminalPlatform.

constexpr int kEndingSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};

termios foundModesForSignals;
volatile sig_atomic_t modesSaved = 0;
int resizePipe[2] = {-1, -1};  // SIGWINCH writes a byte, ReadByte reads it
struct sigaction previousActions[NSIG];

// Puts back the terminal's modes, then lets the signal do what it would have done.
void RestoreAndRaise(int signalNumber) {
  if (modesSaved) ::tcsetattr(STDIN_FILENO, TCSANOW, &foundModesForSignals);
  ::signal(signalNumber, SIG_DFL);
  ::raise(signalNumber);  // delivered as the handler returns
}

void NoteResize(int) {
  const int savedErrno = errno;
  const char byte = 0;
  [[maybe_unused]] const ssize_t ignored = ::write(resizePipe[1], &byte, 1);
  errno = savedErrno;
}

void Handle(int signalNumber, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = flags;
  sigemptyset(&action.sa_mask);
  ::sigaction(signalNumber, nullptr, &previousActions[signalNumber]);
  if (previousActions[signalNumber].sa_handler == SIG_IGN) return;
  ::sigaction(signalNumber, &action, nullptr);
}

void Unhandle(int signalNumber) { ::sigaction(signalNumber, &previousActions[signalNumber], nullptr); }

void DrainResizePipe() {
  char bytes[64];
  while (::read(resizePipe[0], bytes, sizeof bytes) > 0) {
  }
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

}  // namespace

TerminalPlatform::TerminalPlatform()
    : inputIsTerminal_(::isatty(STDIN_FILENO) == 1), outputIsTerminal_(::isatty(STDOUT_FILENO) == 1) {
  // A closed pipe on the output is reported by write, not by a signal.
  ::signal(SIGPIPE, SIG_IGN);
  if (!inputIsTerminal_ || ::tcgetattr(STDIN_FILENO, &foundModes_) != 0) {
    inputIsTerminal_ = false;
    return;
  }
  foundModesForSignals = foundModes_;
  modesSaved = 1;
  for (const int signalNumber : kEndingSignals) Handle(signalNumber, RestoreAndRaise, 0);
  if (outputIsTerminal_ && ::pipe2(resizePipe, O_NONBLOCK | O_CLOEXEC) == 0) {
    Handle(SIGWINCH, NoteResize, SA_RESTART);
  }
}

TerminalPlatform::~TerminalPlatform() {
  if (!modesSaved) return;
  LeaveRawMode();
  for (const int signalNumber : kEndingSignals) Unhandle(signalNumber);
  if (resizePipe[0] >= 0) {
    Unhandle(SIGWINCH);
    ::close(resizePipe[0]);
    ::close(resizePipe[1]);
    resizePipe[0] = resizePipe[1] = -1;
  }
  modesSaved = 0;
}

bool TerminalPlatform::InputIsTerminal() { return inputIsTerminal_; }
bool TerminalPlatform::OutputIsTerminal() { return outputIsTerminal_; }

int TerminalPlatform::ReadByte() {
  if (rawMode_ && resizePipe[0] >= 0) {
    pollfd sources[2] = {{STDIN_FILENO, POLLIN, 0}, {resizePipe[0], POLLIN, 0}};
    while (::poll(sources, 2, -1) < 0) {
      if (errno != EINTR) return kEndOfInput;
    }
    if (sources[1].revents & POLLIN) {
      DrainResizePipe();
      return kWindowResized;
    }
  }
  unsigned char byte;
  for (;;) {
    const ssize_t got = ::read(STDIN_FILENO, &byte, 1);
    if (got == 1) return byte;
    if (got < 0 && errno == EINTR) continue;
    return kEndOfInput;
  }
}

int TerminalPlatform::ReadByteWithin(int milliseconds) {
  pollfd input{STDIN_FILENO, POLLIN, 0};
  int ready;
  while ((ready = ::poll(&input, 1, milliseconds)) < 0 && errno == EINTR) {
  }
  if (ready <= 0) return kNoByte;
  unsigned char byte;
  const ssize_t got = ::read(STDIN_FILENO, &byte, 1);
  return got == 1 ? byte : kEndOfInput;
}

void TerminalPlatform::DiscardTypeAhead() {
  if (inputIsTerminal_) ::tcflush(STDIN_FILENO, TCIFLUSH);
}

void TerminalPlatform::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN) {
        pollfd output{STDOUT_FILENO, POLLOUT, 0};
        ::poll(&output, 1, -1);
        continue;
      }
      throw OutputLost{};
    }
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
  rawMode_ = SetModes(RawModes(foundModes_));
}

void TerminalPlatform::LeaveRawMode() {
  if (!rawMode_) return;
  SetModes(foundModes_);
  rawMode_ = false;
}

void TerminalPlatform::Pause() { ::usleep(300000); }
int TerminalPlatform::FolderDescriptor() { return AT_FDCWD; }

}  // namespace orbwrite
