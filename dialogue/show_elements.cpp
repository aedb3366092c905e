#include "dialogue/show_elements.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "conversions/decimal_text.h"
#include "conversions/format_using.h"
#include "elements/exp_field.h"

namespace orbwrite {

namespace {

// Each label is 42 characters, so that the values begin in column 43; the Mean Motion
// label has one blank more and its value begins in column 44.
constexpr std::string_view kNameLabel = "Satellite Name (15 chars max):            ";
constexpr std::string_view kNoradLabel = "NORAD Number (NNNNN):                     ";
constexpr std::string_view kDesignationLabel = "IAU Designation (8 chars max):            ";
constexpr std::string_view kEpochLabel = "Epoch Time (YYDDD.TTTTTTTT):              ";
constexpr std::string_view kSetNumberLabel = "Element Set Number (NNN):                 ";
constexpr std::string_view kInclinationLabel = "Inclination (DDD.DDDD):                   ";
constexpr std::string_view kAscendNodeLabel = "RA of Ascend Node (DDD.DDDD):             ";
constexpr std::string_view kEccentricityLabel = "Eccentricity (.NNNNNNN):                  ";
constexpr std::string_view kPerigeeLabel = "Arg of Perigee (DDD.DDDD):                ";
constexpr std::string_view kAnomalyLabel = "Mean Anomaly (DDD.DDDD):                  ";
constexpr std::string_view kMeanMotionLabel = "Mean Motion (NN.NNNNNNNN):                 ";
constexpr std::string_view kEpochRevLabel = "Epoch Rev/Orbit (NNN):                    ";
constexpr std::string_view kNdot2Label = "NDOT2 Drag/Decay (.NNNNNNNN):             ";
constexpr std::string_view kNddot6Label = "NDDOT6 Drag (NNNNN-N):                    ";
constexpr std::string_view kBstarLabel = "BSTAR (NNNNN-N):                          ";

constexpr std::size_t kNoradDigits = 5;

// A row whose value is a text shown as ShowText shows it.
void ShowTextRow(Console& console, std::string_view label, std::string_view value) {
  ShowText(console, label);
  ShowLine(console, value);
}

// A row whose value is a display field: it stays on the label's row whatever its width.
void ShowFieldRow(Console& console, std::string_view label, double value,
                  std::string_view pattern) {
  ShowText(console, label);
  ShowField(console, FormatUsing(value, pattern));
  ShowLine(console, "");
}

// The catalogue number without its sign position, zeros in front up to five
// characters, never cut: 5 -> "00005", -5 -> "000-5", 123456 -> "123456".
std::string NoradNumberText(std::int32_t noradNumber) {
  std::string digits = BareDecimalText(noradNumber);
  if (digits.size() < kNoradDigits) digits.insert(0, kNoradDigits - digits.size(), '0');
  return digits;
}

// ExpField scales its argument in place, so it is handed a widened copy of the
// single, never the record's field. A negative term shows its minus sign before the
// field ("-01161-3"); one without a field (1E9 or more) ends the run with "Overflow"
// here, after the rows before it.
std::string DragTermText(float dragTerm) {
  double scratch = dragTerm;
  return ExpField(scratch);
}

}  // namespace

void ShowElements(Console& console, const ElementSet& elements) {
  ShowTextRow(console, kNameLabel, FieldText(elements.satelliteName));
  ShowTextRow(console, kNoradLabel, NoradNumberText(elements.noradNumber));
  ShowTextRow(console, kDesignationLabel, FieldText(elements.iauDesignation));
  ShowFieldRow(console, kEpochLabel, elements.epochTime, "#####.########");
  ShowTextRow(console, kSetNumberLabel, IntegerDisplayText(elements.elementSetNumber));
  ShowFieldRow(console, kInclinationLabel, elements.inclination, "###.####");
  ShowFieldRow(console, kAscendNodeLabel, elements.raAscendNode, "###.####");
  ShowFieldRow(console, kEccentricityLabel, elements.eccentricity, ".#######");
  ShowFieldRow(console, kPerigeeLabel, elements.argOfPerigee, "###.####");
  ShowFieldRow(console, kAnomalyLabel, elements.meanAnomaly, "###.####");
  ShowFieldRow(console, kMeanMotionLabel, elements.meanMotion, "##.########");
  ShowTextRow(console, kEpochRevLabel, IntegerDisplayText(elements.epochRev));
  ShowFieldRow(console, kNdot2Label, elements.ndot2, ".########");
  ShowTextRow(console, kNddot6Label, DragTermText(elements.nddot6));
  ShowTextRow(console, kBstarLabel, DragTermText(elements.bstar));
}

}  // namespace orbwrite
