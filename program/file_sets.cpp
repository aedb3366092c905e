/*
 * Works out which sets a file holds, either by streaming it through a reader ahead of the write or
 * by arithmetic on a finished merge. Both ways yield a SetsFound, so NamedOtherwise can compare
 * titles whichever one produced it.
 */
#include "program/file_sets.h"

#include <cstdint>
#include <string>

#include "elements/alpha5.h"
#include "elements/line_columns.h"
#include "elements/set_file_reader.h"

namespace orbwrite {

namespace {

// Whether the file is one the write sends to a stream of the program's own, or refuses.
bool IsOwnStream(FileSystem& files, const FileStatus& status) {
  if (files.IsOwnInput(status)) return true;
  FileHandle stream = kNoHandle;
  if (files.OpenOwnStream(status, stream) != 0) return false;
  const OpenedFile opened(files, stream);
  return true;
}

}  // namespace

std::optional<SetsFound> ReadSetsBeforeWrite(FileSystem& files, OutputFolder folder, std::string_view name,
                                             std::string_view line1) {
  const std::string path(name);
  FileStatus status;
  // The order matters: StatusFollowing fills the status that the later tests read.
  if (IsBadFileName(name) || files.StatusFollowing(folder, path, status) != 0 ||
      status.kind != FileKind::kRegular || IsOwnStream(files, status)) {
    return std::nullopt;
  }
  const std::optional<std::int32_t> number = ReadCatalogueNumber(InColumns(line1, kCatalogueNumberColumns));
  SetsFound found;
  SetFileReader reader(name, [&](const SetInFile& set) {
    ++found.sets;
    // The count is raised before this return, so sets after the first match still count towards
    // HoldsOtherSets.
    if (found.sameNumber || set.catalogueNumber() != number) return;
    found.sameNumber = NamedSet{std::string(set.name()), std::string(InColumns(set.line1.text, kCatalogueNumberColumns))};
  });
  if (ReadFileInPieces(files, folder, path, [&reader](std::string_view piece) { return reader.Read(piece); }) != 0) {
    return std::nullopt;
  }
  return found;
}

SetsFound SetsFoundBy(const SetFileSplice& splice) {
  // Takes the new set back out of the count: 5 after an addition means 4 before, while 5 after a
  // replacement stays 5. Zero stays zero, as the unsigned subtraction would wrap.
  const std::size_t added = splice.replaced || splice.setsAfter == 0 ? 0 : 1;
  return {splice.setsAfter - added, splice.replaced};
}

bool NamedOtherwise(const SetsFound& found, std::string_view title) {
  return found.sameNumber && !NameInTitle(found.sameNumber->title).empty() && !NameInTitle(title).empty() &&
         !SameSatelliteName(found.sameNumber->title, title);
}

}  // namespace orbwrite
