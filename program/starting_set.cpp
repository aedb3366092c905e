#include "program/starting_set.h"

#include <utility>

#include "elements/set_file_reader.h"
#include "dialogue/set_answers.h"

namespace orbwrite {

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
  return start;
}

}  // namespace orbwrite
