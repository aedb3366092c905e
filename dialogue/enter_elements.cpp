#include "dialogue/enter_elements.h"

#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "base/fatal_error.h"
#include "conversions/narrowing.h"
#include "conversions/parse_number.h"
#include "dialogue/doubtful_answer.h"
#include "dialogue/element_fields.h"
#include "dialogue/exp_notation.h"
#include "dialogue/height_answers.h"
#include "dialogue/norad_answer.h"
#include "dialogue/starting_answer.h"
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

}  // namespace

void StoreAnswer(const ElementField& field, std::string_view answer, ElementSet& elements) {
  if (IsHeight(field.kind)) {
    // Read for its conversion's fatal errors alone: the record's eccentricity and mean
    // motion are worked out from both heights once all the answers stand.
    static_cast<void>(ParseNumber(answer));
    return;
  }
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
          // A date answer's columns hold 13 significant digits at most: the double
          // nearest them is written back as the same columns.
          const std::optional<std::string> columns = DateAnswerColumns(field, answer);
          value = ParseNumber(columns ? std::string_view(*columns) : answer);
        } else if constexpr (std::is_same_v<Value, float>) {
          value = RoundToSingle(ParseSignedExpField(answer));
        } else {
          StoreTextField(value, answer);
        }
      },
      field.member);
}

FieldAnswer EnterField(Console& console, const ElementField& field, ElementSet& elements,
                       std::string_view initialAnswer, const AnswerRules& rules, InputEnd atInputEnd) {
  const bool keyboard = console.platform.InputIsTerminal();
  const std::string prompt = PromptText(field);
  TypedAnswer answer = ReadAnswerStartingAt(console, prompt, initialAnswer, atInputEnd);
  for (;;) {
    try {
      if (rules.unusable != nullptr && !rules.unusable->empty() && rules.startingAnswer != nullptr &&
          answer.text == *rules.startingAnswer) {
        RaiseFatalError(rules.unusable->c_str());   // the text lasts the run, as the starting set does
      }
      StoreAnswer(field, answer.text, elements);
      if (IsHeight(field.kind)) {
        if (const char* refusal = HeightRefusal(field, answer.text, rules.otherHeight, elements.inclination)) {
          RaiseFatalError(refusal);
        }
      }
    } catch (const FatalError& error) {
      if (!keyboard) throw FieldFatalError{{error.message}, &field};
      ShowLine(console, std::string(FieldName(field)) + ": " + error.message);
      answer = ReadTypedAnswer(console, prompt, {answer.text});
      continue;
    }
    // A kept name is judged too: an OMM record's OBJECT_NAME is no title line read from
    // a file of sets, and may read as a set's line.
    if (rules.addsSet) {
      if (std::optional<std::string> refusal = NameReadAsSetLine(field, elements)) {
        if (!keyboard) {
          // A warning that --strict stops at like any other; without it the run ends
          // here all the same.
          if (console.stopsAtWarning) ShowWarning(console, *refusal);
          return {answer.text, false, Refusal{*std::move(refusal), kExitFatal}};
        }
        ShowLine(console, *refusal);
        answer = ReadTypedAnswer(console, prompt, {answer.text});
        continue;
      }
    }
    if (rules.startingAnswer != nullptr && answer.text == *rules.startingAnswer) return {answer.text, true, {}};
    const std::optional<Doubt> doubt = DoubtAboutAnswer(field, answer.text, elements, answer.cut);
    if (!doubt) return {answer.text, false, {}};
    if (!keyboard) {
      ShowWarning(console, doubt->line);
      return {answer.text, false, {}};
    }
    // The second chance: the meaning in the editor when it is plain (Up brings back
    // the answer as typed), else the answer as typed.
    ShowLine(console, doubt->meaning ? OfferLine(*doubt, answer.text) : doubt->line);
    TypedAnswer again = ReadTypedAnswer(
        console, prompt,
        doubt->meaning ? AnswerStart{*doubt->meaning, answer.text} : AnswerStart{answer.text});
    if (again.text == answer.text) return {answer.text, false, {}};   // kept as typed
    answer = std::move(again);
  }
}

// Each answer is converted and stored before the next prompt is shown: a fatal error in
// a conversion ends a redirected run right after the answer that caused it.
EnteredElements EnterElements(Console& console, std::int16_t setsEntered, ElementSet& elements,
                              const EntryOptions& options) {
  if (setsEntered <= 0) {
    for (const char* line : kInstructions) ShowLine(console, line);
  }
  EnteredElements entered;
  const EnteredAnswers* initial = options.initialAnswers ? options.initialAnswers : options.startingAnswers;
  const InputEnd atInputEnd = options.inputEndKeepsAnswers ? InputEnd::kEmptyAnswer : InputEnd::kFatal;
  const FieldTable& fields = *options.fields;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const std::string* starting = options.startingAnswers ? &(*options.startingAnswers)[i] : nullptr;
    const std::optional<std::size_t> other = OtherHeightIndex(fields, i);
    FieldAnswer answer = EnterField(console, fields[i], elements,
                                    initial ? std::string_view((*initial)[i]) : std::string_view(),
                                    {starting, options.addsSet,
                                     options.unusableAnswers ? &(*options.unusableAnswers)[i] : nullptr,
                                     other && *other < i ? &entered.answers[*other] : nullptr},
                                    atInputEnd);
    entered.answers[i] = std::move(answer.text);
    entered.kept[i] = answer.kept;
    if (answer.refusal) {
      entered.refusal = std::move(answer.refusal);
      break;
    }
  }
  return entered;
}

}  // namespace orbwrite
