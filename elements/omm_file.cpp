#include "elements/omm_file.h"

#include <algorithm>

#include "base/plain_text.h"
#include "elements/omm_csv.h"
#include "elements/omm_kvn.h"
#include "elements/set_file_reader.h"

namespace orbwrite {

namespace {

constexpr std::size_t kRecordsListed = 5;

OmmForm FormOfLine(std::string_view line) {
  line = TrimmedView(line);
  if (line.starts_with(omm_key::kVersion) &&
      TrimmedView(line.substr(omm_key::kVersion.size())).starts_with('=')) {
    return OmmForm::kKvn;
  }
  const CsvRow header = ReadCsvRow(line);
  if (!header.refusal.empty()) return OmmForm::kNone;
  const auto known = std::count_if(header.fields.begin(), header.fields.end(),
                                   [](const std::string& key) { return IsKnownOmmKey(key); });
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

std::string ListRecords(const std::vector<const OmmRecord*>& records) {
  std::string list;
  for (std::size_t i = 0; i < records.size() && i < kRecordsListed; ++i) list += "\n  " + RecordListed(*records[i]);
  if (records.size() > kRecordsListed) list += "\n  and " + std::to_string(records.size() - kRecordsListed) + " more";
  return list;
}

// The NORAD_CAT_ID as a number: digits (leading zeros too), nothing else.
std::optional<std::int64_t> NumberOf(const OmmRecord& record) {
  const std::string_view text = ValueOr(record, omm_key::kNoradNumber, "");
  if (!AllDigits(text) || text.size() > 15) return std::nullopt;
  return std::stoll(std::string(text));
}

}  // namespace

std::optional<OmmForm> OmmFormOfStart(std::string_view start, bool wholeFile) {
  if (start.starts_with(kByteOrderMark)) start.remove_prefix(kByteOrderMark.size());
  for (;;) {
    const std::size_t end = start.find('\n');
    if (end == std::string_view::npos && !wholeFile) return std::nullopt;
    std::string_view line = start.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (!TrimmedView(line).empty()) return FormOfLine(line);
    if (end == std::string_view::npos) return OmmForm::kNone;
    start.remove_prefix(end + 1);
  }
}

OmmFile ReadOmmFile(std::string_view bytes, OmmForm form, std::string_view fileName) {
  return form == OmmForm::kKvn ? ReadOmmKvn(bytes, fileName) : ReadOmmCsv(bytes, fileName);
}

ChosenRecord ChooseOmmRecord(const std::vector<OmmRecord>& records, std::string_view sat, std::string_view fileName) {
  ChosenRecord chosen;
  const std::string name(fileName);
  const std::string wanted = Trim(sat);
  if (records.empty()) {
    chosen.refusal = name + " holds no record";
    chosen.noneInFile = true;
    return chosen;
  }
  const std::optional<std::int32_t> number = CatalogueNumberNamed(wanted);
  const std::optional<std::string> designation = DesignationOfObjectId(wanted);
  std::vector<const OmmRecord*> matches, startsWithName;
  for (const OmmRecord& record : records) {
    const std::string_view id = ValueOr(record, omm_key::kObjectId, "");
    const std::optional<std::string> recordDesignation = DesignationOfObjectId(id);
    const std::string_view objectName = ValueOr(record, omm_key::kObjectName, "");
    bool match = wanted.empty();
    if (!match && number) {
      match = NumberOf(record) == *number;
    } else if (!match) {
      match = SameSatelliteName(id, wanted) || (recordDesignation && SameSatelliteName(designation.value_or(wanted), *recordDesignation)) ||
              SameSatelliteName(objectName, wanted);
      if (!match && NameStartsWith(objectName, wanted)) startsWithName.push_back(&record);
    }
    if (match) matches.push_back(&record);
  }
  const auto take = [&](const OmmRecord* record) {
    chosen.index = static_cast<std::size_t>(record - records.data());
  };
  if (matches.size() == 1) {
    take(matches[0]);
  } else if (matches.size() > 1 && number) {
    take(matches[0]);
    chosen.warning = matches[1]->where + ": another record of NORAD_CAT_ID " + wanted + " is not used";
  } else if (matches.size() > 1 && wanted.empty()) {
    chosen.refusal = name + " holds " + std::to_string(matches.size()) +
                     " records: choose one with --sat NUMBER, --sat 1998-067A or --sat NAME" + ListRecords(matches);
  } else if (matches.size() > 1) {
    chosen.refusal = std::to_string(matches.size()) + " records in " + name + " are named " + wanted +
                     ": choose one with --sat NUMBER" + ListRecords(matches);
  } else if (startsWithName.size() == 1) {
    take(startsWithName[0]);
    chosen.note = "--sat " + wanted + ": chose " + RecordListed(*startsWithName[0]);
  } else if (startsWithName.size() > 1) {
    chosen.refusal = std::to_string(startsWithName.size()) + " records in " + name + " have names that start with " +
                     wanted + ": choose one with --sat NUMBER" + ListRecords(startsWithName);
  } else {
    chosen.refusal = name + " holds no record " + (number ? "of NORAD_CAT_ID " : "named ") + wanted;
  }
  return chosen;
}

}  // namespace orbwrite
