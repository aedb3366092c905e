#include "dialogue/show_elements.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "conversions/decimal_text.h"
#include "base/fatal_error.h"
#include "conversions/format_pattern.h"
#include "conversions/format_using.h"
#include "dialogue/epoch_date.h"
#include "dialogue/element_fields.h"
#include "elements/exp_field.h"
#include "elements/make_lines.h"

namespace orbwrite {

namespace {

constexpr std::size_t kNoradDigits = 5;

// The catalogue number without its sign position, zeros in front up to five
// characters, never cut: 5 -> "00005", -5 -> "000-5", 123456 -> "123456".
std::string NoradNumberText(std::int32_t noradNumber) {
  std::string digits = BareDecimalText(noradNumber);
  if (digits.size() < kNoradDigits) digits.insert(0, kNoradDigits - digits.size(), '0');
  return digits;
}

// ExpField scales its argument in place, so it is handed a widened copy of the
// single, never the record's field. A negative term shows its minus sign before the
// field ("-01161-3").
std::string DragTermText(float dragTerm) {
  double scratch = dragTerm;
  return ExpField(scratch);
}

// The value of a row as the field's kind shows it.
std::string ValueText(const ElementField& field, const ElementSet& elements) {
  return std::visit(
      [&](auto member) -> std::string {
        const auto& value = elements.*member;
        using Value = std::remove_cvref_t<decltype(value)>;
        if constexpr (std::is_integral_v<Value>) {
          return field.kind == FieldKind::kNoradNumber ? NoradNumberText(value)
                                                       : IntegerDisplayText(value);
        } else if constexpr (std::is_same_v<Value, double>) {
          return FormatUsing(value, field.summaryPattern);
        } else if constexpr (std::is_same_v<Value, float>) {
          return DragTermText(value);
        } else {
          return std::string(FieldText(value));
        }
      },
      field.member);
}

// The line under the epoch's value: its date and age, from the columns the lines
// write (zeros in front, where the summary shows blanks). An epoch too wide for its
// columns has none.
void ShowEpochDate(Console& console, const ElementField& field, const ElementSet& elements,
                   std::chrono::system_clock::time_point now) {
  const std::string columns = FormatPattern(elements.*std::get<double ElementSet::*>(field.member), "00000.00000000");
  if (columns.size() != field.inSet.width()) return;
  if (const std::optional<std::string> line = EpochDateAndAge(columns, now)) {
    ShowLine(console, std::string(field.labelWidth, ' ') + *line);
  }
}

}  // namespace

// The value is made before its label is shown: a drag term without a field (1E9 or
// more) ends the run with "Overflow" after the rows before it, thrown as the lines'
// FieldOverflow that names the field. A value under a pattern is a display field and
// stays on its label's row whatever its width; the others are shown as texts. A value
// as the lines hold it is never made, and so never ends the run.
void ShowElements(Console& console, const ElementSet& elements, const ValuesAsInLines& asInLines,
                  std::optional<std::chrono::system_clock::time_point> now) {
  for (std::size_t i = 0; i < kElementFields.size(); ++i) {
    const ElementField& field = kElementFields[i];
    std::string value;
    try {
      value = asInLines[i] ? *asInLines[i] : ValueText(field, elements);
    } catch (const FatalError& error) {
      throw FieldOverflow{{error.message}, FieldAddress(field, elements)};
    }
    ShowText(console, SummaryLabel(field));
    if (field.kind == FieldKind::kDouble) {
      ShowField(console, value);
      ShowLine(console, "");
    } else {
      ShowLine(console, value);
    }
    if (now && field.takesUtcDate) ShowEpochDate(console, field, elements, *now);
  }
}

}  // namespace orbwrite
