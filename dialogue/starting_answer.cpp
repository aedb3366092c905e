#include "dialogue/starting_answer.h"

namespace orbwrite {

std::string ReadAnswerStartingAt(Console& console, std::string_view prompt, std::string_view value) {
  std::string answer = ReadAnswer(console, prompt, value);
  if (answer.empty() && !console.platform.InputIsTerminal()) answer = value;
  return answer;
}

}  // namespace orbwrite
