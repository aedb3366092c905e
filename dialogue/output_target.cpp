#include "dialogue/output_target.h"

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

}  // namespace

// Links inside the path are the file system's to follow; only the last component is
// looked at here. A relative target is joined to the link's folder as written and
// the joined path walked again from the output folder, so that a confined walk is
// checked from there in full.
OutputTarget ResolveOutputTarget(FileSystem& files, OutputFolder folder, std::string_view name) {
  std::string path(name);
  for (int linksFollowed = 0;; ++linksFollowed) {
    OutputTarget target;
    target.path = path;
    if (NamesAFolder(path)) return target;

    const std::string folderPath = path.substr(0, FolderPartLength(path));
    target.name = path.substr(folderPath.size());
    FileHandle opened = kNoHandle;
    if (const int error = files.OpenFolder(folder, folderPath.empty() ? "." : folderPath, opened)) {
      RaiseFileError(error, FileStage::kOpen);
    }
    target.folder = OpenedFile(files, opened);
    if (const int error = files.StatusAt(target.folder.get(), target.name, target.status)) {
      if (error != ENOENT) RaiseFileError(error, FileStage::kOpen);
      return target;   // no file yet, or a dangling link's target
    }
    target.exists = true;
    if (target.status.kind != FileKind::kLink) return target;

    if (linksFollowed == kMostLinksFollowed) RaiseFileError(ELOOP, FileStage::kOpen);
    std::string link;
    if (const int error = files.ReadLink(target.folder.get(), target.name, link)) {
      RaiseFileError(error, FileStage::kOpen);
    }
    path = link.starts_with('/') ? link : folderPath + link;
  }
}

}  // namespace orbwrite
