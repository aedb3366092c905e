/*
 * Tells which form of orbit mean-elements message a file is in, hands the bytes to the reader of
 * that form, and picks one record out of those read. The form is settled from the first bytes, of
 * which more may be needed until a line that is not blank is whole. The chooser is fed one record
 * at a time and keeps counts and a few copies. Its verdict has to wait for the last record, since
 * a later one can turn a single match into one of several.
 */
#include "elements/omm_file.h"

#include <algorithm>

#include "base/plain_text.h"
#include "elements/omm_csv.h"
#include "elements/omm_json.h"
#include "elements/omm_kvn.h"
#include "elements/omm_xml.h"
#include "elements/set_file_reader.h"

namespace orbwrite {

namespace {

// Must stay at least 2: the warning about a second record of the same number reads held[1].
constexpr std::size_t kRecordsListed = 5;

OmmForm FormOfLine(std::string_view line) {
  line = TrimmedView(line);
  // The = must follow the key, blanks aside, so CCSDS_OMM_VERSION = 2 is not taken: after the
  // prefix, ION = 2 is left.
  if (line.starts_with(omm_key::kVersion) &&
      TrimmedView(line.substr(omm_key::kVersion.size())).starts_with('=')) {
    return OmmForm::kKvn;
  }
  const CsvRow header = ReadCsvRow(line);
  if (!header.refusal.empty()) return OmmForm::kNone;
  const auto known = std::count_if(header.fields.begin(), header.fields.end(),
                                   [](const std::string& key) { return IsKnownOmmKey(key); });
  // A line without commas is a single field, so a satellite's title alone cannot pass as a header.
  return known >= 2 ? OmmForm::kCsv : OmmForm::kNone;
}

std::string_view ValueOr(const OmmRecord& record, std::string_view key, std::string_view missing) {
  const std::string* value = OmmValue(record, key);
  return value ? TrimmedView(*value) : missing;
}

// "5 1958-002B VANGUARD 1"
std::string RecordListed(const OmmRecord& record) {
  return std::string(ValueOr(record, omm_key::kNoradNumber, "?")) + " " +
         std::string(ValueOr(record, omm_key::kObjectId, "?")) + " " +
         std::string(ValueOr(record, omm_key::kObjectName, ""));
}

// The NORAD_CAT_ID as a number: digits (leading zeros too), nothing else.
std::optional<std::int64_t> NumberOf(const OmmRecord& record) {
  const std::string_view text = ValueOr(record, omm_key::kNoradNumber, "");
  // At most fifteen digits keep std::stoll within 64 bits, so it cannot throw for overflow; a
  // longer number counts as none.
  if (!AllDigits(text) || text.size() > 15) return std::nullopt;
  return std::stoll(std::string(text));
}

}  // namespace

std::optional<OmmForm> OmmFormOfStart(std::string_view start, bool wholeFile) {
  if (start.starts_with(kByteOrderMark)) start.remove_prefix(kByteOrderMark.size());
  // JSON and XML are known by their first byte that is not blank, wherever it stands.
  if (const std::size_t first = start.find_first_not_of(" \t\r\n"); first != std::string_view::npos) {
    if (start[first] == '[' || start[first] == '{') return OmmForm::kJson;
    if (start[first] == '<') return OmmForm::kXml;
  }
  for (;;) {
    const std::size_t end = start.find('\n');
    // The line may go on in bytes not yet given, and a piece such as CCSDS_OMM_VE would be judged
    // wrongly, so no form is named.
    if (end == std::string_view::npos && !wholeFile) return std::nullopt;
    std::string_view line = start.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (!TrimmedView(line).empty()) return FormOfLine(line);
    if (end == std::string_view::npos) return OmmForm::kNone;
    start.remove_prefix(end + 1);
  }
}

std::string ReadOmmFile(std::string_view bytes, OmmForm form, std::string_view fileName, const TakeOmmRecord& take) {
  switch (form) {
    case OmmForm::kKvn: return ReadOmmKvn(bytes, fileName, take);
    case OmmForm::kJson: return ReadOmmJson(bytes, fileName, take);
    case OmmForm::kXml: return ReadOmmXml(bytes, fileName, take);
    case OmmForm::kCsv:
    case OmmForm::kNone: break;
  }
  // kNone would land here as well and be read as CSV, so the caller has to deal with it first.
  return ReadOmmCsv(bytes, fileName, take);
}

// number_ and designation_ are worked out from wanted_, which must stay declared before them in
// the class: members are initialised in the order of their declaration.
OmmRecordChooser::OmmRecordChooser(std::string_view sat, std::string_view fileName)
    : fileName_(fileName),
      wanted_(Trim(sat)),
      number_(CatalogueNumberNamed(wanted_)),
      designation_(DesignationOfObjectId(wanted_)) {}

void OmmRecordChooser::Matches::Hold(const OmmRecord& record) {
  // The first few: the one chosen, the one a warning names, the ones listed.
  if (++count <= kRecordsListed) held.push_back(record);
}

bool OmmRecordChooser::IsWanted(const OmmRecord& record) const {
  if (wanted_.empty()) return true;
  // A number decides alone, without a look at the names; a record whose NORAD_CAT_ID gives no
  // number compares unequal, as an empty optional.
  if (number_) return NumberOf(record) == *number_;
  const std::string_view id = ValueOr(record, omm_key::kObjectId, "");
  const std::optional<std::string> recordDesignation = DesignationOfObjectId(id);
  // The wanted text is tried as the whole OBJECT_ID, then as a designation (as it was typed when
  // none can be made from it), and last as the whole name.
  return SameSatelliteName(id, wanted_) ||
         (recordDesignation && SameSatelliteName(designation_.value_or(wanted_), *recordDesignation)) ||
         SameSatelliteName(ValueOr(record, omm_key::kObjectName, ""), wanted_);
}

void OmmRecordChooser::Take(const OmmRecord& record) {
  ++recordCount_;
  if (IsWanted(record)) {
    matches_.Hold(record);
  } else if (!number_ && matches_.count == 0 && NameStartsWith(ValueOr(record, omm_key::kObjectName, ""), wanted_)) {
    // Looked for only until a record matches whole: that one wins.
    startsWithName_.Hold(record);
  }
}

std::string OmmRecordChooser::List(const Matches& matches) const {
  std::string list;
  for (const OmmRecord& record : matches.held) list += "\n  " + RecordListed(record);
  if (matches.count > kRecordsListed) list += "\n  and " + std::to_string(matches.count - kRecordsListed) + " more";
  return list;
}

// Whole matches are looked at before starts of names, so records held in startsWithName_ before a
// whole match came are ignored. Without --sat every record matches, so the last branch is reached
// only with a wanted text to name.
ChosenRecord OmmRecordChooser::Choose() const {
  ChosenRecord chosen;
  const std::string& name = fileName_;
  const std::string& wanted = wanted_;
  if (recordCount_ == 0) {
    chosen.refusal = name + " holds no record";
    chosen.noneInFile = true;
  } else if (matches_.count == 1) {
    chosen.record = matches_.held[0];
  } else if (matches_.count > 1 && number_) {
    chosen.record = matches_.held[0];
    chosen.warning = matches_.held[1].where + ": another record of NORAD_CAT_ID " + wanted + " is not used";
  } else if (matches_.count > 1 && wanted.empty()) {
    chosen.refusal = name + " holds " + std::to_string(matches_.count) +
                     " records: choose one with --sat NUMBER, --sat 1998-067A or --sat NAME" + List(matches_);
  } else if (matches_.count > 1) {
    chosen.refusal = std::to_string(matches_.count) + " records in " + name + " are named " + wanted +
                     ": choose one with --sat NUMBER" + List(matches_);
  } else if (startsWithName_.count == 1) {
    chosen.record = startsWithName_.held[0];
    chosen.note = "--sat " + wanted + ": chose " + RecordListed(*chosen.record);
  } else if (startsWithName_.count > 1) {
    chosen.refusal = std::to_string(startsWithName_.count) + " records in " + name + " have names that start with " +
                     wanted + ": choose one with --sat NUMBER" + List(startsWithName_);
  } else {
    chosen.refusal = name + " holds no record " + (number_ ? "of NORAD_CAT_ID " : "named ") + wanted;
  }
  return chosen;
}

ChosenRecord ChooseOmmRecord(const std::vector<OmmRecord>& records, std::string_view sat, std::string_view fileName) {
  OmmRecordChooser chooser(sat, fileName);
  for (const OmmRecord& record : records) chooser.Take(record);
  return chooser.Choose();
}

}  // namespace orbwrite
