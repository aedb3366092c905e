#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/fatal_error.h"
#include "base/outcome.h"
#include "console/console.h"
#include "dialogue/element_fields.h"
#include "elements/element_set.h"

namespace orbwrite {

// The answer converted as the field's kind reads it and stored in its field. A fatal
// error of a conversion leaves the field as it was.
void StoreAnswer(const ElementField& field, std::string_view answer, ElementSet& elements);

// The fatal error that a field's answer caused (a conversion that failed), with the
// field, so that the run's line on the standard error can name it.
struct FieldFatalError : FatalError {
  const ElementField* field;
};

// What a field's answer is judged by beyond its own doubts.
struct AnswerRules {
  // The answer the starting set (--from) gave the field, null without one: a final
  // answer equal to it, however it got there, is kept, and a kept answer is never
  // doubtful (the set's own value, which the lines write as it stood).
  const std::string* startingAnswer = nullptr;
  // --add: a name whose title line would be read as line 1 or 2 of a set
  // (NameReadAsSetLine) is refused, since the file written could not be read back.
  bool addsSet = false;
  // Why the starting answer cannot be written (a value of an OMM record that its
  // columns cannot hold), null or empty when it can: that answer is refused until it
  // changes, as a failed conversion is, with this message.
  const std::string* unusable = nullptr;
  // For a height (--heights): the other height's answer once it has been given, null
  // before. Heights that give no orbit (HeightRefusal) are refused until the answer
  // changes, as a failed conversion is.
  const std::string* otherHeight = nullptr;
};

// A field's answer as it was stored.
struct FieldAnswer {
  std::string text;
  bool kept = false;      // the starting set's answer (AnswerRules)
  MaybeRefusal refusal;   // redirected input only: the name --add refuses
};

// One field's prompt, its answer stored and judged (DoubtAboutAnswer). The answer
// starts from `initialAnswer` (ReadAnswerStartingAt: in the editor on a terminal
// keyboard, kept by an empty redirected answer), and on a terminal keyboard an answer
// is asked again, with the answer as typed in the editor:
// - when a conversion fails, after a line naming the field and the failure
//   ("Element Set Number: Overflow"), and so when the answer is the starting one that
//   AnswerRules::unusable refuses, and so when a height gives no orbit
//   (AnswerRules::otherHeight: "Perigee Height: below the Earth's surface");
// - when --add refuses the name, after the line naming the refusal; until the name
//   changes to one it takes (Enter does not keep it);
// - when it is doubtful, after the line naming the doubt. Where the doubt has a plain
//   meaning the line says so and the meaning is in the editor (Enter takes it, Up
//   brings back the answer as typed, Down the meaning again); else the answer as
//   typed is (Enter keeps it). The answer as typed, given again, is kept; anything
//   else, the meaning too, is a new answer, judged again.
// An answer cut at 255 characters is doubtful, the cut named (DoubtAboutAnswer).
// With redirected input a name --add refuses ends the entry with its refusal (the run
// ends before the file is touched; with Console::stopsAtWarning it is the warning that
// stops the run, ShowWarning), a doubtful answer is kept and named on the
// standard error (ShowWarning), and a failing conversion ends the run as always, with
// a FieldFatalError. A kept
// answer is neither refused nor doubtful. `atInputEnd` is what redirected input that
// has ended gives at the prompt (InputEnd): an empty answer, which keeps
// `initialAnswer`, or the fatal error.
FieldAnswer EnterField(Console& console, const ElementField& field, ElementSet& elements,
                       std::string_view initialAnswer = {}, const AnswerRules& rules = {},
                       InputEnd atInputEnd = InputEnd::kFatal);

// The answers of the fifteen fields as they were stored, in prompt order.
using EnteredAnswers = std::array<std::string, kElementFieldCount>;

// What the run brings to the entry, each array in prompt order: the starting set's
// answers (--from), against which each answer is kept; whether the set goes into a
// file of sets (--add); the answers each prompt starts from, where they are not the
// starting set's (--answer in place of some); and whether redirected input that ends
// before the last prompt keeps the answers not yet given, each prompt then shown as an
// empty line shows it (with --from or --answer, where the prompts have answers to keep).
struct EntryOptions {
  const EnteredAnswers* startingAnswers = nullptr;
  bool addsSet = false;
  const EnteredAnswers* initialAnswers = nullptr;   // null: the starting set's, or none
  bool inputEndKeepsAnswers = false;
  const EnteredAnswers* unusableAnswers = nullptr;   // AnswerRules::unusable, by field
  const FieldTable* fields = &kElementFields;         // the prompts: kHeightFields with --heights
};

// The fifteen answers, which of them are kept (all false without a starting set),
// and the refusal that ended the entry early (EnterField), if any.
struct EnteredElements {
  EnteredAnswers answers;
  std::array<bool, kElementFieldCount> kept{};
  MaybeRefusal refusal;
};

// Shows the instructions (when setsEntered, the run's count of the sets entered
// before, is 0 or less), asks the fifteen prompts of options.fields (EnterField) and
// stores each answer in its field before the next prompt is shown, the apogee height
// judged against the perigee height given before it. A refused answer ends the entry:
// the prompts after it are not shown.
EnteredElements EnterElements(Console& console, std::int16_t setsEntered, ElementSet& elements,
                              const EntryOptions& options = {});

}  // namespace orbwrite
