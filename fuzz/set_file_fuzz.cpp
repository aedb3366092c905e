// Element set files on arbitrary bytes: the first line is the --sat text, the rest the
// file. Reading (whole and in pieces), choosing, checking and typing back a set, and
// adding a set to the file: no crash, no undefined behaviour; the pieces read as the
// whole; a sound set gives fifteen answers; an added set stands in the new contents
// with every byte before and after the set it replaces as they were, and the new
// contents read back with every set they had and the new one, titled as the file's.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "console/line_editor.h"
#include "dialogue/set_answers.h"
#include "elements/line_columns.h"
#include "elements/set_file_merge.h"
#include "elements/set_file_reader.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

constexpr char kLine1[] = "1 00005U 58002B   00179.78495062  .00000023  00000-0  28098-3 0    06";
constexpr char kLine2[] = "2 00005  34.2682 348.7242 1859667 331.7664  19.3264 10.82419157  4135";

// The sets and the refusal of a read of `bytes` in pieces of `size`.
std::string ReadInPieces(std::string_view bytes, std::size_t size) {
  std::string sets;
  orbwrite::SetFileReader reader("f.tle", [&sets](const orbwrite::SetInFile& set) {
    sets.append(set.name()).append("|").append(set.line1.text).append("|").append(set.line2.text).append("|");
    sets += std::to_string(set.begin()) + "-" + std::to_string(set.end()) + "\n";
  });
  for (std::size_t at = 0; at < bytes.size(); at += size) {
    std::string piece(bytes.substr(at, size));   // gone once read, as a read buffer is
    if (!reader.Read(piece)) break;
  }
  const std::string refusal = reader.End();
  return refusal.empty() ? sets : refusal;
}

std::string Sets(const orbwrite::SetFile& file) {
  if (!file.refusal.empty()) return file.refusal;
  std::string sets;
  for (const orbwrite::SetInFile& set : file.sets) {
    sets.append(set.name()).append("|").append(set.line1.text).append("|").append(set.line2.text).append("|");
    sets += std::to_string(set.begin()) + "-" + std::to_string(set.end()) + "\n";
  }
  return sets;
}

// The sets of a file as their lines read, in order.
std::vector<std::string> SetTexts(const orbwrite::SetFile& file) {
  std::vector<std::string> texts;
  for (const orbwrite::SetInFile& set : file.sets) {
    texts.push_back(std::string(set.name()) + "|" + std::string(set.line1.text) + "|" + std::string(set.line2.text));
  }
  return texts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t lineEnd = input.find('\n');
  const std::string_view sat = lineEnd == std::string_view::npos ? input : input.substr(0, lineEnd);
  const std::string_view bytes = lineEnd == std::string_view::npos ? std::string_view() : input.substr(lineEnd + 1);

  const orbwrite::SetFile file = orbwrite::ReadSetFile(bytes, "f.tle");
  Require(file.refusal.empty() || file.sets.empty());
  const std::string whole = Sets(file);
  for (std::size_t pieceSize : {std::size_t{1}, std::size_t{7}, std::size_t{64}}) {
    Require(ReadInPieces(bytes, pieceSize) == whole);
  }
  Require(orbwrite::CheckSetFile(bytes, "f.tle") == orbwrite::NotASetFileRefusal(file.refusal, "f.tle"));

  const orbwrite::ChosenSet chosen = orbwrite::ChooseSet(bytes, sat, "f.tle");
  Require(chosen.set.has_value() != !chosen.refusal.empty());
  if (chosen.set && orbwrite::CheckSet(*chosen.set, "f.tle").empty()) {
    Require(chosen.set->line1.text.size() == orbwrite::kLineLength &&
            chosen.set->line2.text.size() == orbwrite::kLineLength);
    for (const std::string& answer : orbwrite::AnswersFromSet(*chosen.set)) {
      Require(answer.size() <= orbwrite::kLongestAnswer);
    }
  }

  const orbwrite::SetFileUpdate update = orbwrite::AddSetToFile(bytes, "f.tle", "VANGUARD 1", kLine1, kLine2);
  Require(update.refusal.empty() == file.refusal.empty());
  // The update as pieces, as the writer takes it: the old bytes kept are views into
  // the old bytes, a prefix and a suffix of them, and the pieces make the whole update.
  const orbwrite::SetFileSplice splice = orbwrite::SpliceSetIntoFile(bytes, "f.tle", "VANGUARD 1", kLine1, kLine2);
  Require(splice.refusal == update.refusal && splice.warning == update.warning);
  if (splice.refusal.empty()) {
    Require(splice.before.data() == bytes.data() && splice.before.size() <= bytes.size());
    Require(splice.after.empty() || splice.after.data() + splice.after.size() == bytes.data() + bytes.size());
    Require(std::string(splice.before) + splice.inserted + std::string(splice.after) == update.contents);
  }
  if (update.refusal.empty()) {
    // The set replaced, or none: the new set goes at the end.
    const orbwrite::SetInFile* replaced = nullptr;
    for (const orbwrite::SetInFile& set : file.sets) {
      if (set.catalogueNumber() == 5) {
        replaced = &set;
        break;
      }
    }
    const std::size_t keptBefore = replaced ? replaced->begin() : bytes.size();
    Require(update.contents.compare(0, keptBefore, bytes.substr(0, keptBefore)) == 0);
    if (replaced) {
      const std::string_view after = bytes.substr(replaced->end());
      Require(update.contents.size() >= after.size() && std::string_view(update.contents).ends_with(after));
    }

    // Read back: every set it had, in order, with the new one in the place of the one
    // replaced, or after the last; its title as the file's first title has its name,
    // with or without a "0 ", and none where no set of the file has a title.
    const orbwrite::SetFile written = orbwrite::ReadSetFile(update.contents, "f.tle");
    Require(written.refusal.empty());
    std::vector<std::string> expected = SetTexts(file);
    const orbwrite::SetInFile* firstTitled = nullptr;
    for (const orbwrite::SetInFile& set : file.sets) {
      if (set.title && firstTitled == nullptr) firstTitled = &set;
    }
    const char* title = file.sets.empty() ? "VANGUARD 1"
                        : firstTitled == nullptr ? ""
                        : orbwrite::HasThreeLineMark(firstTitled->name()) ? "0 VANGUARD 1"
                                                                          : "VANGUARD 1";
    const std::string added = std::string(title) + "|" + kLine1 + "|" + kLine2;
    if (replaced) {
      expected[static_cast<std::size_t>(replaced - file.sets.data())] = added;
    } else {
      expected.push_back(added);
    }
    Require(SetTexts(written) == expected);
  }
  return 0;
}

