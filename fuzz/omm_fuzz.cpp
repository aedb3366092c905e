// Orbit mean-element messages on arbitrary bytes: the form known from the start (whole
// and from a prefix alike), every record read, chosen and made into a starting set: no
// crash, no undefined behaviour; a record that passes its checks gives lines of 69
// characters with their check digits, and when every value fits its columns, a set
// that the detailed check of a set's columns finds nothing at fault in.

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dialogue/omm_answers.h"
#include "elements/line_checksum.h"
#include "elements/line_columns.h"
#include "elements/omm_file.h"
#include "elements/set_file_reader.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

// A line as the set reader would hand it over.
orbwrite::FileLine LineOf(std::string_view text, std::size_t number) { return {text, number, 0, 0, 0}; }

void CheckStart(const orbwrite::OmmRecord& record) {
  const orbwrite::OmmStart start = orbwrite::StartFromOmm(record);
  if (!start.refusal.empty()) return;
  for (const std::string* line : {&start.lines.line1, &start.lines.line2}) {
    Require(line->size() == orbwrite::kLineLength);
    Require(orbwrite::ChecksumDigit(std::string_view(*line).substr(0, orbwrite::kCheckDigitColumn - 1)) ==
            (*line)[orbwrite::kCheckDigitColumn - 1]);
  }
  for (const std::string& why : start.unusable) {
    if (!why.empty()) return;   // its columns are blanks until the answer changes
  }
  const orbwrite::SetInFile set{std::nullopt, LineOf(start.lines.line1, 1), LineOf(start.lines.line2, 2)};
  Require(orbwrite::FaultsOfSet(set).empty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::optional<orbwrite::OmmForm> form = orbwrite::OmmFormOfStart(bytes, true);
  Require(form.has_value());
  // A prefix that knows its form already knows the whole file's.
  for (std::size_t cut : {std::size_t{1}, size / 2}) {
    if (cut >= size) continue;
    const std::optional<orbwrite::OmmForm> early = orbwrite::OmmFormOfStart(std::string_view(bytes).substr(0, cut), false);
    if (early) Require(*early == *form);
  }
  if (*form == orbwrite::OmmForm::kNone) return 0;

  std::vector<orbwrite::OmmRecord> records;
  orbwrite::OmmRecordChooser chooser("", "f");
  orbwrite::ReadOmmFile(bytes, *form, "f", [&](const orbwrite::OmmRecord& record) {
    if (records.size() < 16) records.push_back(record);
    chooser.Take(record);
    CheckStart(record);
  });
  const orbwrite::ChosenRecord chosen = chooser.Choose();
  Require(chosen.record.has_value() != !chosen.refusal.empty());
  if (!records.empty()) {
    // The chooser that holds few records chooses as the one given them all.
    const orbwrite::ChosenRecord again = orbwrite::ChooseOmmRecord(records, "", "f");
    if (records.size() < 16) Require(again.refusal == chosen.refusal);
  }
  return 0;
}
