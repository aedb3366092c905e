/*
 * Judges whether the text of a field's columns can be read as the field's kind, and makes from it
 * the answer that types the value back. The two functions share no state and the second does not
 * check its text, so a caller that needs a readable answer asks ColumnsReadable first. Widths come
 * from the LineColumns passed in, not from constants here.
 */
#include "elements/field_in_set.h"

#include "base/plain_text.h"
#include "elements/alpha5.h"

namespace orbwrite {

namespace {

bool IsSignOrBlank(char c) { return c == ' ' || c == '-' || c == '+'; }

// At most one sign is taken off and the text splits at its first point, so a second of either
// fails the digit test: "1.2.3" leaves "2.3" as its fraction. ".5" and "5." pass, a lone point
// does not.
bool IsNumber(std::string_view text) {
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) text.remove_prefix(1);
  const std::size_t point = text.find('.');
  if (point == std::string_view::npos) return AllDigits(text);
  const std::string_view whole = text.substr(0, point);
  const std::string_view fraction = text.substr(point + 1);
  return (whole.empty() || AllDigits(whole)) && (fraction.empty() || AllDigits(fraction)) &&
         !(whole.empty() && fraction.empty());
}

// The sign column, the mantissa's digits, the exponent's sign and its one digit, in
// the field's columns: " 11606-4".
bool IsDragTerm(std::string_view text, std::size_t width) {
  // Below a width of 4 there is no mantissa digit, and the unsigned subtractions could wrap. A
  // width of 8 puts five digits at index 1, the sign at 6 and the exponent at 7.
  if (text.size() != width || width < 4) return false;
  return IsSignOrBlank(text[0]) && AllDigits(text.substr(1, width - 3)) &&
         IsSignOrBlank(text[width - 2]) && IsDigit(text[width - 1]);
}

}  // namespace

bool ColumnsReadable(std::string_view text, const LineColumns& columns) {
  switch (columns.kind) {
    case ColumnsKind::kTitle:
    case ColumnsKind::kText:
      return true;
    case ColumnsKind::kCatalogueNumber:
      return ReadCatalogueNumber(text).has_value();
    case ColumnsKind::kNumber:
      return IsNumber(TrimmedView(text));
    case ColumnsKind::kCount:
      return AllDigits(TrimmedView(text));
    case ColumnsKind::kEccentricity:
      // Not trimmed, since the implied point stands before the first column: " 006703" without its
      // blank would read as .006703, ten times too large.
      return text.size() == columns.width() && AllDigits(text);
    case ColumnsKind::kDragTerm:
      return IsDragTerm(text, columns.width());
  }
  return false;
}

std::string AnswerFromColumns(std::string_view text, ColumnsKind kind) {
  switch (kind) {
    case ColumnsKind::kTitle:
      return std::string(text);
    case ColumnsKind::kText:
      return TrimRight(text);
    case ColumnsKind::kEccentricity: {
      std::string answer = ".";   // appended, not "." + text: GCC 12 warns of that falsely
      return answer.append(text);
    }
    case ColumnsKind::kCatalogueNumber:
    case ColumnsKind::kNumber:
    case ColumnsKind::kCount:
    case ColumnsKind::kDragTerm:
      return Trim(text);
  }
  return {};
}

}  // namespace orbwrite
