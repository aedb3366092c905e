#include "dialogue/starting_answer.h"

#include "console/line_editor.h"

namespace orbwrite {

TypedAnswer ReadAnswerStartingAt(Console& console, std::string_view prompt, std::string_view value,
                                 InputEnd atInputEnd) {
  TypedAnswer answer = ReadTypedAnswer(console, prompt, {value}, atInputEnd);
  if (answer.text.empty() && !console.platform.InputIsTerminal()) {
    answer.text = value.substr(0, kLongestAnswer);
    answer.cut = value.size() > kLongestAnswer;
  }
  return answer;
}

}  // namespace orbwrite
