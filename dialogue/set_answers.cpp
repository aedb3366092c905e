#include "dialogue/set_answers.h"

#include <algorithm>

#include "base/plain_text.h"
#include "console/line_editor.h"
#include "elements/field_in_set.h"

namespace orbwrite {

namespace {

// The answer that types a field as its columns hold it; a title's is the name, without
// the three-line style's "0 ", so that a changed name is written in the style of the
// file it goes into (a kept one is written as its title stood).
std::string AnswerOf(std::string_view text, ColumnsKind kind) {
  if (kind == ColumnsKind::kTitle && HasThreeLineMark(text)) return std::string(NameInTitle(text));
  return AnswerFromColumns(text, kind);
}

}  // namespace

std::array<std::string, kElementFieldCount> AnswersFromSet(const SetInFile& set, NameAnswer name) {
  std::array<std::string, kElementFieldCount> answers;
  for (std::size_t i = 0; i < answers.size(); ++i) {
    const LineColumns& columns = kElementFields[i].inSet;
    const bool whole = columns.kind == ColumnsKind::kTitle && name == NameAnswer::kTitleWhole;
    answers[i] = whole ? AnswerFromColumns(ColumnsText(set, columns), columns.kind)
                       : AnswerOf(ColumnsText(set, columns), columns.kind);
    // An answer is at most what the line editor takes; only a title can be longer.
    answers[i].resize(std::min(answers[i].size(), kLongestAnswer));
  }
  return answers;
}

ValuesAsInLines KeptValuesAsInLines(const SetLineTexts& lines,
                                    const std::array<bool, kElementFieldCount>& kept) {
  ValuesAsInLines values;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (!kept[i]) continue;
    const LineColumns& columns = kElementFields[i].inSet;
    if (columns.kind == ColumnsKind::kTitle) {
      // The title as it stood, "0 " and all: it is written so, and the summary of a
      // redirected run shows it as it always has.
      values[i] = AnswerFromColumns(TrimRight(lines.title), columns.kind);
    } else if (columns.kind == ColumnsKind::kDragTerm) {
      values[i] = AnswerFromColumns(InColumns(columns.line == 1 ? lines.line1 : lines.line2, columns),
                                    columns.kind);
    }
  }
  return values;
}

}  // namespace orbwrite
