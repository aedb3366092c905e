#include "program/starting_set.h"

#include <utility>

#include "elements/set_file_reader.h"

namespace orbwrite {

namespace {

// A line of the file from its first character to its line end, the blanks before the
// line end kept (the reader's text has them cut).
std::string LineAsItStands(const FileLine& line) {
  return std::string(line.text) + std::string(line.trailingBlanks, ' ');
}

}  // namespace

StartingSet ReadStartingSet(FileSystem& files, OutputFolder folder, const std::string& path,
                            std::string_view sat, NameAnswer name) {
  StartingSet start;
  // The file is judged as it is read, keeping only the sets the choice needs.
  SetChooser chooser(sat, path);
  SetFileReader reader(path, [&chooser](const SetInFile& set) { chooser.Take(set); });
  if (const int error =
          ReadFileInPieces(files, folder, path, [&reader](std::string_view piece) { return reader.Read(piece); })) {
    start.refusal = Refusal{ReadRefusalMessage(path, error), kExitFatal};
    return start;
  }
  const ChosenSet chosen = chooser.Choose(reader.End());
  start.warning = chosen.warning;
  start.note = chosen.note;
  if (!chosen.set) {
    start.refusal = Refusal{chosen.refusal, chosen.setsInFile == 0 ? kExitFatal : kExitUsage};
    return start;
  }
  if (std::string refusal = CheckSet(*chosen.set, path); !refusal.empty()) {
    start.refusal = Refusal{std::move(refusal), kExitFatal};
    return start;
  }
  start.answers = AnswersFromSet(*chosen.set, name);
  const SetInFile& set = *chosen.set;
  start.lines = {set.title ? LineAsItStands(*set.title) : std::string(), LineAsItStands(set.line1),
                 LineAsItStands(set.line2)};
  return start;
}

}  // namespace orbwrite
