#pragma once

// Test support: a child process on the far side of a new pseudo-terminal, with the
// terminal modes a login shell leaves, for tests of raw mode, keys and signals.
// Timeouts here only keep a broken run from hanging the tests.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <utmp.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

namespace orbwrite {

inline constexpr auto kPatience = std::chrono::seconds(20);

// The modes a login terminal typically has: canonical input with echo and signal
// keys, CR to LF on input, LF to CR LF on output.
inline termios CookedModes() {
  termios modes{};
  modes.c_iflag = ICRNL | IXON | BRKINT | IUTF8;
  modes.c_oflag = OPOST | ONLCR;
  modes.c_cflag = CS8 | CREAD | B38400;
  modes.c_lflag = ISIG | ICANON | ECHO | ECHOE | ECHOK | IEXTEN | ECHOCTL | ECHOKE;
  modes.c_cc[VINTR] = 3;
  modes.c_cc[VQUIT] = 28;
  modes.c_cc[VERASE] = 127;
  modes.c_cc[VKILL] = 21;
  modes.c_cc[VEOF] = 4;
  modes.c_cc[VSTART] = 17;
  modes.c_cc[VSTOP] = 19;
  modes.c_cc[VSUSP] = 26;
  modes.c_cc[VMIN] = 1;
  cfsetispeed(&modes, B38400);
  cfsetospeed(&modes, B38400);
  return modes;
}

inline bool SameModes(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::equal(a.c_cc, a.c_cc + NCCS, b.c_cc);
}

// A child process on the far side of a new pseudo-terminal, its controlling terminal
// on standard input, output and error, run as a shell runs a job: in a process group
// of its own in the foreground, under a session leader that waits for it, so that
// SIGTSTP stops it (a group without a parent in the session is never stopped). The
// test holds the master side and keeps a descriptor of the terminal itself to read
// its modes.
class PtySession {
 public:
  PtySession(const std::function<int()>& child, int columns = 80) {
    const termios modes = CookedModes();
    winsize size{};
    size.ws_row = 24;
    size.ws_col = static_cast<unsigned short>(columns);
    if (::openpty(&master_, &terminal_, nullptr, &modes, &size) != 0) std::abort();
    ::tcgetattr(terminal_, &initialModes);
    int job[2];
    if (::pipe2(job, O_CLOEXEC) != 0) std::abort();
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(master_);
      ::close(job[0]);
      if (::login_tty(terminal_) != 0) ::_exit(120);
      ::_exit(LeadSession(child, job[1]));
    }
    ::close(job[1]);
    jobReport_ = job[0];
    if (!ReadFully(jobReport_, &jobPid_, sizeof jobPid_)) jobPid_ = -1;
    ::fcntl(master_, F_SETFL, O_NONBLOCK);
  }
  ~PtySession() {
    if (pid_ > 0 && !HasExited()) {
      if (jobPid_ > 0) ::kill(jobPid_, SIGKILL);
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    ::close(jobReport_);
    ::close(master_);
    ::close(terminal_);
  }
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  void Send(std::string_view bytes) {
    while (!bytes.empty()) {
      const ssize_t written = ::write(master_, bytes.data(), bytes.size());
      if (written > 0) {
        bytes.remove_prefix(static_cast<std::size_t>(written));
      } else {
        Collect(10);  // the terminal's input is full until the child reads
      }
    }
  }

  // Waits until `ready` holds; false when the patience runs out or the child ends.
  bool WaitUntil(const std::function<bool()>& ready) {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (!ready()) {
      if (std::chrono::steady_clock::now() > deadline || HasExited()) return ready();
      Collect(20);
    }
    return true;
  }
  bool WaitForText(std::string_view text, std::size_t from = 0) {
    return WaitUntil([&] { return output.find(text, from) != std::string::npos; });
  }
  bool WaitForRawMode() {
    return WaitUntil([&] { return (Modes().c_lflag & ICANON) == 0; });
  }

  // The child's wait status, or -1 when it did not end in time (it is killed then).
  int WaitForExit() {
    if (!WaitUntil([&] { return HasExited(); })) {
      if (jobPid_ > 0) ::kill(jobPid_, SIGKILL);
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
      exited_ = true;
      return -1;
    }
    Collect(0);
    int jobStatus;
    return ReadFully(jobReport_, &jobStatus, sizeof jobStatus) ? jobStatus : status_;
  }

  // Waits until the child is stopped (by SIGTSTP, say); false when it is not in time.
  bool WaitForStop() {
    return WaitUntil([&] {
      char path[64];
      std::snprintf(path, sizeof path, "/proc/%d/stat", static_cast<int>(jobPid_));
      std::FILE* file = std::fopen(path, "r");
      if (file == nullptr) return false;
      char stat[512] = {};
      const std::size_t got = std::fread(stat, 1, sizeof stat - 1, file);
      std::fclose(file);
      // "pid (name) S ...": the state follows the name's closing parenthesis.
      const char* nameEnd = std::strrchr(stat, ')');
      return got > 0 && nameEnd != nullptr && nameEnd[1] == ' ' && nameEnd[2] == 'T';
    });
  }

  // Takes and gives back the bytes still waiting in the terminal's input, a line
  // not yet ended included. For after the child has ended.
  std::string TakePendingInput() {
    termios modes = Modes(), reading = modes;
    reading.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    reading.c_cc[VMIN] = 0;
    reading.c_cc[VTIME] = 0;
    ::tcsetattr(terminal_, TCSANOW, &reading);
    std::string pending;
    char buffer[256];
    ssize_t got;
    while ((got = ::read(terminal_, buffer, sizeof buffer)) > 0) pending.append(buffer, static_cast<std::size_t>(got));
    ::tcsetattr(terminal_, TCSANOW, &modes);
    return pending;
  }

  termios Modes() const {
    termios modes{};
    ::tcgetattr(terminal_, &modes);
    return modes;
  }
  void Resize(int columns) {
    winsize size{};
    size.ws_row = 24;
    size.ws_col = static_cast<unsigned short>(columns);
    ::ioctl(master_, TIOCSWINSZ, &size);
  }
  // The child's process: the one to send signals to.
  pid_t pid() const { return jobPid_; }

  std::string output;  // everything the child wrote to the terminal
  termios initialModes{};  // as the terminal was before the child started

 private:
  void Collect(int milliseconds) {
    pollfd source{master_, POLLIN, 0};
    if (::poll(&source, 1, milliseconds) <= 0) return;
    char buffer[4096];
    ssize_t got;
    while ((got = ::read(master_, buffer, sizeof buffer)) > 0) output.append(buffer, static_cast<std::size_t>(got));
  }
  static bool ReadFully(int descriptor, void* data, std::size_t size) {
    auto* bytes = static_cast<char*>(data);
    while (size > 0) {
      const ssize_t got = ::read(descriptor, bytes, size);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) return false;
      bytes += got;
      size -= static_cast<std::size_t>(got);
    }
    return true;
  }

  // The session leader, on the terminal: starts the child as the foreground job,
  // reports its process id, waits for its end and reports its wait status.
  static int LeadSession(const std::function<int()>& child, int report) {
    const pid_t job = ::fork();
    if (job == 0) {
      ::close(report);
      ::setpgid(0, 0);
      // Taking the terminal from the background would stop the job: SIGTTOU is off.
      ::signal(SIGTTOU, SIG_IGN);
      ::tcsetpgrp(STDIN_FILENO, ::getpid());
      ::signal(SIGTTOU, SIG_DFL);
      ::_exit(child());
    }
    ::setpgid(job, job);
    // Nothing else of the test's stays open here: a pipe's end held by the leader
    // would keep its reader from ever seeing the end.
    for (int descriptor = 3; descriptor < 1024; ++descriptor) {
      if (descriptor != report) ::close(descriptor);
    }
    if (::write(report, &job, sizeof job) != sizeof job) return 124;
    int status;
    while (::waitpid(job, &status, 0) < 0) {
      if (errno != EINTR) return 125;
    }
    return ::write(report, &status, sizeof status) == sizeof status ? 0 : 126;
  }

  bool HasExited() {
    if (!exited_ && ::waitpid(pid_, &status_, WNOHANG) == pid_) exited_ = true;
    return exited_;
  }

  int master_ = -1, terminal_ = -1;
  int jobReport_ = -1;  // the job's process id, then its wait status
  pid_t pid_ = -1;      // the session leader
  pid_t jobPid_ = -1;
  bool exited_ = false;
  int status_ = 0;
};

}  // namespace orbwrite
