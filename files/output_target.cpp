#include "files/output_target.h"

#include <cerrno>

namespace orbwrite {

namespace {

// As many links as the kernel itself follows in one path.
constexpr int kMostLinksFollowed = 40;

// The last component is empty, "." or "..": the name can only be a folder.
bool NamesAFolder(std::string_view path) {
  const std::string_view last = path.substr(FolderPartLength(path));
  return last.empty() || last == "." || last == "..";
}

// In a folder that everyone may write and only owners may delete from (sticky, as
// /tmp), the system follows no link and opens no existing file for writing that is
// neither the user's nor the folder owner's, so that nobody can plant a name there
// that leads another user's run elsewhere. The walk follows the last links itself, so
// it keeps that rule for each link and for the file it ends at.
void RefuseWhatAnotherUserPlanted(FileSystem& files, const OutputTarget& target) {
  if (target.status.owner == files.UserId()) return;
  FileStatus folder;
  if (const int error = files.Status(target.folder.get(), folder)) RaiseFileError(error, FileStage::kOpen);
  constexpr std::uint32_t kStickyAndWritableByAll = 01002;
  if ((folder.permissions & kStickyAndWritableByAll) == kStickyAndWritableByAll && target.status.owner != folder.owner) {
    RaiseFileError(EACCES, FileStage::kOpen);
  }
}

// The system follows some links to a file that their target, read as a path, does not
// name: those of /proc/self/fd to a pipe ("pipe:[...]"), a socket or a deleted file.
// True, with `target` the link to open as it is, when `linkPath` is such a link.
bool OnlyTheSystemFollows(FileSystem& files, OutputFolder folder, const std::string& linkPath,
                          OutputTarget& target) {
  FileStatus reached;
  const int error = files.StatusFollowing(folder, linkPath, reached);
  if (error == ENOENT) return false;
  if (error) RaiseFileError(error, FileStage::kOpen);
  target = OutputTarget();
  target.path = linkPath;
  target.exists = true;
  target.status = reached;
  return true;
}

}  // namespace

// Links inside the path are the file system's to follow; only the last component is
// looked at here. A relative target is joined to the link's folder as written and
// the joined path walked again from the output folder, so that a confined walk is
// checked from there in full.
OutputTarget ResolveOutputTarget(FileSystem& files, OutputFolder folder, std::string_view name) {
  std::string path(name);
  std::string linkPath;   // the last link followed, none at first
  for (int linksFollowed = 0;; ++linksFollowed) {
    OutputTarget target;
    target.path = path;
    if (NamesAFolder(path)) return target;

    const std::string folderPath = path.substr(0, FolderPartLength(path));
    target.name = path.substr(folderPath.size());
    FileHandle opened = kNoHandle;
    int refusal = files.OpenFolder(folder, folderPath.empty() ? "." : folderPath, opened);
    if (refusal == 0) {
      target.folder = OpenedFile(files, opened);
      refusal = files.StatusAt(target.folder.get(), target.name, target.status);
    }
    if (refusal == ENOENT && !linkPath.empty() && OnlyTheSystemFollows(files, folder, linkPath, target)) {
      return target;
    }
    if (refusal == ENOENT && target.folder.IsOpen()) return target;   // no file yet, or a dangling link's target
    if (refusal) RaiseFileError(refusal, FileStage::kOpen);
    target.exists = true;
    if (target.status.kind == FileKind::kLink || target.status.kind == FileKind::kRegular) {
      RefuseWhatAnotherUserPlanted(files, target);
    }
    if (target.status.kind != FileKind::kLink) return target;

    if (linksFollowed == kMostLinksFollowed) RaiseFileError(ELOOP, FileStage::kOpen);
    std::string link;
    if (const int error = files.ReadLink(target.folder.get(), target.name, link)) {
      RaiseFileError(error, FileStage::kOpen);
    }
    linkPath = path;
    path = IsAbsolutePath(link) ? link : folderPath + link;
  }
}

}  // namespace orbwrite
