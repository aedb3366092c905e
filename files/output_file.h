#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include "base/outcome.h"
#include "files/file_error.h"
#include "files/file_system.h"

namespace orbwrite {

// What the writer found of the file before it is written, for the new contents.
enum class OldFileState {
  kNone,      // no file of that name: a new file is made
  kNotRead,   // a file the writer does not read: the program's own stream, a device,
              // a FIFO, or a regular file whose bytes the new contents do not need
  kRead,      // a regular file, read whole
};
struct OldFile {
  OldFileState state = OldFileState::kNone;
  std::string_view bytes;   // with kRead, the file's bytes; else empty
};

// The bytes a write puts in the file, or the refusal that leaves the file as it was.
// The file gets `before`, `bytes`, then `after`: `before` and `after` are views into
// the old file's bytes (OldFile::bytes), so that new contents that keep most of the
// old file are written from its bytes as they were read, not copied whole first.
struct NewBytes {
  std::string bytes;
  MaybeRefusal refusal;
  std::string_view before{};
  std::string_view after{};

  std::size_t size() const { return before.size() + bytes.size() + after.size(); }
};

// The new bytes as one string.
std::string WholeBytes(const NewBytes& made);

// Judges the old file for the check, from its pieces as they are read, so that the
// check holds no more of the file than the judge keeps: `take` gets each piece in turn
// (false once it has seen enough), `end` gives the refusal once the pieces have ended.
struct OldFileJudge {
  std::function<bool(std::string_view piece)> take;
  std::function<MaybeRefusal()> end;
};

// How a write makes the file's new bytes from its old ones. `make` is called once a
// write has found the file, and again by the check before it (CheckOutputFile) unless
// `judge` is given: then the check judges an existing regular file that it reads with
// a fresh judge from `judge`, and asks `make` only of a file it does not read.
struct NewContents {
  bool readsOldFile = false;   // an existing regular file is read for `make`
  std::function<NewBytes(const OldFile& old)> make;
  std::function<OldFileJudge()> judge{};
};

// What a write waits for: another run's lock of the name, or another program that
// has the file in use (FileSystem::InUseWait).
enum class WaitingFor { kAnotherRunsLock, kAnotherProgram };

// What a write does while it waits: called about every 100 ms with the time waited so
// far. It may throw to give up, with nothing written.
using WhileWaiting = std::function<void(std::chrono::milliseconds waited, WaitingFor cause)>;

// Whether the name was a new file, one that existed, or no file at all (a device, a
// FIFO, the program's own stream), which is written to and never replaced.
enum class FileWritten { kCreated, kReplaced, kNotAFile };

// What a write did: the file written, or the new contents' refusal with nothing
// written.
struct FileWrite {
  FileWritten written = FileWritten::kCreated;   // whether a file of that name existed before
  MaybeRefusal refusal;
};

// Writes the new contents through `files` to the file `name` in `folder`, following
// symbolic links to the file they point at. A name that is the program's own standard
// output or error gets the bytes written to that stream; one that is its standard
// input (not a terminal) is refused with an ExplainedFileError, "Path/File access
// error", as it holds the answers. A link whose target is not a
// path (a pipe's) is opened as it is. A new file, or an existing regular file with one
// name, is written beside it under a temporary name, synced and renamed over it, so
// that a failure leaves the old file as it was. The file is written in place (written
// over from its first byte, under a lock, then cut after the last) when the folder
// lets no file be created but the file can be written, when the copy could not be
// given the old file's owner, when it has more than one name, and when it is not a
// regular file (a device, a FIFO). A name that IsBadFileName refuses, and every
// refusal of the file system, end the run with its fatal message. A regular file
// written in place first gets the space its new length needs, so that a full disk, a
// quota or a file-size limit is refused with the old file whole; after that, only an
// I/O error or a power cut in the middle can leave it part old, part new. Ending
// signals wait until it is written.
//
// A file that another program has in use (kInUseError: Windows' sharing and lock
// violations) is tried again, with `whileWaiting` told, for the file system's
// InUseWait from the first such refusal; a replacement still refused then is written
// in place, and a file that even that is refused for (or that cannot be opened or read
// at all) ends the run with an ExplainedFileError naming the reason, kInUseReason.
//
// New contents that read the old file take the name's lock (FileSystem::TryLock)
// just before the file is read, waiting for another run that holds it
// (`whileWaiting` called meanwhile), and hold it until the write is done, renamed or
// written in place; so two runs that add to one file take turns, and the second reads
// what the first wrote. A regular file written in place is locked the same way. An
// existing regular file is then opened for writing, then read when the new contents
// ask for its bytes; a stream, a device or a FIFO is never read. A refusal of the new
// contents leaves the file as it is and is returned.
FileWrite WriteOutputFile(FileSystem& files, OutputFolder folder, std::string_view name,
                          const NewContents& contents, const WhileWaiting& whileWaiting = {});

// The refusal that writing to `name` would meet now, found before the dialogue without
// creating or changing anything: the write's own plan carried out as far as it only
// looks (the links followed, the program's own streams recognised, a folder by that
// name refused, the old file read when the new contents ask for it), and the new
// contents asked about the old file. A fatal message comes after the name
// ("x/out.tle: Path not found"), or an ExplainedFileError's reason in its place; a
// refusal of the new contents is returned as it is. The old file is read without the
// lock; only a refusal of what it holds is read again under the lock (waited for as
// the write waits), so that a file another run is writing in place is not refused
// for its half-written bytes. Nothing when the write may go ahead, which finds all
// again.
MaybeRefusal CheckOutputFile(FileSystem& files, OutputFolder folder, std::string_view name,
                             const NewContents& contents, const WhileWaiting& whileWaiting = {});

}  // namespace orbwrite
