#include "dialogue/set_answers.h"

#include "elements/column_readers.h"

namespace orbwrite {

std::array<std::string, kElementFieldCount> AnswersFromSet(const SetInFile& set) {
  std::array<std::string, kElementFieldCount> answers;
  for (std::size_t i = 0; i < answers.size(); ++i) {
    const LineColumns& columns = kElementFields[i].inSet;
    answers[i] = AnswerFromColumns(ColumnsText(set, columns), columns.kind);
  }
  return answers;
}

}  // namespace orbwrite
