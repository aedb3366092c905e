#include "dialogue/element_fields.h"

#include <type_traits>

#include "base/plain_text.h"
#include "dialogue/omm_epoch.h"
#include "elements/alpha5.h"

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
          case FieldKind::kPerigeeHeight:
          case FieldKind::kApogeeHeight: return std::is_same_v<Value, double>;
        }
        return false;
      },
      field.member);
}

// Whether `text` ends in the decimal digits of `number` (above 0).
constexpr bool EndsWithNumber(std::string_view text, std::int32_t number) {
  for (; number > 0; number /= 10) {
    if (text.empty() || text.back() != '0' + number % 10) return false;
    text.remove_suffix(1);
  }
  return text.empty() || !IsDigit(text.back());
}

// A short name is written on the command line before "=": lower-case letters, digits
// and "-" only, so that it needs no quoting and cannot hold the "=".
constexpr bool IsShortName(std::string_view name) {
  if (name.empty()) return false;
  for (const char c : name) {
    if (!(c >= 'a' && c <= 'z') && !IsDigit(c) && c != '-') return false;
  }
  return true;
}

// What real orbits and the format's columns allow, for the doubt rules of the rows.
// Catalogue numbers run to 339999 (Alpha-5), element set numbers have four columns,
// angles are degrees of a circle (inclination of a half one), an orbit's eccentricity
// is below 1, its mean motion positive and, for anything that stays in orbit for a
// day, at most 20 revolutions a day; the epoch has five digits before the point; the
// drag terms and NDOT2 of real orbits stay far below 1.
constexpr ValueRange kCatalogueNumbers{.low = 1, .high = kLastAlpha5Number, .text = "1 to 339999"};
static_assert(EndsWithNumber(kCatalogueNumbers.text, kLastAlpha5Number));
constexpr ValueRange kEpochs{.low = 0, .high = 100000, .highIncluded = false,
                             .text = "0 to below 100000"};
constexpr ValueRange kElementSetNumbers{.low = 0, .high = 9999, .text = "0 to 9999"};
constexpr ValueRange kInclinations{.low = 0, .high = 180, .text = "0 to 180"};
constexpr ValueRange kAngles{.low = 0, .high = 360, .text = "0 to 360"};
constexpr ValueRange kEccentricities{.low = 0, .high = 1, .highIncluded = false,
                                     .text = "0 to below 1"};
constexpr ValueRange kMeanMotions{.low = 0, .high = 20, .lowIncluded = false,
                                  .text = "above 0, up to 20"};
constexpr ValueRange kRevolutionNumbers{.low = 0, .text = "0 or more"};
// Heights of orbits that go round the Earth: from its surface to beyond the Moon's
// distance (384400 km).
constexpr ValueRange kHeights{.low = 0, .high = 500000, .text = "0 to 500000 km"};
constexpr ValueRange kBelowOne{.low = -1, .high = 1, .lowIncluded = false,
                               .highIncluded = false, .text = "between -1 and 1"};

}  // namespace

constexpr FieldTable kElementFields = {{
    {.question = "Satellite Name (15 chars max):", .shortName = "name", .kind = FieldKind::kText,
     .member = &ElementSet::satelliteName,
     .inSet = kNameColumns},
    {.question = "NORAD Number (NNNNN):", .shortName = "number", .kind = FieldKind::kNoradNumber,
     .member = &ElementSet::noradNumber, .doubt = {.range = kCatalogueNumbers},
     .inSet = kCatalogueNumberColumns},
    {.question = "IAU Designation (8 chars max):", .shortName = "designation", .kind = FieldKind::kText,
     .member = &ElementSet::iauDesignation,
     .inSet = kDesignationColumns},
    {.question = "Epoch Time (YYDDD.TTTTTTTT):", .shortName = "epoch", .kind = FieldKind::kDouble,
     .member = &ElementSet::epochTime, .summaryPattern = "#####.########",
     .doubt = {.range = kEpochs, .hint = DoubtHint::kEpochTime},
     .inSet = kEpochColumns, .takesUtcDate = true},
    {.question = "Element Set Number (NNN):", .shortName = "set", .kind = FieldKind::kInteger,
     .member = &ElementSet::elementSetNumber, .doubt = {.range = kElementSetNumbers},
     .inSet = kElementSetNumberColumns},
    {.question = "Inclination (DDD.DDDD):", .shortName = "inclination", .kind = FieldKind::kDouble,
     .member = &ElementSet::inclination, .summaryPattern = "###.####",
     .doubt = {.range = kInclinations},
     .inSet = kInclinationColumns},
    {.question = "RA of Ascend Node (DDD.DDDD):", .shortName = "node", .kind = FieldKind::kDouble,
     .member = &ElementSet::raAscendNode, .summaryPattern = "###.####",
     .doubt = {.range = kAngles},
     .inSet = kNodeColumns},
    {.question = "Eccentricity (.NNNNNNN):", .shortName = "eccentricity", .kind = FieldKind::kDouble,
     .member = &ElementSet::eccentricity, .summaryPattern = ".#######",
     .doubt = {.range = kEccentricities, .hint = DoubtHint::kEccentricityAsLine2},
     .inSet = kEccentricityColumns},
    {.question = "Arg of Perigee (DDD.DDDD):", .shortName = "arg-perigee", .kind = FieldKind::kDouble,
     .member = &ElementSet::argOfPerigee, .summaryPattern = "###.####",
     .doubt = {.range = kAngles},
     .inSet = kPerigeeColumns},
    {.question = "Mean Anomaly (DDD.DDDD):", .shortName = "anomaly", .kind = FieldKind::kDouble,
     .member = &ElementSet::meanAnomaly, .summaryPattern = "###.####",
     .doubt = {.range = kAngles},
     .inSet = kAnomalyColumns},
    {.question = "Mean Motion (NN.NNNNNNNN):", .shortName = "motion", .kind = FieldKind::kDouble,
     .member = &ElementSet::meanMotion, .summaryPattern = "##.########",
     .labelWidth = kLabelWidth + 1, .doubt = {.range = kMeanMotions},
     .inSet = kMeanMotionColumns},
    // The revolution number is read into the record's 32-bit field.
    {.question = "Epoch Rev/Orbit (NNN):", .shortName = "revolution", .kind = FieldKind::kInteger,
     .member = &ElementSet::epochRev, .doubt = {.range = kRevolutionNumbers},
     .inSet = kRevolutionColumns},
    {.question = "NDOT2 Drag/Decay (.NNNNNNNN):", .shortName = "ndot2", .kind = FieldKind::kDouble,
     .member = &ElementSet::ndot2, .summaryPattern = ".########",
     .doubt = {.range = kBelowOne},
     .inSet = kNdot2Columns},
    {.question = "NDDOT6 Drag (NNNNN-N):", .shortName = "nddot6", .kind = FieldKind::kDragTerm,
     .member = &ElementSet::nddot6,
     .doubt = {.range = kBelowOne, .hint = DoubtHint::kDragTermAsDecimal},
     .inSet = kNddot6Columns},
    {.question = "BSTAR (NNNNN-N):", .shortName = "bstar", .kind = FieldKind::kDragTerm,
     .member = &ElementSet::bstar,
     .doubt = {.range = kBelowOne, .hint = DoubtHint::kDragTermAsDecimal},
     .inSet = kBstarColumns},
}};

namespace {

// The perigee height at the eccentricity's place, the apogee height at the mean
// motion's: every other prompt keeps its place, so that redirected answers keep theirs.
constexpr FieldTable WithHeightRows(FieldTable fields) {
  for (ElementField& field : fields) {
    if (field.member == ElementMember(&ElementSet::eccentricity)) {
      field = {.question = "Perigee Height (km):", .shortName = "perigee-height", .kind = FieldKind::kPerigeeHeight,
               .member = &ElementSet::eccentricity, .doubt = {.range = kHeights}, .inSet = kEccentricityColumns};
    } else if (field.member == ElementMember(&ElementSet::meanMotion)) {
      field = {.question = "Apogee Height (km):", .shortName = "apogee-height", .kind = FieldKind::kApogeeHeight,
               .member = &ElementSet::meanMotion, .doubt = {.range = kHeights}, .inSet = kMeanMotionColumns};
    }
  }
  return fields;
}

}  // namespace

constexpr FieldTable kHeightFields = WithHeightRows(kElementFields);

namespace {

// Every row fits its prompt and label, has a pattern exactly when the summary needs
// one, names a field of a type its kind can hold, and has a range for its doubts
// exactly when it is a number, a drag-term hint only for a drag term; no field is
// named twice, each but a height stands in the set's columns under its own name (a
// height in those it decides), and each has a short name of its own. Both heights
// stand in --heights' table.
constexpr bool TableIsConsistent(const FieldTable& fields) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const ElementField& field = fields[i];
    if (kPromptStart.size() + field.question.size() > kPromptWidth) return false;
    if (field.question.size() > field.labelWidth) return false;
    if (field.summaryPattern.empty() == (field.kind == FieldKind::kDouble)) return false;
    if (!MemberFitsKind(field)) return false;
    if (field.doubt.range.text.empty() != (field.kind == FieldKind::kText)) return false;
    if ((field.doubt.hint == DoubtHint::kDragTermAsDecimal) != (field.kind == FieldKind::kDragTerm)) {
      return false;
    }
    if (!IsHeight(field.kind) && FieldName(field) != field.inSet.name) return false;
    if (!IsShortName(field.shortName)) return false;
    for (std::size_t j = 0; j < i; ++j) {
      if (fields[j].shortName == field.shortName) return false;
      if (fields[j].member == field.member) return false;
      if (fields[j].inSet.name == field.inSet.name) return false;
    }
  }
  return true;
}

constexpr bool HoldsBothHeights(const FieldTable& fields) {
  int perigees = 0, apogees = 0;
  for (const ElementField& field : fields) {
    perigees += field.kind == FieldKind::kPerigeeHeight ? 1 : 0;
    apogees += field.kind == FieldKind::kApogeeHeight ? 1 : 0;
  }
  return perigees == 1 && apogees == 1;
}

static_assert(TableIsConsistent(kElementFields));
static_assert(TableIsConsistent(kHeightFields) && HoldsBothHeights(kHeightFields));

}  // namespace

std::optional<std::string> DateAnswerColumns(const ElementField& field, std::string_view answer) {
  if (!field.takesUtcDate) return std::nullopt;
  return EpochColumnsOf(answer, EpochText::kAnswer);
}

std::size_t FieldIndexAt(const LineColumns& columns) {
  std::size_t index = 0;
  while (index + 1 < kElementFields.size() &&
         !(kElementFields[index].inSet.line == columns.line && kElementFields[index].inSet.first == columns.first)) {
    ++index;
  }
  return index;
}

const ElementField* FieldNamed(std::string_view shortName, const FieldTable& table) {
  for (const ElementField& field : table) {
    if (field.shortName == shortName) return &field;
  }
  return nullptr;
}

const void* FieldAddress(const ElementField& field, const ElementSet& elements) {
  return std::visit([&](auto member) -> const void* { return &(elements.*member); },
                    field.member);
}

const ElementField* FieldAt(const ElementSet& elements, const void* address) {
  for (const ElementField& field : kElementFields) {
    if (FieldAddress(field, elements) == address) return &field;
  }
  return nullptr;
}

std::string PromptText(const ElementField& field) {
  return PaddedTo(kPromptWidth, std::string(kPromptStart) + std::string(field.question));
}

std::string SummaryLabel(const ElementField& field) {
  return PaddedTo(field.labelWidth, field.question);
}

}  // namespace orbwrite
