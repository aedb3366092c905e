#include "dialogue/set_columns.h"

#include <algorithm>

#include "conversions/decimal_text.h"

namespace orbwrite {

namespace {

constexpr std::size_t kLongestAnswer = 255;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsSignOrBlank(char c) { return c == ' ' || c == '-' || c == '+'; }

bool AllDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), IsDigit);
}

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

// Line 1: 3-7 catalogue number, 10-17 designation, 19-32 epoch, 34-43 NDOT2 with its
// sign, 45-52 NDDOT6, 54-61 BSTAR, 65-68 element set number. Line 2: 9-16 inclination,
// 18-25 node, 27-33 eccentricity, 35-42 perigee, 44-51 anomaly, 53-63 mean motion,
// 64-68 revolution number.
const std::array<SetColumns, 15> kSetColumnsInPromptOrder = {{
    {0, 0, 0, ColumnsKind::kTitle, "satellite name"},
    {1, 3, 7, ColumnsKind::kCatalogueNumber, "catalogue number"},
    {1, 10, 17, ColumnsKind::kText, "IAU designation"},
    {1, 19, 32, ColumnsKind::kNumber, "epoch"},
    {1, 65, 68, ColumnsKind::kCount, "element set number"},
    {2, 9, 16, ColumnsKind::kNumber, "inclination"},
    {2, 18, 25, ColumnsKind::kNumber, "RA of ascending node"},
    {2, 27, 33, ColumnsKind::kEccentricity, "eccentricity"},
    {2, 35, 42, ColumnsKind::kNumber, "argument of perigee"},
    {2, 44, 51, ColumnsKind::kNumber, "mean anomaly"},
    {2, 53, 63, ColumnsKind::kNumber, "mean motion"},
    {2, 64, 68, ColumnsKind::kCount, "revolution number"},
    {1, 34, 43, ColumnsKind::kNumber, "NDOT2"},
    {1, 45, 52, ColumnsKind::kDragTerm, "NDDOT6"},
    {1, 54, 61, ColumnsKind::kDragTerm, "BSTAR"},
}};

std::string_view ColumnsText(const SetInFile& set, const SetColumns& columns) {
  if (columns.line == 0) return set.name();
  const std::string_view line = columns.line == 1 ? set.line1.text : set.line2.text;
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
      return IsNumber(TrimLeft(TrimRight(text)));
    case ColumnsKind::kCount:
      return AllDigits(TrimLeft(TrimRight(text)));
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
      return "." + std::string(text);
    case ColumnsKind::kCatalogueNumber:
    case ColumnsKind::kNumber:
    case ColumnsKind::kCount:
    case ColumnsKind::kDragTerm:
      return TrimLeft(TrimRight(text));
  }
  return {};
}

std::array<std::string, 15> AnswersFromSet(const SetInFile& set) {
  std::array<std::string, 15> answers;
  for (std::size_t i = 0; i < answers.size(); ++i) {
    const SetColumns& columns = kSetColumnsInPromptOrder[i];
    answers[i] = AnswerFromColumns(ColumnsText(set, columns), columns.kind);
  }
  return answers;
}

}  // namespace orbwrite
