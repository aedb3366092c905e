#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "dialogue/doubt_rule.h"
#include "elements/element_set.h"
#include "elements/line_columns.h"

namespace orbwrite {

// How an answer becomes its field's value, and how the summary shows that value.
enum class FieldKind {
  kText,         // StoreTextField at the field's width; shown with all its characters
  kNoradNumber,  // ParseNoradAnswer (Alpha-5 or a number); shown with zeros to five characters
  kInteger,      // RoundToInt16 or RoundToInt32 of ParseNumber, by the field's type;
                 // shown as IntegerDisplayText
  kDouble,       // ParseNumber as it is; shown by FormatUsing under summaryPattern
  kDragTerm,     // RoundToSingle of ParseSignedExpField; shown as ExpField of a copy
  // A height of the orbit above the Earth's radius in km (--heights), read by
  // ParseNumber and stored in no field: the record's eccentricity and mean motion, the
  // row's member, are worked out from both heights (height_answers.h). Never a
  // summary row.
  kPerigeeHeight,
  kApogeeHeight,
};

constexpr bool IsHeight(FieldKind kind) {
  return kind == FieldKind::kPerigeeHeight || kind == FieldKind::kApogeeHeight;
}

// The field of the record an answer is stored in. Its type gives a text's width and
// an integer's size.
using ElementMember =
    std::variant<decltype(ElementSet::satelliteName) ElementSet::*,
                 decltype(ElementSet::iauDesignation) ElementSet::*, std::int32_t ElementSet::*,
                 std::int16_t ElementSet::*, double ElementSet::*, float ElementSet::*>;

// Prompts are "Enter " and the question padded to this width, so that every answer
// begins in the same column; summary labels are the question padded to labelWidth.
inline constexpr std::size_t kPromptWidth = 42;
inline constexpr std::size_t kLabelWidth = 42;

// One of the fifteen fields: what is asked, how the answer is read and where it goes,
// and how the summary shows it. The table is written with designated initializers, so
// a member added with a default leaves the rows that do not need it unchanged.
struct ElementField {
  std::string_view question;          // "Satellite Name (15 chars max):"
  std::string_view shortName;         // the command line's name of the field: "name"
  FieldKind kind;
  ElementMember member;
  std::string_view summaryPattern{};  // FormatUsing's pattern, for kDouble only
  std::size_t labelWidth = kLabelWidth;
  DoubtRule doubt{};                  // for the number kinds (doubtful_answer.h)
  LineColumns inSet{};                // where the field stands in an element set
  bool takesUtcDate = false;          // the answer may be a UTC date and time (DateAnswerColumns)
};

inline constexpr std::size_t kElementFieldCount = 15;

using FieldTable = std::array<ElementField, kElementFieldCount>;

// The fields in the order of the prompts and of the summary rows. The build checks
// that each row's member has a type its kind reads, that only kDouble rows have a
// pattern, that every number row has a range for its doubts, that every question fits
// its prompt and label, and that no member or short name repeats.
extern const FieldTable kElementFields;

// The prompts of --heights: kElementFields with the perigee height (kPerigeeHeight)
// in place of the eccentricity and the apogee height (kApogeeHeight) in place of the
// mean motion, each at the same place, with the member whose columns it decides. The
// summary keeps kElementFields' rows: it shows the set.
extern const FieldTable kHeightFields;

// The question without its shape and colon, as messages name the field.
//   "RA of Ascend Node (DDD.DDDD):" -> "RA of Ascend Node"
constexpr std::string_view FieldName(const ElementField& field) {
  return field.question.substr(0, field.question.find(" ("));
}

// The row of a short name in `table`, or null when no row has it: "arg-perigee" -> Arg
// of Perigee.
const ElementField* FieldNamed(std::string_view shortName, const FieldTable& table = kElementFields);

// The columns of a UTC date answer (EpochColumnsOf, EpochText::kAnswer) to a row that
// takes one; nothing for any other answer or row.
//   epoch, "2026-12-26T12:25:40.123Z" -> "26360.51782550"
std::optional<std::string> DateAnswerColumns(const ElementField& field, std::string_view answer);

// The index, in prompt order, of the row that stands at `columns` in a set (the same
// in both tables: a height stands in the columns it decides).
//   kNodeColumns -> 6
std::size_t FieldIndexAt(const LineColumns& columns);

// Where the row's member lies in `elements`.
const void* FieldAddress(const ElementField& field, const ElementSet& elements);

// The row whose member lies at `address` in `elements`, or null when none does.
const ElementField* FieldAt(const ElementSet& elements, const void* address);

// "Enter " and the question, padded with blanks to kPromptWidth.
//   "Epoch Rev/Orbit (NNN):" -> "Enter Epoch Rev/Orbit (NNN):              "
std::string PromptText(const ElementField& field);

// The question padded with blanks to the row's labelWidth (43 for Mean Motion, whose
// value begins in column 44).
//   "BSTAR (NNNNN-N):" -> "BSTAR (NNNNN-N):                          "
std::string SummaryLabel(const ElementField& field);

}  // namespace orbwrite
