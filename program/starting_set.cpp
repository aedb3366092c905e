#include "program/starting_set.h"

#include <utility>

#include "elements/set_file_reader.h"
#include "dialogue/set_answers.h"

namespace orbwrite {

namespace {

// A line of the file from its first character to its line end, the blanks before the
// line end kept (the reader's text has them cut).
std::string LineAsItStands(std::string_view bytes, const FileLine& line) {
  const std::size_t first = static_cast<std::size_t>(line.text.data() - bytes.data());
  std::string_view text = bytes.substr(first, line.end - first);
  if (text.ends_with('\n')) text.remove_suffix(1);
  if (text.ends_with('\r')) text.remove_suffix(1);
  return std::string(text);
}

}  // namespace

StartingSet ReadStartingSet(FileSystem& files, OutputFolder folder, const std::string& path,
                            std::string_view sat) {
  StartingSet start;
  std::string bytes;
  if (const int error = ReadWholeFile(files, folder, path, bytes)) {
    start.refusal = Refusal{path + ": " + FileErrorMessage(error, FileStage::kOpen), kExitFatal};
    return start;
  }
  const SetFile file = ReadSetFile(bytes, path);
  if (std::string refusal = NotASetFileRefusal(file, path); !refusal.empty()) {
    start.refusal = Refusal{std::move(refusal), kExitFatal};
    return start;
  }
  const ChosenSet chosen = ChooseSet(file, sat, path);
  start.warning = chosen.warning;
  if (chosen.set == nullptr) {
    start.refusal = Refusal{chosen.refusal, file.sets.empty() ? kExitFatal : kExitUsage};
    return start;
  }
  if (std::string refusal = CheckSet(*chosen.set, path); !refusal.empty()) {
    start.refusal = Refusal{std::move(refusal), kExitFatal};
    return start;
  }
  start.answers = AnswersFromSet(*chosen.set);
  const SetInFile& set = *chosen.set;
  start.lines = {set.title ? LineAsItStands(bytes, *set.title) : std::string(),
                 LineAsItStands(bytes, set.line1), LineAsItStands(bytes, set.line2)};
  return start;
}

}  // namespace orbwrite
