#include "program/starting_set.h"

#include "elements/set_file_reader.h"
#include "dialogue/set_answers.h"

namespace orbwrite {

namespace {

constexpr int kUnusableFile = 255;
constexpr int kUsageError = 2;

}  // namespace

StartingSet ReadStartingSet(FileSystem& files, OutputFolder folder, const std::string& path,
                            std::string_view sat) {
  StartingSet start;
  std::string bytes;
  if (const int error = ReadWholeFile(files, folder, path, bytes)) {
    start.refusal = path + ": " + FileErrorMessage(error, FileStage::kOpen);
    start.exitStatus = kUnusableFile;
    return start;
  }
  const SetFile file = ReadSetFile(bytes, path);
  start.refusal = NotASetFileRefusal(file, path);
  if (!start.refusal.empty()) {
    start.exitStatus = kUnusableFile;
    return start;
  }
  const ChosenSet chosen = ChooseSet(file, sat, path);
  start.warning = chosen.warning;
  if (chosen.set == nullptr) {
    start.refusal = chosen.refusal;
    start.exitStatus = file.sets.empty() ? kUnusableFile : kUsageError;
    return start;
  }
  start.refusal = CheckSet(*chosen.set, path);
  if (!start.refusal.empty()) {
    start.exitStatus = kUnusableFile;
    return start;
  }
  start.answers = AnswersFromSet(*chosen.set);
  return start;
}

}  // namespace orbwrite
