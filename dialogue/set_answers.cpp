#include "dialogue/set_answers.h"

#include <algorithm>

#include "console/line_editor.h"
#include "elements/field_in_set.h"

namespace orbwrite {

std::array<std::string, kElementFieldCount> AnswersFromSet(const SetInFile& set) {
  std::array<std::string, kElementFieldCount> answers;
  for (std::size_t i = 0; i < answers.size(); ++i) {
    const LineColumns& columns = kElementFields[i].inSet;
    answers[i] = AnswerFromColumns(ColumnsText(set, columns), columns.kind);
    // An answer is at most what the line editor takes; only a title can be longer.
    answers[i].resize(std::min(answers[i].size(), kLongestAnswer));
  }
  return answers;
}

}  // namespace orbwrite
