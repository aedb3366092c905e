#pragma once

// Test support: runs the real orbwrite binary with redirected standard input and
// output (pipes), in a fresh temporary folder, and collects the transcript, the exit
// status and the files it left.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "testing/scratch_folder.h"

namespace orbwrite::testing {

struct BinaryRun {
  std::string transcript;
  int exitStatus = -1;
};

// Runs the binary in `folder` with `input` on a pipe as its standard input. When
// `outputPath` is given, the standard output goes to that file instead of the pipe.
// `inChild`, when given, runs in the child just before the binary is started (to
// set a limit or another user).
inline BinaryRun RunBinary(const ScratchFolder& folder, std::string_view input,
                           const char* outputPath = nullptr, void (*inChild)() = nullptr) {
  ::signal(SIGPIPE, SIG_IGN);   // a child that stops reading must not end the test
  int toChild[2], fromChild[2];
  if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0) std::abort();
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(toChild[0], STDIN_FILENO);
    if (outputPath) {
      const int output = ::open(outputPath, O_WRONLY);
      ::dup2(output, STDOUT_FILENO);
    } else {
      ::dup2(fromChild[1], STDOUT_FILENO);
    }
    ::close(toChild[0]);
    ::close(toChild[1]);
    ::close(fromChild[0]);
    ::close(fromChild[1]);
    if (::chdir(folder.path().c_str()) != 0) ::_exit(120);
    if (inChild) inChild();
    ::execl(ORBWRITE_BINARY, "orbwrite", static_cast<char*>(nullptr));
    ::_exit(121);
  }
  ::close(toChild[0]);
  ::close(fromChild[1]);

  // Feed the input and drain the output together, so neither pipe can fill up.
  BinaryRun run;
  std::string_view pending = input;
  if (pending.empty()) ::close(toChild[1]);
  bool inputOpen = !pending.empty();
  for (;;) {
    pollfd fds[2] = {{fromChild[0], POLLIN, 0}, {inputOpen ? toChild[1] : -1, POLLOUT, 0}};
    if (::poll(fds, 2, 60000) <= 0) break;
    if (fds[1].revents & (POLLOUT | POLLERR | POLLHUP)) {
      const ssize_t sent = ::write(toChild[1], pending.data(), pending.size());
      if (sent > 0) pending.remove_prefix(static_cast<std::size_t>(sent));
      if (sent <= 0 || pending.empty()) {
        ::close(toChild[1]);
        inputOpen = false;
      }
    }
    if (fds[0].revents & (POLLIN | POLLHUP)) {
      char buffer[4096];
      const ssize_t got = ::read(fromChild[0], buffer, sizeof buffer);
      if (got <= 0) break;
      run.transcript.append(buffer, static_cast<std::size_t>(got));
    }
  }
  if (inputOpen) ::close(toChild[1]);
  ::close(fromChild[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
  return run;
}

}  // namespace orbwrite::testing
