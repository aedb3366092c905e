#include "dialogue/element_fields.h"

#include <algorithm>
#include <type_traits>

namespace orbwrite {

namespace {

constexpr std::string_view kPromptStart = "Enter ";

std::string PaddedTo(std::size_t width, std::string_view text) {
  std::string padded(text);
  if (padded.size() < width) padded.append(width - padded.size(), ' ');
  return padded;
}

// The member's type is the one the kind reads and shows.
constexpr bool MemberFitsKind(const ElementField& field) {
  return std::visit(
      [&](auto member) {
        using Value = std::remove_cvref_t<decltype(std::declval<ElementSet>().*member)>;
        switch (field.kind) {
          case FieldKind::kText: return !std::is_arithmetic_v<Value>;
          case FieldKind::kNoradNumber: return std::is_same_v<Value, std::int32_t>;
          case FieldKind::kInteger:
            return std::is_same_v<Value, std::int32_t> || std::is_same_v<Value, std::int16_t>;
          case FieldKind::kDouble: return std::is_same_v<Value, double>;
          case FieldKind::kDragTerm: return std::is_same_v<Value, float>;
        }
        return false;
      },
      field.member);
}

}  // namespace

// In a set, line 1: 3-7 catalogue number, 10-17 designation, 19-32 epoch, 34-43 NDOT2
// with its sign, 45-52 NDDOT6, 54-61 BSTAR, 65-68 element set number; line 2: 9-16
// inclination, 18-25 node, 27-33 eccentricity, 35-42 perigee, 44-51 anomaly, 53-63
// mean motion, 64-68 revolution number.
constexpr std::array<ElementField, kElementFieldCount> kElementFields = {{
    {.question = "Satellite Name (15 chars max):", .kind = FieldKind::kText,
     .member = &ElementSet::satelliteName,
     .inSet = {0, 0, 0, SetColumnsKind::kTitle}},
    {.question = "NORAD Number (NNNNN):", .kind = FieldKind::kNoradNumber,
     .member = &ElementSet::noradNumber,
     .inSet = {1, 3, 7, SetColumnsKind::kCatalogueNumber}},
    {.question = "IAU Designation (8 chars max):", .kind = FieldKind::kText,
     .member = &ElementSet::iauDesignation,
     .inSet = {1, 10, 17, SetColumnsKind::kText}},
    {.question = "Epoch Time (YYDDD.TTTTTTTT):", .kind = FieldKind::kDouble,
     .member = &ElementSet::epochTime, .summaryPattern = "#####.########",
     .inSet = {1, 19, 32, SetColumnsKind::kNumber}},
    {.question = "Element Set Number (NNN):", .kind = FieldKind::kInteger,
     .member = &ElementSet::elementSetNumber,
     .inSet = {1, 65, 68, SetColumnsKind::kCount}},
    {.question = "Inclination (DDD.DDDD):", .kind = FieldKind::kDouble,
     .member = &ElementSet::inclination, .summaryPattern = "###.####",
     .inSet = {2, 9, 16, SetColumnsKind::kNumber}},
    {.question = "RA of Ascend Node (DDD.DDDD):", .kind = FieldKind::kDouble,
     .member = &ElementSet::raAscendNode, .summaryPattern = "###.####",
     .inSet = {2, 18, 25, SetColumnsKind::kNumber}},
    {.question = "Eccentricity (.NNNNNNN):", .kind = FieldKind::kDouble,
     .member = &ElementSet::eccentricity, .summaryPattern = ".#######",
     .inSet = {2, 27, 33, SetColumnsKind::kEccentricity}},
    {.question = "Arg of Perigee (DDD.DDDD):", .kind = FieldKind::kDouble,
     .member = &ElementSet::argOfPerigee, .summaryPattern = "###.####",
     .inSet = {2, 35, 42, SetColumnsKind::kNumber}},
    {.question = "Mean Anomaly (DDD.DDDD):", .kind = FieldKind::kDouble,
     .member = &ElementSet::meanAnomaly, .summaryPattern = "###.####",
     .inSet = {2, 44, 51, SetColumnsKind::kNumber}},
    {.question = "Mean Motion (NN.NNNNNNNN):", .kind = FieldKind::kDouble,
     .member = &ElementSet::meanMotion, .summaryPattern = "##.########",
     .labelWidth = kLabelWidth + 1,
     .inSet = {2, 53, 63, SetColumnsKind::kNumber}},
    // The revolution number is read into the record's 32-bit field.
    {.question = "Epoch Rev/Orbit (NNN):", .kind = FieldKind::kInteger,
     .member = &ElementSet::epochRev,
     .inSet = {2, 64, 68, SetColumnsKind::kCount}},
    {.question = "NDOT2 Drag/Decay (.NNNNNNNN):", .kind = FieldKind::kDouble,
     .member = &ElementSet::ndot2, .summaryPattern = ".########",
     .inSet = {1, 34, 43, SetColumnsKind::kNumber}},
    {.question = "NDDOT6 Drag (NNNNN-N):", .kind = FieldKind::kDragTerm,
     .member = &ElementSet::nddot6,
     .inSet = {1, 45, 52, SetColumnsKind::kDragTerm}},
    {.question = "BSTAR (NNNNN-N):", .kind = FieldKind::kDragTerm,
     .member = &ElementSet::bstar,
     .inSet = {1, 54, 61, SetColumnsKind::kDragTerm}},
}};

// Every row fits its prompt and label, has a pattern exactly when the summary needs
// one, and names a field of a type its kind can hold; no field is named twice, and the
// columns of no two fields overlap in a set (line 1 and 2 up to column 68, before the
// check digit; one title).
constexpr bool TableIsConsistent() {
  for (std::size_t i = 0; i < kElementFields.size(); ++i) {
    const ElementField& field = kElementFields[i];
    if (kPromptStart.size() + field.question.size() > kPromptWidth) return false;
    if (field.question.size() > field.labelWidth) return false;
    if (field.summaryPattern.empty() == (field.kind == FieldKind::kDouble)) return false;
    if (!MemberFitsKind(field)) return false;
    const SetColumns& columns = field.inSet;
    if (columns.line != 0 && (columns.first < 3 || columns.first > columns.last || columns.last > 68)) {
      return false;
    }
    for (std::size_t j = 0; j < i; ++j) {
      if (kElementFields[j].member == field.member) return false;
      const SetColumns& other = kElementFields[j].inSet;
      if (other.line == columns.line &&
          (columns.line == 0 || (other.first <= columns.last && columns.first <= other.last))) {
        return false;
      }
    }
  }
  return true;
}
static_assert(TableIsConsistent());

std::string_view FieldName(const ElementField& field) {
  return field.question.substr(0, std::min(field.question.find(" ("), field.question.find(':')));
}

std::string PromptText(const ElementField& field) {
  return PaddedTo(kPromptWidth, std::string(kPromptStart) + std::string(field.question));
}

std::string SummaryLabel(const ElementField& field) {
  return PaddedTo(field.labelWidth, field.question);
}

}  // namespace orbwrite
