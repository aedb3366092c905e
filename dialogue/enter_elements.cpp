#include "dialogue/enter_elements.h"

#include <type_traits>

#include "conversions/narrowing.h"
#include "conversions/parse_number.h"
#include "dialogue/element_fields.h"
#include "dialogue/exp_notation.h"
#include "dialogue/norad_answer.h"
#include "dialogue/text_field.h"

namespace orbwrite {

namespace {

constexpr const char* kInstructions[] = {
    "Enter 2-LINE ELEMENTS",
    "",
    "Enter the required data as prompted. Most essential data is",
    "so-called Keplerian Orbital Data available to amateur radio",
    "enthusiasts. Other data may be inserted if available or may",
    "be omitted if not. Accuracy may be affected, see documentation.",
    "",
};

// The answer converted as the field's kind reads it, into the field's type.
void StoreAnswer(const ElementField& field, std::string_view answer, ElementSet& elements) {
  std::visit(
      [&](auto member) {
        auto& value = elements.*member;
        using Value = std::remove_cvref_t<decltype(value)>;
        if constexpr (std::is_same_v<Value, std::int32_t>) {
          value = field.kind == FieldKind::kNoradNumber ? ParseNoradAnswer(answer)
                                                        : RoundToInt32(ParseNumber(answer));
        } else if constexpr (std::is_same_v<Value, std::int16_t>) {
          value = RoundToInt16(ParseNumber(answer));
        } else if constexpr (std::is_same_v<Value, double>) {
          value = ParseNumber(answer);
        } else if constexpr (std::is_same_v<Value, float>) {
          value = RoundToSingle(ParseSignedExpField(answer));
        } else {
          StoreTextField(value, answer);
        }
      },
      field.member);
}

}  // namespace

// Each answer is converted and stored before the next prompt is shown: a fatal error in
// a conversion ends the run right after the answer that caused it.
void EnterElements(Console& console, std::int16_t& setsEntered, ElementSet& elements) {
  if (setsEntered <= 0) {
    for (const char* line : kInstructions) ShowLine(console, line);
  }
  for (const ElementField& field : kElementFields) {
    StoreAnswer(field, ReadAnswer(console, PromptText(field)), elements);
  }
}

}  // namespace orbwrite
