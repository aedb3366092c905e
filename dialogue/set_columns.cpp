#include "dialogue/set_columns.h"


#include "conversions/plain_text.h"

namespace orbwrite {

namespace {

constexpr std::size_t kLongestAnswer = 255;

bool IsSignOrBlank(char c) { return c == ' ' || c == '-' || c == '+'; }

bool IsNumber(std::string_view text) {
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) text.remove_prefix(1);
  const std::size_t point = text.find('.');
  if (point == std::string_view::npos) return AllDigits(text);
  const std::string_view whole = text.substr(0, point);
  const std::string_view fraction = text.substr(point + 1);
  return (whole.empty() || AllDigits(whole)) && (fraction.empty() || AllDigits(fraction)) &&
         !(whole.empty() && fraction.empty());
}

bool IsDragTerm(std::string_view text) {
  return text.size() == 8 && IsSignOrBlank(text[0]) && AllDigits(text.substr(1, 5)) &&
         IsSignOrBlank(text[6]) && IsDigit(text[7]);
}

}  // namespace

std::string_view ColumnsText(const SetInFile& set, const SetColumns& columns) {
  if (columns.line == 0) return set.name();
  const std::string_view line = columns.line == 1 ? set.line1.text : set.line2.text;
  if (line.size() < columns.first) return {};
  return line.substr(columns.first - 1, columns.last - columns.first + 1);
}

bool ColumnsReadable(std::string_view text, SetColumnsKind kind) {
  switch (kind) {
    case SetColumnsKind::kTitle:
    case SetColumnsKind::kText:
      return true;
    case SetColumnsKind::kCatalogueNumber:
      return ReadCatalogueNumber(text).has_value();
    case SetColumnsKind::kNumber:
      return IsNumber(Trim(text));
    case SetColumnsKind::kCount:
      return AllDigits(Trim(text));
    case SetColumnsKind::kEccentricity:
      return text.size() == 7 && AllDigits(text);
    case SetColumnsKind::kDragTerm:
      return IsDragTerm(text);
  }
  return false;
}

std::string AnswerFromColumns(std::string_view text, SetColumnsKind kind) {
  switch (kind) {
    case SetColumnsKind::kTitle:
      return std::string(text.substr(0, kLongestAnswer));
    case SetColumnsKind::kText:
      return TrimRight(text);
    case SetColumnsKind::kEccentricity:
      return "." + std::string(text);
    case SetColumnsKind::kCatalogueNumber:
    case SetColumnsKind::kNumber:
    case SetColumnsKind::kCount:
    case SetColumnsKind::kDragTerm:
      return Trim(text);
  }
  return {};
}

std::array<std::string, kElementFieldCount> AnswersFromSet(const SetInFile& set) {
  std::array<std::string, kElementFieldCount> answers;
  for (std::size_t i = 0; i < answers.size(); ++i) {
    const SetColumns& columns = kElementFields[i].inSet;
    answers[i] = AnswerFromColumns(ColumnsText(set, columns), columns.kind);
  }
  return answers;
}

}  // namespace orbwrite
