#include "program/starting_set.h"

#include <utility>

#include "dialogue/omm_answers.h"
#include "elements/file_contents.h"
#include "elements/omm_file.h"
#include "elements/set_file_reader.h"
#include "program/file_contents_read.h"

namespace orbwrite {

namespace {

// A line of the file from its first character to its line end, the blanks before the
// line end kept (the reader's text has them cut).
std::string LineAsItStands(const FileLine& line) {
  return std::string(line.text) + std::string(line.trailingBlanks, ' ');
}

// The record of a file of records that --sat chooses, as a starting set.
StartingSet StartFromRecords(const OmmRecordChooser& chooser, std::string refusal) {
  StartingSet start;
  start.fromSetFile = false;
  if (!refusal.empty()) {
    start.refusal = Refusal{std::move(refusal), kExitFatal};
    return start;
  }
  const ChosenRecord chosen = chooser.Choose();
  if (!chosen.record) {
    start.refusal = Refusal{chosen.refusal, chosen.noneInFile ? kExitFatal : kExitUsage};
    start.holdsNone = chosen.noneInFile;
    return start;
  }
  OmmStart record = StartFromOmm(*chosen.record);
  if (!record.refusal.empty()) {
    start.refusal = Refusal{std::move(record.refusal), kExitFatal};
    return start;
  }
  if (!chosen.warning.empty()) start.warnings.push_back(chosen.warning);
  for (std::string& warning : record.warnings) start.warnings.push_back(std::move(warning));
  start.note = chosen.note;
  start.answers = std::move(record.answers);
  start.lines = std::move(record.lines);
  start.unusable = std::move(record.unusable);
  return start;
}

// The set of a file of sets (or of sets among text) that --sat chooses.
StartingSet StartFromSets(const SetChooser& chooser, const FileContents& contents, const std::string& path,
                          NameAnswer name) {
  StartingSet start;
  if (contents.holds == FileHolds::kSetsAmongText) {
    start.amongText = true;
    start.warnings.push_back(TextSkippedMessage(path, contents.textLinesSkipped));
  }
  const ChosenSet chosen = chooser.Choose(contents.refusal);
  if (!chosen.warning.empty()) start.warnings.push_back(chosen.warning);
  start.note = chosen.note;
  if (!chosen.set) {
    start.refusal = Refusal{chosen.refusal, chosen.setsInFile == 0 ? kExitFatal : kExitUsage};
    start.holdsNone = chosen.setsInFile == 0;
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

// The starting set of the contents that `read` hands to the takers it is given (it
// returns an errno, 0 when every byte was read): each reading chooses as it goes,
// keeping only the sets or records the choice needs.
template <class Read>
StartingSet StartFrom(const Read& read, const std::string& path, std::string_view sat, NameAnswer name) {
  OmmRecordChooser records(sat, path);
  SetChooser sets(sat, path), setsAmongText(sat, path);
  const ContentsTakers takers{[&records](const OmmRecord& record) { records.Take(record); },
                              [&sets](const SetInFile& set) { sets.Take(set); },
                              [&setsAmongText](const SetInFile& set) { setsAmongText.Take(set); }};
  FileContents contents;
  if (const int error = read(takers, contents)) {
    StartingSet start;
    start.refusal = Refusal{ReadRefusalMessage(path, error), kExitFatal};
    return start;
  }
  switch (contents.holds) {
    case FileHolds::kRecords: return StartFromRecords(records, std::move(contents.refusal));
    case FileHolds::kSetsAmongText: return StartFromSets(setsAmongText, contents, path, name);
    case FileHolds::kSets: break;
  }
  return StartFromSets(sets, contents, path, name);
}

}  // namespace

StartingSet ReadStartingSet(FileSystem& files, OutputFolder folder, const std::string& path,
                            std::string_view sat, NameAnswer name) {
  return StartFrom(
      [&](const ContentsTakers& takers, FileContents& contents) {
        return ReadContentsOfFile(files, folder, path, takers, contents);
      },
      path, sat, name);
}

StartingSet StartingSetOfBytes(std::string_view bytes, const std::string& name, NameAnswer nameAnswer) {
  return StartFrom(
      [&](const ContentsTakers& takers, FileContents& contents) {
        contents = ReadFileContents(bytes, name, takers);
        return 0;
      },
      name, "", nameAnswer);
}

}  // namespace orbwrite
