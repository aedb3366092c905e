#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orbwrite {

// One satellite of an orbit mean-elements message (OMM), whatever form the file has
// (KEY = value lines, CSV, and any other reader that fills records): its keys and
// their values as the file writes them, as text, so that every digit is rounded on
// its own (never through a binary float), in the order read. A reader stores a key
// once per record, and no empty value (an empty CSV field is a key not given).
// `where` names the record in messages: "gp.csv:3" (the line it begins at).
struct OmmRecord {
  std::vector<std::pair<std::string, std::string>> values;
  std::string where;
  std::size_t line = 1;   // of the file, where the record begins
};

// How a reader hands over each record of a file as soon as it is whole, so that only
// the records a choice needs are kept (OmmRecordChooser). A reader returns the refusal
// that names where the file is not such a message, empty when it is; the records
// handed before a refusal are then of a file refused. Every reader works so, whatever
// its form: a reader of another form (JSON, XML) only fills records and hands them
// over, and takes its place beside the others in omm_file.h.
using TakeOmmRecord = std::function<void(const OmmRecord&)>;

// The keys the program reads. Keys are compared as files write them, in capitals.
namespace omm_key {
inline constexpr std::string_view kVersion = "CCSDS_OMM_VERS";
inline constexpr std::string_view kObjectName = "OBJECT_NAME";
inline constexpr std::string_view kObjectId = "OBJECT_ID";
inline constexpr std::string_view kEpoch = "EPOCH";
inline constexpr std::string_view kMeanMotion = "MEAN_MOTION";
inline constexpr std::string_view kEccentricity = "ECCENTRICITY";
inline constexpr std::string_view kInclination = "INCLINATION";
inline constexpr std::string_view kNode = "RA_OF_ASC_NODE";
inline constexpr std::string_view kPerigee = "ARG_OF_PERICENTER";
inline constexpr std::string_view kAnomaly = "MEAN_ANOMALY";
inline constexpr std::string_view kEphemerisType = "EPHEMERIS_TYPE";
inline constexpr std::string_view kClassification = "CLASSIFICATION_TYPE";
inline constexpr std::string_view kNoradNumber = "NORAD_CAT_ID";
inline constexpr std::string_view kElementSetNumber = "ELEMENT_SET_NO";
inline constexpr std::string_view kRevolution = "REV_AT_EPOCH";
inline constexpr std::string_view kBstar = "BSTAR";
inline constexpr std::string_view kNdot = "MEAN_MOTION_DOT";
inline constexpr std::string_view kNddot = "MEAN_MOTION_DDOT";
inline constexpr std::string_view kTheory = "MEAN_ELEMENT_THEORY";
inline constexpr std::string_view kFrame = "REF_FRAME";
inline constexpr std::string_view kTimeSystem = "TIME_SYSTEM";
}  // namespace omm_key

// Whether a key is one the program reads (a CSV header is known by them).
bool IsKnownOmmKey(std::string_view key);

// The value of `key` in the record, or null when it has none.
const std::string* OmmValue(const OmmRecord& record, std::string_view key);

// Adds the key's value to the record; false, the record unchanged, when the record
// has that key already.
bool AddOmmValue(OmmRecord& record, std::string_view key, std::string_view value);

// The record as messages name it: where it is, and its OBJECT_NAME when it has one.
//   "gp.csv:3 (VANGUARD 1)";   "gp.csv:3"
std::string OmmRecordLabel(const OmmRecord& record);

// The two-line sets' designation of an OBJECT_ID: the launch year's last two digits,
// the launch number and the piece's one to three letters (blanks at the ends aside).
// Nothing for any other text.
//   "1958-002B" -> "58002B";   "1998-067ABC" -> "98067ABC";   "98067A", "1998-67A" -> none
std::optional<std::string> DesignationOfObjectId(std::string_view objectId);

}  // namespace orbwrite
