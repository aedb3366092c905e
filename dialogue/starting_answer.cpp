#include "dialogue/starting_answer.h"

namespace orbwrite {

TypedAnswer ReadAnswerStartingAt(Console& console, std::string_view prompt, std::string_view value) {
  TypedAnswer answer = ReadTypedAnswer(console, prompt, {value});
  if (answer.text.empty() && !console.platform.InputIsTerminal()) answer.text = value;
  return answer;
}

}  // namespace orbwrite
