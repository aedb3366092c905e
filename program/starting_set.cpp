#include "program/starting_set.h"

#include <optional>
#include <utility>

#include "dialogue/omm_answers.h"
#include "elements/omm_file.h"
#include "elements/set_file_reader.h"

namespace orbwrite {

namespace {

// A line of the file from its first character to its line end, the blanks before the
// line end kept (the reader's text has them cut).
std::string LineAsItStands(const FileLine& line) {
  return std::string(line.text) + std::string(line.trailingBlanks, ' ');
}

// The record of a file of records that --sat chooses, as a starting set.
StartingSet StartFromRecords(std::string_view bytes, OmmForm form, const std::string& path, std::string_view sat) {
  StartingSet start;
  start.fromSetFile = false;
  OmmRecordChooser chooser(sat, path);
  if (std::string refusal = ReadOmmFile(bytes, form, path, [&chooser](const OmmRecord& record) { chooser.Take(record); });
      !refusal.empty()) {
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

// A file of sets that has other text before, between or after them (a bulletin's
// header, its key, its "/EX"): its bytes, fed again, read with the text skipped, once
// the reader of set files has refused them, so that a file of sets alone is read and
// chosen from as it always was. Its sets are then counted; none, and the refusal
// stands.
struct SetsAmongText {
  ChosenSet chosen;
  std::size_t textLines = 0;
};

template <class Feed>
std::optional<SetsAmongText> ChooseAmongText(const Feed& feed, const std::string& path, std::string_view sat) {
  SetChooser chooser(sat, path);
  SetFileReader reader(path, [&chooser](const SetInFile& set) { chooser.Take(set); }, TextBetweenSets::kSkipped);
  if (feed([&reader](std::string_view piece) { return reader.Read(piece); }) != 0) return std::nullopt;
  reader.End();
  SetsAmongText among{chooser.Choose(""), reader.TextLinesSkipped()};
  if (among.chosen.setsInFile == 0) return std::nullopt;
  return among;
}

// The starting set of the bytes that `feed` hands, in pieces, to the function it is
// given (which returns whether it wants more); `feed` returns an errno, 0 when every
// byte was handed.
template <class Feed>
StartingSet StartFromBytes(const Feed& feed, const std::string& path, std::string_view sat, NameAnswer name) {
  StartingSet start;
  // A file of sets is judged as it is read, keeping only the sets the choice needs;
  // the bytes are held only until its first line shows what the file is, and whole
  // for a file of records.
  SetChooser chooser(sat, path);
  SetFileReader reader(path, [&chooser](const SetInFile& set) { chooser.Take(set); });
  std::string held;
  std::optional<OmmForm> form;
  const auto take = [&](std::string_view piece) {
    if (form == OmmForm::kNone) return reader.Read(piece);
    held.append(piece);
    if (form) return true;
    form = OmmFormOfStart(held, false);
    if (form != OmmForm::kNone) return true;
    const bool more = reader.Read(held);
    std::string().swap(held);
    return more;
  };
  if (const int error = feed(take)) {
    start.refusal = Refusal{ReadRefusalMessage(path, error), kExitFatal};
    return start;
  }
  if (!form) {
    form = OmmFormOfStart(held, true);
    if (form == OmmForm::kNone) reader.Read(held);
  }
  if (form != OmmForm::kNone) return StartFromRecords(held, *form, path, sat);
  const std::string readerRefusal = reader.End();
  ChosenSet chosen = chooser.Choose(readerRefusal);
  if (!readerRefusal.empty()) {
    if (std::optional<SetsAmongText> among = ChooseAmongText(feed, path, sat)) {
      chosen = std::move(among->chosen);
      start.amongText = true;
      start.warnings.push_back(TextSkippedMessage(path, among->textLines));
    }
  }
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

}  // namespace

StartingSet ReadStartingSet(FileSystem& files, OutputFolder folder, const std::string& path,
                            std::string_view sat, NameAnswer name) {
  return StartFromBytes([&](const auto& take) { return ReadFileInPieces(files, folder, path, take); }, path, sat,
                        name);
}

StartingSet StartingSetOfBytes(std::string_view bytes, const std::string& name, NameAnswer nameAnswer) {
  return StartFromBytes(
      [bytes](const auto& take) {
        take(bytes);
        return 0;
      },
      name, "", nameAnswer);
}

}  // namespace orbwrite
