#pragma once

#include <string_view>

namespace orbwrite {

// The program's standard input and output as the terminal platform reads and writes
// them: a redirected input is read in blocks and handed on a byte at a time, and a
// redirected output is held back and written in blocks. The held-back output goes out
// before every read that may wait for input and at every end, also from the handler
// of a signal that ends the program; a regular file as the input is left with its
// offset just after the last byte the run used. A terminal is read a byte at a time,
// so that the key decoder sees each key's bytes as they come, and written at once.
// One set of streams per process: the state is shared with the signal handlers.

// Sets which side is read or written in blocks. Called once, before any other.
void BeginStandardStreams(bool bufferInput, bool bufferOutput);

// The next byte of the standard input (0 to 255), kEndOfInput at its end or on an
// error, or kNoByte when `milliseconds` (-1: as long as it takes) passed without one.
// A terminal's input is read a byte per call; held-back output is written first.
int ReadStandardInputByte(int milliseconds);

// Waits up to `milliseconds` (-1: as long as it takes) for the standard input to have
// a byte or its end; false when the time ran out or poll failed.
bool AwaitStandardInput(int milliseconds);

// Writes to the standard output, or holds the bytes back when it is buffered (a full
// block is written out). Throws OutputLost with the write's errno when it cannot be
// written; every write after that throws it too, and nothing held back is kept.
void WriteStandardOutput(std::string_view bytes);

// Writes out what is held back; throws OutputLost when it cannot.
void FlushStandardOutput();

// At the program's end: what is held back is written (a failure is not reported
// again), and the unread part of a block of a regular input file is given back.
// Async-signal-safe, for the handlers of the signals that end the program.
void FinishStandardStreams();

}  // namespace orbwrite
