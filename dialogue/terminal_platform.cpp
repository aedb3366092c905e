#include "dialogue/terminal_platform.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

namespace orbwrite {

TerminalPlatform::TerminalPlatform()
    : inputIsTerminal_(::isatty(STDIN_FILENO) == 1), outputIsTerminal_(::isatty(STDOUT_FILENO) == 1) {
  // A closed pipe on the output is reported by write, not by a signal.
  ::signal(SIGPIPE, SIG_IGN);
}

TerminalPlatform::~TerminalPlatform() = default;

bool TerminalPlatform::InputIsTerminal() { return inputIsTerminal_; }
bool TerminalPlatform::OutputIsTerminal() { return outputIsTerminal_; }

int TerminalPlatform::ReadByte() {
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
  if (::poll(&input, 1, milliseconds) <= 0) return kNoByte;
  return ReadByte();
}

void TerminalPlatform::DiscardTypeAhead() {
  if (inputIsTerminal_) ::tcflush(STDIN_FILENO, TCIFLUSH);
}

void TerminalPlatform::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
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

void TerminalPlatform::EnterRawMode() {}
void TerminalPlatform::LeaveRawMode() {}
void TerminalPlatform::Pause() { ::usleep(300000); }
int TerminalPlatform::FolderDescriptor() { return AT_FDCWD; }

}  // namespace orbwrite
