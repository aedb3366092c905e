#include "dialogue/element_fields.h"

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

constexpr std::array<ElementField, kElementFieldCount> kElementFields = {{
    {.question = "Satellite Name (15 chars max):", .kind = FieldKind::kText,
     .member = &ElementSet::satelliteName},
    {.question = "NORAD Number (NNNNN):", .kind = FieldKind::kNoradNumber,
     .member = &ElementSet::noradNumber},
    {.question = "IAU Designation (8 chars max):", .kind = FieldKind::kText,
     .member = &ElementSet::iauDesignation},
    {.question = "Epoch Time (YYDDD.TTTTTTTT):", .kind = FieldKind::kDouble,
     .member = &ElementSet::epochTime, .summaryPattern = "#####.########"},
    {.question = "Element Set Number (NNN):", .kind = FieldKind::kInteger,
     .member = &ElementSet::elementSetNumber},
    {.question = "Inclination (DDD.DDDD):", .kind = FieldKind::kDouble,
     .member = &ElementSet::inclination, .summaryPattern = "###.####"},
    {.question = "RA of Ascend Node (DDD.DDDD):", .kind = FieldKind::kDouble,
     .member = &ElementSet::raAscendNode, .summaryPattern = "###.####"},
    {.question = "Eccentricity (.NNNNNNN):", .kind = FieldKind::kDouble,
     .member = &ElementSet::eccentricity, .summaryPattern = ".#######"},
    {.question = "Arg of Perigee (DDD.DDDD):", .kind = FieldKind::kDouble,
     .member = &ElementSet::argOfPerigee, .summaryPattern = "###.####"},
    {.question = "Mean Anomaly (DDD.DDDD):", .kind = FieldKind::kDouble,
     .member = &ElementSet::meanAnomaly, .summaryPattern = "###.####"},
    {.question = "Mean Motion (NN.NNNNNNNN):", .kind = FieldKind::kDouble,
     .member = &ElementSet::meanMotion, .summaryPattern = "##.########",
     .labelWidth = kLabelWidth + 1},
    // The revolution number is read into the record's 32-bit field.
    {.question = "Epoch Rev/Orbit (NNN):", .kind = FieldKind::kInteger,
     .member = &ElementSet::epochRev},
    {.question = "NDOT2 Drag/Decay (.NNNNNNNN):", .kind = FieldKind::kDouble,
     .member = &ElementSet::ndot2, .summaryPattern = ".########"},
    {.question = "NDDOT6 Drag (NNNNN-N):", .kind = FieldKind::kDragTerm,
     .member = &ElementSet::nddot6},
    {.question = "BSTAR (NNNNN-N):", .kind = FieldKind::kDragTerm,
     .member = &ElementSet::bstar},
}};

// Every row fits its prompt and label, has a pattern exactly when the summary needs
// one, and names a field of a type its kind can hold; no field is named twice.
constexpr bool TableIsConsistent() {
  for (std::size_t i = 0; i < kElementFields.size(); ++i) {
    const ElementField& field = kElementFields[i];
    if (kPromptStart.size() + field.question.size() > kPromptWidth) return false;
    if (field.question.size() > field.labelWidth) return false;
    if (field.summaryPattern.empty() == (field.kind == FieldKind::kDouble)) return false;
    if (!MemberFitsKind(field)) return false;
    for (std::size_t j = 0; j < i; ++j) {
      if (kElementFields[j].member == field.member) return false;
    }
  }
  return true;
}
static_assert(TableIsConsistent());

std::string PromptText(const ElementField& field) {
  return PaddedTo(kPromptWidth, std::string(kPromptStart) + std::string(field.question));
}

std::string SummaryLabel(const ElementField& field) {
  return PaddedTo(field.labelWidth, field.question);
}

}  // namespace orbwrite
