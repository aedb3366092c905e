#include "files/output_file.h"

#include <algorithm>
#include <cerrno>
#include <string>
#include <utility>

#include "base/ending_signals.h"
#include "base/fatal_error.h"
#include "elements/set_file_reader.h"
#include "files/output_target.h"
#include "elements/set_file_merge.h"

namespace orbwrite {

namespace {

void WriteAll(FileSystem& files, FileHandle file, std::string_view bytes) {
  while (!bytes.empty()) {
    std::size_t written = 0;
    if (const int error = files.Write(file, bytes, written)) RaiseFileError(error, FileStage::kWrite);
    bytes.remove_prefix(written);
  }
}

void CloseChecked(FileSystem& files, OpenedFile& file) {
  if (const int error = files.Close(file.Release())) RaiseFileError(error, FileStage::kWrite);
}

// Writes over the file from its first byte and only then cuts it after the last, so
// that a refusal of the first write leaves it as it was. A regular file is locked
// meanwhile, so that two runs take turns; a device or a FIFO is only written.
void WriteInPlace(FileSystem& files, OpenedFile file, FileKind kind, std::string_view contents) {
  const bool regular = kind == FileKind::kRegular;
  if (regular) {
    if (const int error = files.Lock(file.get())) RaiseFileError(error, FileStage::kOpen);
  }
  WriteAll(files, file.get(), contents);
  if (regular) {
    if (const int error = files.Truncate(file.get(), contents.size())) RaiseFileError(error, FileStage::kWrite);
  }
  CloseChecked(files, file);
}

// The same for a file whose kind is not known yet.
void WriteInPlace(FileSystem& files, OpenedFile file, std::string_view contents) {
  FileStatus status;
  if (const int error = files.Status(file.get(), status)) RaiseFileError(error, FileStage::kOpen);
  WriteInPlace(files, std::move(file), status.kind, contents);
}

// Six letters or digits, different on each call.
std::string RandomSuffix(FileSystem& files) {
  constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::uint64_t noise = files.NameNoise();
  std::string suffix;
  for (int i = 0; i < 6; ++i, noise /= kAlphabet.size()) {
    suffix.push_back(kAlphabet[static_cast<std::size_t>(noise % kAlphabet.size())]);
  }
  return suffix;
}

// The new file written beside the target: removed on every way out until it has
// been renamed over the target.
class TemporaryFile {
 public:
  TemporaryFile(FileSystem& files, FileHandle folder, std::string name, FileHandle handle)
      : file(files, handle), files_(files), folder_(folder), name_(std::move(name)) {}
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() {
    if (!renamed_) files_.Remove(folder_, name_);
  }

  void RenameOver(const std::string& target) {
    if (const int error = files_.Rename(folder_, name_, target)) RaiseFileError(error, FileStage::kOpen);
    renamed_ = true;
  }

  OpenedFile file;

 private:
  FileSystem& files_;
  FileHandle folder_;
  std::string name_;
  bool renamed_ = false;
};

// Creates ".<name>.XXXXXX" beside the target, the name cut to fit the longest file
// name. 0, or the error number when the folder refuses.
int CreateBeside(FileSystem& files, const OutputTarget& target, std::uint32_t permissions,
                 std::string& temporaryName, FileHandle& created) {
  const std::size_t kept = std::min<std::size_t>(target.name.size(), kLongestFileName - 8);
  int error = EEXIST;
  for (int attempt = 0; attempt < 100 && error == EEXIST; ++attempt) {
    temporaryName.assign(1, '.');
    temporaryName.append(target.name, 0, kept);
    temporaryName += '.';
    temporaryName += RandomSuffix(files);
    error = files.CreateNew(target.folder.get(), temporaryName, permissions, created);
  }
  return error;
}

// Gives the new file the old one's owner and permission bits. False when the owner
// cannot be kept: the file is then written in place rather than taken from its owner.
bool TakeOverAttributes(FileSystem& files, FileHandle file, const FileStatus& old) {
  FileStatus created;
  if (const int error = files.Status(file, created)) RaiseFileError(error, FileStage::kOpen);
  if ((created.owner != old.owner || created.group != old.group) &&
      files.ChangeOwner(file, old.owner, old.group) != 0) {
    return false;
  }
  if (const int error = files.ChangePermissions(file, old.permissions)) RaiseFileError(error, FileStage::kOpen);
  return true;
}

// Writes the lines to a new file beside the target, syncs it, renames it over the
// target and syncs the folder. False, with nothing left behind, when the folder lets
// no file be created or the old file's owner cannot be kept: the caller writes in
// place. Any other refusal ends the run with the temporary file removed.
bool WriteBeside(FileSystem& files, const OutputTarget& target, const FileStatus* old,
                 std::string_view contents) {
  {
    // From before the temporary file exists until it is renamed or removed, so that
    // no signal can leave it behind.
    const HeldEndingSignals held;
    std::string temporaryName;
    FileHandle created = kNoHandle;
    // A new file gets 0666 less the umask; a copy starts private and then takes the
    // old file's bits.
    if (const int error = CreateBeside(files, target, old ? 0600 : 0666, temporaryName, created)) {
      if (error == EACCES || error == EROFS) return false;
      RaiseFileError(error, FileStage::kOpen);
    }
    TemporaryFile temporary(files, target.folder.get(), temporaryName, created);
    if (old && !TakeOverAttributes(files, temporary.file.get(), *old)) return false;

    WriteAll(files, temporary.file.get(), contents);
    if (const int error = files.Sync(temporary.file.get())) RaiseFileError(error, FileStage::kWrite);
    CloseChecked(files, temporary.file);
    temporary.RenameOver(target.name);
  }

  // The rename reaches the medium with the folder. A refusal comes with the new lines
  // in place already, and is reported all the same: they may not survive a crash.
  if (const int error = files.SyncFolder(target.folder.get())) RaiseFileError(error, FileStage::kWrite);
  return true;
}

}  // namespace

// Wildcards are refused, since shells and scripts read a name holding them as a
// pattern of names; a NUL byte would cut the name short and name another file; other
// control bytes make names that shells and scripts mishandle.
bool IsBadFileName(std::string_view name) {
  return std::any_of(name.begin(), name.end(), [](char byte) {
    const auto code = static_cast<unsigned char>(byte);
    return code < 32 || code == 127 || byte == '*' || byte == '?';
  });
}

ElementFileWrite WriteElementFile(FileSystem& files, OutputFolder folder, std::string_view name,
                                  std::string_view titleLine, std::string_view line1,
                                  std::string_view line2, bool addsSet) {
  if (IsBadFileName(name)) RaiseFatalError("Bad file name");

  const OutputTarget target = ResolveOutputTarget(files, folder, name);
  // The bytes to write; with addsSet, the old file's sets with this one added, unless
  // the old file is refused (then nothing is written).
  ElementFileWrite result;
  auto contentsAfter = [&](std::string_view oldContents) {
    if (addsSet) {
      SetFileUpdate update = AddSetToFile(oldContents, name, titleLine, line1, line2);
      result.refusal = std::move(update.refusal);
      result.warning = std::move(update.warning);
      return std::move(update.contents);
    }
    std::string contents;
    contents.reserve(titleLine.size() + line1.size() + line2.size() + 6);
    for (std::string_view line : {titleLine, line1, line2}) {
      contents.append(line);
      contents.append("\r\n");
    }
    return contents;
  };

  // The program's own standard output or error (/dev/stdout, or the file it goes to):
  // the lines go to that stream, after what the run has shown there; it is never read
  // as a file of sets.
  FileHandle ownStream = kNoHandle;
  if (target.exists && files.OpenOwnStream(target.status, ownStream) == 0) {
    OpenedFile stream(files, ownStream);
    WriteAll(files, stream.get(), contentsAfter(""));
    CloseChecked(files, stream);
    result.written = FileWritten::kReplaced;
    return result;
  }

  auto openInPlace = [&](InPlaceOpening how) {
    FileHandle opened = kNoHandle;
    const int error = target.folder.IsOpen() ? files.OpenInPlace(target.folder.get(), target.name, how, opened)
                                             : files.OpenPathInPlace(folder, target.path, how, opened);
    if (error) RaiseFileError(error, FileStage::kOpen);
    return OpenedFile(files, opened);
  };

  // A folder, a device, a FIFO, a terminal or a link that only the system follows:
  // written (or refused) as it is, and never read as a file of sets.
  if (!target.folder.IsOpen() || (target.exists && target.status.kind != FileKind::kRegular)) {
    WriteInPlace(files, openInPlace(InPlaceOpening::kCreateWhenMissing), contentsAfter(""));
    result.written = target.exists ? FileWritten::kReplaced : FileWritten::kCreated;
    return result;
  }
  if (!target.exists) {
    const std::string contents = contentsAfter("");
    if (!WriteBeside(files, target, nullptr, contents)) {
      WriteInPlace(files, openInPlace(InPlaceOpening::kCreateWhenMissing), contents);
    }
    return result;
  }

  // An existing regular file is opened first, without emptying it, so that one that
  // cannot be written is refused before anything is created, and is held for writing
  // in place.
  OpenedFile existing = openInPlace(InPlaceOpening::kKeepContents);
  result.written = FileWritten::kReplaced;
  std::string oldContents;
  if (addsSet) {
    if (const int error = ReadWholeFile(files, target.folder.get(), target.name, oldContents)) {
      RaiseFileError(error, FileStage::kOpen);
    }
  }
  const std::string contents = contentsAfter(oldContents);
  if (!result.refusal.empty()) return result;
  FileStatus status;
  if (const int error = files.Status(existing.get(), status)) RaiseFileError(error, FileStage::kOpen);
  if (status.linkCount == 1 && WriteBeside(files, target, &status, contents)) return result;
  WriteInPlace(files, std::move(existing), status.kind, contents);
  return result;
}

// Follows the write's own steps as far as they only look: resolving the target,
// recognising the program's own streams, and reading an existing file of sets.
std::string CheckOutputFile(FileSystem& files, OutputFolder folder, std::string_view name, bool addsSet) {
  try {
    const OutputTarget target = ResolveOutputTarget(files, folder, name);
    FileHandle ownStream = kNoHandle;
    if (target.exists && files.OpenOwnStream(target.status, ownStream) == 0) {
      files.Close(ownStream);
      return {};
    }
    if (!target.folder.IsOpen()) {
      // A name that only a folder can answer to ("x/", "."), or a link only the system
      // follows: refused here when it is a folder, as opening it to write refuses it.
      FileStatus reached;
      if (!target.exists && files.StatusFollowing(folder, target.path, reached) == 0 &&
          reached.kind == FileKind::kFolder) {
        RaiseFileError(EISDIR, FileStage::kOpen);
      }
      return {};
    }
    if (!target.exists) return {};
    if (target.status.kind == FileKind::kFolder) RaiseFileError(EISDIR, FileStage::kOpen);
    if (!addsSet || target.status.kind != FileKind::kRegular) return {};
    std::string contents;
    if (const int error = ReadWholeFile(files, target.folder.get(), target.name, contents)) {
      RaiseFileError(error, FileStage::kOpen);
    }
    return NotASetFileRefusal(ReadSetFile(contents, name), name);
  } catch (const FatalError& error) {
    return std::string(name) + ": " + error.message;
  }
}

}  // namespace orbwrite
