#include "program/add_set.h"

#include <memory>
#include <utility>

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

}  // namespace

MaybeRefusal WriteWarnings::Add(std::string text) {
  if (stopAtFirst) return Refusal{std::move(text), kExitStrict};
  texts.push_back(std::move(text));
  return std::nullopt;
}

NewContents SetContents(std::string_view fileName, const SetLines& lines, bool addsSet, WriteWarnings& warnings) {
  if (!addsSet) {
    return {false, [bytes = LinesWithEnds(lines, lines.lineEnd.empty() ? "\r\n" : lines.lineEnd)](const OldFile&) {
              return NewBytes{bytes, {}};
            }};
  }
  std::string title(lines.titleLine), line1(lines.line1), line2(lines.line2), lineEnd(lines.lineEnd);
  // A file that is not read (new, a stream, a device) gets the set as the merge puts
  // it in an empty file.
  return {true, [name = std::string(fileName), title, line1, line2, lineEnd, asItStood = lines.titleAsItStood,
                 &warnings](const OldFile& old) {
            warnings.texts.clear();   // of this make only: a write may make its bytes anew
            SetFileSplice splice = SpliceSetIntoFile(old.bytes, name, title, line1, line2, {asItStood, lineEnd});
            if (!splice.refusal.empty()) return NewBytes{{}, NotASetFile(std::move(splice.refusal))};
            if (!splice.warning.empty()) {
              if (MaybeRefusal stop = warnings.Add(std::move(splice.warning))) return NewBytes{{}, std::move(stop)};
            }
            return NewBytes{std::move(splice.inserted), std::nullopt, splice.before, splice.after};
          }};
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
