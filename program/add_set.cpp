#include "program/add_set.h"

#include <memory>
#include <utility>

#include "base/plain_text.h"
#include "elements/line_columns.h"
#include "elements/set_file_check.h"
#include "elements/set_file_merge.h"
#include "elements/set_file_reader.h"

namespace orbwrite {

namespace {

std::string LinesWithEnds(const SetLines& lines, std::string_view lineEnd) {
  std::string bytes;
  bytes.reserve(lines.titleLine.size() + lines.line1.size() + lines.line2.size() + 3 * lineEnd.size());
  for (std::string_view line : {lines.titleLine, lines.line1, lines.line2}) {
    bytes.append(line);
    bytes.append(lineEnd);
  }
  return bytes;
}

// A file read for --add that holds anything but element sets.
MaybeRefusal NotASetFile(std::string message) {
  if (message.empty()) return std::nullopt;
  return Refusal{std::move(message), kExitFatal};
}

// A set as a line names it: its number, then its name where it has one.
std::string NumberAndName(std::string_view number, std::string_view title) {
  std::string named = Trim(number);
  if (const std::string_view name = NameInTitle(title); !name.empty()) named.append(" ").append(name);
  return named;
}

// Whether the file has changed since the answers in what they concerned.
bool ChangedSinceAnswered(const SetsFound& found, std::string_view title, const AnsweredAbout& answered) {
  if (answered.sets && found.sets != *answered.sets) return true;
  return NamedOtherwise(found, title) &&
         !(answered.replacedTitle && SameSatelliteName(*answered.replacedTitle, found.sameNumber->title));
}

// The sets of the file other than the one replaced that --check finds faults in; their
// bytes are kept all the same.
std::string OtherSetsAtFault(std::string_view fileName, std::size_t count) {
  const std::string name(fileName);
  return name + ": " + std::to_string(count) + (count == 1 ? " other set has" : " other sets have") +
         " faults (orbwrite --check " + name + " names them)";
}

}  // namespace

MaybeRefusal WriteWarnings::Add(std::string text) {
  if (stopAtFirst) return Refusal{std::move(text), kExitStrict};
  texts.push_back(std::move(text));
  return std::nullopt;
}

NewContents SetContents(std::string_view fileName, const SetLines& lines, bool addsSet, WriteWarnings& warnings,
                        SetsWritten* written, const AnsweredAbout* answered) {
  if (!addsSet) {
    return {false, [bytes = LinesWithEnds(lines, lines.lineEnd.empty() ? "\r\n" : lines.lineEnd)](const OldFile&) {
              return NewBytes{bytes, {}};
            }};
  }
  std::string title(lines.titleLine), line1(lines.line1), line2(lines.line2), lineEnd(lines.lineEnd);
  // A file that is not read (new, a stream, a device) gets the set as the merge puts
  // it in an empty file.
  return {true, [name = std::string(fileName), title, line1, line2, lineEnd, asItStood = lines.titleAsItStood,
                 &warnings, written,
                 answers = answered ? std::optional<AnsweredAbout>(*answered) : std::nullopt](const OldFile& old) {
            // Of this make only: a write may make its bytes anew.
            warnings.texts.clear();
            SetsWritten made;
            SetFileSplice splice = SpliceSetIntoFile(old.bytes, name, title, line1, line2, {asItStood, lineEnd});
            if (!splice.refusal.empty()) {
              if (written) *written = made;
              return NewBytes{{}, NotASetFile(std::move(splice.refusal))};
            }
            made = {old.state == OldFileState::kRead, SetsFoundBy(splice), splice.setsAfter, false};
            made.changedSinceAnswered = answers && ChangedSinceAnswered(made.found, title, *answers);
            if (written) *written = made;
            if (made.changedSinceAnswered) return NewBytes{{}, Refusal{name + " has changed since it was read", kExitFatal}};
            if (!splice.warning.empty()) {
              if (MaybeRefusal stop = warnings.Add(std::move(splice.warning))) return NewBytes{{}, std::move(stop)};
            }
            if (!answers && NamedOtherwise(made.found, title)) {
              const NamedSet& replaced = *made.found.sameNumber;
              MaybeRefusal stop = warnings.Add(name + ": the set of " + Trim(replaced.number) + " replaced is " +
                                               std::string(NameInTitle(replaced.title)) + ", not " +
                                               std::string(NameInTitle(title)));
              if (stop) return NewBytes{{}, std::move(stop)};
            }
            if (const std::size_t faulty = SetsWithFaults(old.bytes, splice.before.size())) {
              if (MaybeRefusal stop = warnings.Add(OtherSetsAtFault(name, faulty))) return NewBytes{{}, std::move(stop)};
            }
            return NewBytes{std::move(splice.inserted), std::nullopt, splice.before, splice.after};
          }};
}

std::string AddedSetLine(std::string_view fileName, const SetsWritten& written, std::string_view title,
                         std::string_view line1) {
  const std::string file(fileName);
  if (const std::optional<NamedSet>& replaced = written.found.sameNumber) {
    std::string line = "Replaced " + NumberAndName(replaced->number, replaced->title) + " in " + file;
    if (!SameSatelliteName(replaced->title, title)) {
      const std::string_view name = NameInTitle(title);
      line += name.empty() ? std::string(" with a set without a name") : " with " + std::string(name);
    }
    return line + ".";
  }
  return "Added " + NumberAndName(InColumns(line1, kCatalogueNumberColumns), title) + " to " + file + " (" +
         std::to_string(written.setsAfter) + (written.setsAfter == 1 ? " set)." : " sets).");
}

NewContents ContentsOfAnySet(std::string_view fileName, bool addsSet) {
  if (!addsSet) return {false, [](const OldFile&) { return NewBytes{}; }};
  // The check reads an existing file in pieces, judged as they come, so that it holds
  // no copy of a file of many sets.
  return {true,
          [name = std::string(fileName)](const OldFile& old) {
            return NewBytes{{}, NotASetFile(CheckSetFile(old.bytes, name))};
          },
          [name = std::string(fileName)] {
            auto reader = std::make_shared<SetFileReader>(name, [](const SetInFile&) {});
            return OldFileJudge{[reader](std::string_view piece) { return reader->Read(piece); },
                                [reader, name] { return NotASetFile(NotASetFileRefusal(reader->End(), name)); }};
          }};
}

}  // namespace orbwrite
