/*
 * Cuts a field's columns out of an element set, judges whether their text fits the field's kind,
 * and turns that text into the answer that types the value. ColumnsText comes first and its result
 * goes to the other two. AnswerFromColumns checks nothing itself, so text that ColumnsReadable
 * turns down still yields an answer.
 */
#include "elements/column_readers.h"

#include "base/plain_text.h"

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
  // The size is tested first, so that the fixed indexes up to 7 exist.
  return text.size() == 8 && IsSignOrBlank(text[0]) && AllDigits(text.substr(1, 5)) &&
         IsSignOrBlank(text[6]) && IsDigit(text[7]);
}

}  // namespace

std::string_view ColumnsText(const SetInFile& set, const LineColumns& columns) {
  if (columns.line == 0) return set.name();
  const std::string_view line = columns.line == 1 ? set.line1.text : set.line2.text;
  // Columns count from 1 and include both ends: 3 to 7 becomes substr(2, 5). A line that stops
  // short of `first` gives empty text, as substr throws for a start past the end; one that stops
  // inside the field gives what is there.
  if (line.size() < columns.first) return {};
  return line.substr(columns.first - 1, columns.last - columns.first + 1);
}

bool ColumnsReadable(std::string_view text, ColumnsKind kind) {
  switch (kind) {
    case ColumnsKind::kTitle:
    case ColumnsKind::kText:
      return true;
    case ColumnsKind::kCatalogueNumber:
      return ReadCatalogueNumber(text).has_value();
    case ColumnsKind::kNumber:
      return IsNumber(Trim(text));
    case ColumnsKind::kCount:
      return AllDigits(Trim(text));
    case ColumnsKind::kEccentricity:
      return text.size() == 7 && AllDigits(text);
    case ColumnsKind::kDragTerm:
      return IsDragTerm(text);
  }
  return false;
}

std::string AnswerFromColumns(std::string_view text, ColumnsKind kind) {
  switch (kind) {
    case ColumnsKind::kTitle:
      return std::string(text.substr(0, kLongestAnswer));
    case ColumnsKind::kText:
      return TrimRight(text);
    case ColumnsKind::kEccentricity:
      // The columns leave the decimal point out: "0006703" stands for .0006703.
      return "." + std::string(text);
    case ColumnsKind::kCatalogueNumber:
    case ColumnsKind::kNumber:
    case ColumnsKind::kCount:
    case ColumnsKind::kDragTerm:
      return Trim(text);
  }
  return {};
}

}  // namespace orbwrite
