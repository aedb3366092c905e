#include "program/starting_set.h"

#include <utility>

#include "base/plain_text.h"
#include "dialogue/omm_answers.h"
#include "elements/field_in_set.h"
#include "elements/file_contents.h"
#include "elements/launch_slip.h"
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

SlipOutcome SlipStartingSet(StartingSet& start, std::string_view minutes) {
  SlipOutcome outcome;
  const std::size_t epochField = FieldIndexAt(kEpochColumns), nodeField = FieldIndexAt(kNodeColumns);
  const std::string_view epoch = InColumns(start.lines.line1, kEpochColumns);
  // A record's node too wide for its columns (1000, -134.4746) left them blank: its own
  // text is moved, and the moved node, taken modulo 360, fits them.
  const bool nodeUnusable = !start.unusable[nodeField].empty();
  const std::string_view node = nodeUnusable ? std::string_view(start.answers[nodeField])
                                             : InColumns(start.lines.line2, kNodeColumns);
  const MovedColumns moved = SlipLaunch(epoch, node, minutes);
  const std::string slip = "--slip " + std::string(minutes);
  switch (moved.refusal) {
    case SlipRefusal::kNone: break;
    case SlipRefusal::kOutsideYears:
      outcome.refusal = Refusal{slip + " moves the epoch " + Trim(epoch) + " out of the years 1957-2056", kExitUsage};
      return outcome;
    case SlipRefusal::kUnreadableColumns:
    case SlipRefusal::kNotMinutes:
      outcome.refusal = Refusal{slip + " cannot move the epoch \"" + std::string(epoch) + "\" and the node \"" +
                                    std::string(node) + "\" of the --from set",
                                kExitUsage};
      return outcome;
  }
  if (moved.epoch == epoch && moved.node == node) return outcome;
  start.unusable[nodeField].clear();
  WriteColumnsText(start.lines, kEpochColumns, moved.epoch);
  WriteColumnsText(start.lines, kNodeColumns, moved.node);
  start.answers[epochField] = AnswerFromColumns(moved.epoch, kEpochColumns.kind);
  start.answers[nodeField] = AnswerFromColumns(moved.node, kNodeColumns.kind);
  outcome.note = "Moved by " + slip + ": epoch " + start.answers[epochField] + ", node " + start.answers[nodeField];
  return outcome;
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
