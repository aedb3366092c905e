/*
 * Passes the program's standard input and output through two fixed blocks, or straight through
 * when BeginStandardStreams asks for no buffering. A read that finds its block empty flushes the
 * output first, so a prompt is out before the program waits. A failed write is remembered, and
 * later writes and flushes throw at once. FinishStandardStreams empties both blocks at the end of
 * a run.
 */
#include "console/standard_streams.h"

#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "console/platform.h"

namespace orbwrite {

namespace {

constexpr std::size_t kBlock = 4096;

// The state is read by the signal handlers through FinishStandardStreams: each
// position is one volatile word, and a region is published only once it is whole.
bool inputBuffered = false;
// Stays false for a pipe or terminal, where bytes read ahead cannot be given back by seeking.
bool inputIsRegularFile = false;
// Unsigned, so that byte 255 is not taken for kEndOfInput (-1).
unsigned char inputBlock[kBlock];
volatile sig_atomic_t inputNext = 0, inputEnd = 0;

bool outputBuffered = false;
char outputBlock[kBlock];
// Held back: outputBlock[outputWritten, outputEnd).
volatile sig_atomic_t outputWritten = 0, outputEnd = 0;
volatile sig_atomic_t outputLost = 0;

// Needs inputNext < inputEnd.
int TakeInputByte() {
  const int byte = inputBlock[inputNext];
  inputNext = inputNext + 1;
  return byte;
}

// Drops what is held back, so that FinishStandardStreams does not try the failed output again.
[[noreturn]] void LoseOutput(int error) {
  outputLost = 1;
  outputEnd = 0;
  outputWritten = 0;
  throw OutputLost{error};
}

}  // namespace

void BeginStandardStreams(bool bufferInput, bool bufferOutput) {
  inputBuffered = bufferInput;
  outputBuffered = bufferOutput;
  struct stat input {};
  inputIsRegularFile = bufferInput && ::fstat(STDIN_FILENO, &input) == 0 && S_ISREG(input.st_mode);
}

// A negative time waits without limit. A hang-up counts as ready too: the read that follows finds
// the end.
bool AwaitStandardInput(int milliseconds) {
  pollfd input{STDIN_FILENO, POLLIN, 0};
  int ready;
  while ((ready = ::poll(&input, 1, milliseconds)) < 0 && errno == EINTR) {
  }
  return ready > 0;
}

// Negative `milliseconds` waits for a byte; otherwise kNoByte is returned when the time runs out.
// Throws OutputLost if the flush fails.
int ReadStandardInputByte(int milliseconds) {
  if (inputNext < inputEnd) return TakeInputByte();
  FlushStandardOutput();
  for (;;) {
    if (milliseconds >= 0 && !AwaitStandardInput(milliseconds)) return Platform::kNoByte;
    // Unbuffered, one byte is taken, and the rest stays in the descriptor for poll to see.
    const ssize_t got = ::read(STDIN_FILENO, inputBlock, inputBuffered ? kBlock : 1);
    if (got > 0) {
      inputNext = 0;
      inputEnd = static_cast<sig_atomic_t>(got);
      return TakeInputByte();
    }
    if (got < 0 && errno == EINTR) continue;
    // A non-blocking input with nothing yet: only its real end is the end.
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (milliseconds < 0 && !AwaitStandardInput(-1)) return Platform::kEndOfInput;
      if (milliseconds >= 0) return Platform::kNoByte;
      continue;
    }
    return Platform::kEndOfInput;
  }
}

void WriteStandardOutput(std::string_view bytes) {
  if (outputLost) throw OutputLost{};
  while (!bytes.empty()) {
    // 5000 bytes written to an empty block fill it with 4096, flush it, and leave 904 held back
    // when buffered.
    if (outputEnd == static_cast<sig_atomic_t>(kBlock)) FlushStandardOutput();
    const std::size_t taken = std::min(bytes.size(), kBlock - static_cast<std::size_t>(outputEnd));
    std::memcpy(outputBlock + outputEnd, bytes.data(), taken);
    // Moved only after the copy, so a signal handler never writes bytes not yet there.
    outputEnd = outputEnd + static_cast<sig_atomic_t>(taken);
    bytes.remove_prefix(taken);
  }
  if (!outputBuffered) FlushStandardOutput();
}

void FlushStandardOutput() {
  if (outputLost) throw OutputLost{};
  while (outputWritten < outputEnd) {
    const ssize_t written = ::write(STDOUT_FILENO, outputBlock + outputWritten,
                                    static_cast<std::size_t>(outputEnd - outputWritten));
    if (written > 0) {
      // Advanced after each partial write, so a handler that interrupts the loop continues from
      // the rest.
      outputWritten = outputWritten + static_cast<sig_atomic_t>(written);
    } else if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // An output left non-blocking is waited for.
      pollfd output{STDOUT_FILENO, POLLOUT, 0};
      ::poll(&output, 1, -1);
    } else if (written == 0 || errno != EINTR) {
      LoseOutput(written == 0 ? EIO : errno);
    }
  }
  // The end first: a signal in between finds nothing held back.
  outputEnd = 0;
  outputWritten = 0;
}

// Runs in signal handlers too, so it neither throws nor waits with poll: a failure other than
// EINTR drops the rest, and errno is restored for the interrupted code.
void FinishStandardStreams() {
  const int savedErrno = errno;
  while (!outputLost && outputWritten < outputEnd) {
    const ssize_t written = ::write(STDOUT_FILENO, outputBlock + outputWritten,
                                    static_cast<std::size_t>(outputEnd - outputWritten));
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) break;
    outputWritten = outputWritten + static_cast<sig_atomic_t>(written);
  }
  outputEnd = 0;
  outputWritten = 0;
  // With 100 bytes read and 30 taken, the file offset goes back 70, so whoever shares the
  // descriptor reads on from the first byte not taken.
  if (inputIsRegularFile && inputNext < inputEnd) {
    ::lseek(STDIN_FILENO, -static_cast<off_t>(inputEnd - inputNext), SEEK_CUR);
  }
  inputEnd = 0;
  inputNext = 0;
  errno = savedErrno;
}

}  // namespace orbwrite
