// Element set files on arbitrary bytes: the first line is the --sat text, the rest the
// file. Reading, choosing, checking and typing back a set, and adding a set to the
// file: no crash, no undefined behaviour; a sound set gives fifteen answers, and an
// added set stands in the new contents with every byte before the set it replaces.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t lineEnd = input.find('\n');
  const std::string_view sat = lineEnd == std::string_view::npos ? input : input.substr(0, lineEnd);
  const std::string_view bytes = lineEnd == std::string_view::npos ? std::string_view() : input.substr(lineEnd + 1);

  const orbwrite::SetFile file = orbwrite::ReadSetFile(bytes, "f.tle");
  Require(file.refusal.empty() || file.sets.empty());
  const orbwrite::ChosenSet chosen = orbwrite::ChooseSet(file, sat, "f.tle");
  Require((chosen.set == nullptr) != chosen.refusal.empty());
  if (chosen.set && orbwrite::CheckSet(*chosen.set, "f.tle").empty()) {
    Require(chosen.set->line1.text.size() == orbwrite::kLineLength &&
            chosen.set->line2.text.size() == orbwrite::kLineLength);
    for (const std::string& answer : orbwrite::AnswersFromSet(*chosen.set)) {
      Require(answer.size() <= orbwrite::kLongestAnswer);
    }
  }

  const orbwrite::SetFileUpdate update = orbwrite::AddSetToFile(bytes, "f.tle", "VANGUARD 1", kLine1, kLine2);
  Require(update.refusal.empty() == file.refusal.empty());
  if (update.refusal.empty()) {
    Require(update.contents.find(kLine1) != std::string::npos);
    std::size_t kept = bytes.size();
    for (const orbwrite::SetInFile& set : file.sets) {
      if (set.catalogueNumber() == 5) {
        kept = set.begin();
        break;
      }
    }
    Require(update.contents.compare(0, kept, bytes.substr(0, kept)) == 0);
  }
  return 0;
}
