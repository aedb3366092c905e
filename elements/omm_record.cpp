/*
 * Keeps a record as a short list of pairs searched from the front, with no index beside it. Adding
 * goes through the same lookup as reading, which is what keeps a key from standing twice. The
 * label and the designation are built from the text of such values.
 */
#include "elements/omm_record.h"

#include <algorithm>
#include <array>

#include "base/plain_text.h"

namespace orbwrite {

namespace {

// The size must match the list: a larger one would leave empty entries, and an empty key would
// then count as known.
constexpr std::array<std::string_view, 21> kKnownKeys = {
    omm_key::kVersion,   omm_key::kObjectName,     omm_key::kObjectId,      omm_key::kEpoch,
    omm_key::kMeanMotion, omm_key::kEccentricity,  omm_key::kInclination,   omm_key::kNode,
    omm_key::kPerigee,   omm_key::kAnomaly,        omm_key::kEphemerisType, omm_key::kClassification,
    omm_key::kNoradNumber, omm_key::kElementSetNumber, omm_key::kRevolution, omm_key::kBstar,
    omm_key::kNdot,      omm_key::kNddot,          omm_key::kTheory,        omm_key::kFrame,
    omm_key::kTimeSystem,
};

bool IsCapital(char c) { return c >= 'A' && c <= 'Z'; }

}  // namespace

bool IsKnownOmmKey(std::string_view key) {
  return std::find(kKnownKeys.begin(), kKnownKeys.end(), key) != kKnownKeys.end();
}

// The pointer is into the record's own list, so adding another value may leave it dangling.
const std::string* OmmValue(const OmmRecord& record, std::string_view key) {
  for (const auto& [name, value] : record.values) {
    if (name == key) return &value;
  }
  return nullptr;
}

// An empty value would be stored as it is; the readers skip those before they call this.
bool AddOmmValue(OmmRecord& record, std::string_view key, std::string_view value) {
  if (OmmValue(record, key) != nullptr) return false;
  record.values.emplace_back(key, value);
  return true;
}

std::string OmmRecordLabel(const OmmRecord& record) {
  const std::string* name = OmmValue(record, omm_key::kObjectName);
  // A name of blanks alone counts as none, so the label has no empty brackets.
  if (name == nullptr || TrimmedView(*name).empty()) return record.where;
  return record.where + " (" + std::string(TrimmedView(*name)) + ")";
}

std::optional<std::string> DesignationOfObjectId(std::string_view objectId) {
  const std::string_view id = TrimmedView(objectId);
  // YYYY-NNN and one to three letters.
  if (id.size() < 9 || id.size() > 11 || id[4] != '-') return std::nullopt;
  if (!AllDigits(id.substr(0, 4)) || !AllDigits(id.substr(5, 3))) return std::nullopt;
  // The length check above leaves one to three characters here.
  const std::string_view piece = id.substr(8);
  if (!std::all_of(piece.begin(), piece.end(), IsCapital)) return std::nullopt;
  // "2024-015B" gives "24" + "015" + "B". The century is lost: 1958 and 2058 both give "58".
  return std::string(id.substr(2, 2)) + std::string(id.substr(5, 3)) + std::string(piece);
}

}  // namespace orbwrite
