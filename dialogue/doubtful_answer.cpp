#include "dialogue/doubtful_answer.h"

#include <cassert>
#include <cmath>
#include <type_traits>
#include <utility>
#include <vector>

#include "conversions/decimal_text.h"
#include "conversions/digit_form.h"
#include "base/fatal_error.h"
#include "conversions/parse_number.h"
#include "base/plain_text.h"
#include "console/line_editor.h"
#include "dialogue/exp_notation.h"
#include "dialogue/norad_answer.h"
#include "dialogue/omm_epoch.h"
#include "elements/set_file_reader.h"

namespace orbwrite {

namespace {

constexpr std::string_view kBlanksAndTabs = " \t";

// The day of the year runs from 1 to the end of day 366 of a leap year.
constexpr double kFirstDay = 1;
constexpr double kDayAfterLast = 367;
// The years that a two-digit epoch year stands for: 57 to 99 and 00 to 56.
constexpr int kFirstEpochYear = 1957;
constexpr int kLastEpochYear = 2056;
constexpr std::size_t kEccentricityDigits = 7;
constexpr std::size_t kFourDigitYearEpochDigits = 7;   // YYYYDDD before the point
constexpr int kLargestDragExponent = 9;                // one exponent digit

std::string Quoted(std::string_view text) { return '"' + std::string(text) + '"'; }

std::string_view WithoutBlanksAndTabs(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlanksAndTabs);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanksAndTabs) + 1 - first);
}

// The reasons an answer is doubtful, in the order its line names them, and the answer
// that gives what it plainly meant, set by the hint that names it (at most one hint
// fits an answer).
struct Judgement {
  std::vector<std::string> reasons;
  std::optional<std::string> meaning;
};

std::string Message(const ElementField& field, std::string_view readAs,
                    const std::vector<std::string>& reasons) {
  std::string line(FieldName(field));
  line += ": read as ";
  line += readAs;
  line += " (";
  for (std::size_t i = 0; i < reasons.size(); ++i) {
    if (i > 0) line += "; ";
    line += reasons[i];
  }
  line += ").";
  return line;
}

// The doubt, when there is a reason for one. An answer cut at 255 characters is
// doubtful for that alone, and what it meant is not plain: the rest of it is unknown.
std::optional<Doubt> Judged(const ElementField& field, std::string_view readAs, Judgement judgement,
                            bool answerCut) {
  if (answerCut) {
    judgement.reasons.push_back("answer cut at " + std::to_string(kLongestAnswer) + " characters");
    judgement.meaning.reset();
  }
  if (judgement.reasons.empty()) return std::nullopt;
  return Doubt{Message(field, readAs, judgement.reasons), std::move(judgement.meaning)};
}

void AddRangeReason(const DoubtRule& rule, double stored, Judgement& judgement) {
  if (!rule.range.Holds(stored)) judgement.reasons.push_back("expected " + std::string(rule.range.text));
}

// What ParseNumber left of the answer, when more than blanks and tabs.
void AddTextLeftOver(std::string_view answer, std::size_t lengthRead, Judgement& judgement) {
  const std::string_view rest = WithoutBlanksAndTabs(answer.substr(lengthRead));
  if (!rest.empty()) judgement.reasons.push_back(Quoted(rest) + " not used");
}

// A decimal number typed with a comma for its point: digits (after a sign), the comma
// and digits, nothing else. It means the number with the point, which the line does
// not name beyond the text left over. Only for the fields of decimal values: in a
// count, "25,544" may as well be a thousands separator.
void AddDecimalCommaMeaning(std::string_view answer, Judgement& judgement) {
  const std::string_view typed = WithoutBlanksAndTabs(answer);
  const std::string_view number = typed.starts_with('-') || typed.starts_with('+') ? typed.substr(1) : typed;
  const std::size_t comma = number.find(',');
  if (comma == std::string_view::npos || comma == 0 || comma + 1 == number.size() ||
      !AllDigits(number.substr(0, comma)) || !AllDigits(number.substr(comma + 1))) {
    return;
  }
  std::string meant(typed);
  meant[meant.size() - number.size() + comma] = '.';
  judgement.meaning = std::move(meant);
}

// An eccentricity typed as line 2 prints it: up to seven digits without a point.
void AddEccentricityHint(std::string_view answer, double stored, Judgement& judgement) {
  const std::string_view digits = WithoutBlanksAndTabs(answer);
  if (stored < 1 || digits.empty() || digits.size() > kEccentricityDigits || !AllDigits(digits)) {
    return;
  }
  std::string meant = ".";
  meant.append(kEccentricityDigits - digits.size(), '0');
  meant += digits;
  judgement.reasons.push_back(Quoted(digits) + " means " + meant);
  judgement.meaning = std::move(meant);
}

// The epoch's DDD.TTTTTTTT: what follows its thousands.
double DayOfYear(double epoch) { return epoch - 1000 * std::floor(epoch / 1000); }

bool IsDayOfYear(double day) { return day >= kFirstDay && day < kDayAfterLast; }

// The day of the year of an epoch in the format's range, or the two-digit form of an
// epoch typed with a four-digit year (YYYYDDD, then the point or nothing).
void AddEpochReasons(std::string_view answer, double stored, const DoubtRule& rule, Judgement& judgement) {
  const double day = DayOfYear(stored);
  if (rule.range.Holds(stored)) {
    if (!IsDayOfYear(day)) {
      judgement.reasons.push_back("day of the year " + BareDecimalText(day) + ", expected 1 to below 367");
    }
    return;
  }
  const std::string_view typed = WithoutBlanksAndTabs(answer);
  const std::string_view whole = typed.substr(0, typed.find('.'));
  if (whole.size() != kFourDigitYearEpochDigits || !AllDigits(whole)) return;
  const int year = std::stoi(std::string(whole.substr(0, 4)));
  if (year < kFirstEpochYear || year > kLastEpochYear || !IsDayOfYear(day)) return;
  std::string meant(typed.substr(2));
  judgement.reasons.push_back("type the year in two digits: " + meant);
  judgement.meaning = std::move(meant);
}

// A value in the NNNNN-N form of the drag terms: five mantissa digits, rounded halves
// up, then the exponent's sign and digit. Nothing for 0 and for exponents beyond one digit.
//   -1.1606E-5 -> "-11606-4";   0.5 -> "50000-0";   1.5 -> "15000+1"
std::optional<std::string> ExpNotationOf(double value) {
  const DigitForm form = RoundDigits(DecimalDigits(value), 5);
  if (form.IsZero() || std::abs(form.pointPosition) > kLargestDragExponent) return std::nullopt;
  std::string text = form.negative ? "-" : "";
  text += form.digits;
  text.append(5 - form.digits.size(), '0');
  text += form.pointPosition > 0 ? '+' : '-';
  text += static_cast<char>('0' + std::abs(form.pointPosition));
  return text;
}

// A drag term typed as a decimal number ("-1.1606e-5", "0.0001"): the form it needs.
void AddDragTermHint(std::string_view answer, double read, Judgement& judgement) {
  const std::string_view typed = WithoutBlanksAndTabs(answer);
  if (typed.find_first_of(".eEdD") == std::string_view::npos) return;
  try {
    const ParsedNumber decimal = ParseNumberPrefix(typed);
    if (decimal.length != typed.size() || decimal.value == read) return;
    if (std::optional<std::string> form = ExpNotationOf(decimal.value)) {
      judgement.reasons.push_back("as NNNNN-N: " + *form);
      judgement.meaning = std::move(form);
    }
  } catch (const FatalError&) {
    // A decimal beyond a double has no form to name.
  }
}

std::optional<Doubt> DragTermDoubt(const ElementField& field, std::string_view answer, double stored,
                                   bool answerCut) {
  Judgement judgement;
  const std::vector<std::string> unread = UnreadExpFieldText(answer);
  if (!unread.empty()) {
    std::string reason;
    for (const std::string& run : unread) reason += (reason.empty() ? "" : ", ") + Quoted(run);
    judgement.reasons.push_back(reason + " not used");
  }
  AddRangeReason(field.doubt, stored, judgement);
  const double read = ParseSignedExpField(answer);
  if (field.doubt.hint == DoubtHint::kDragTermAsDecimal) AddDragTermHint(answer, read, judgement);
  return Judged(field, BareDecimalText(read), std::move(judgement), answerCut);
}

std::optional<Doubt> NumberDoubt(const ElementField& field, std::string_view answer, double stored,
                                 bool answerCut) {
  Judgement judgement;
  if (field.takesUtcDate) {
    if (const std::optional<std::string> columns = DateAnswerColumns(field, answer)) {
      return Judged(field, *columns, std::move(judgement), answerCut);
    }
  }
  if (field.kind != FieldKind::kNoradNumber || !Alpha5Answer(answer)) {
    AddTextLeftOver(answer, ParseNumberPrefix(answer).length, judgement);
  }
  // A text shaped like a date that is none is read as any other answer, and says so.
  if (field.takesUtcDate && ShapedLikeDate(answer)) {
    judgement.reasons.push_back(Quoted(WithoutBlanksAndTabs(answer)) + " is no UTC date from " +
                                std::to_string(kFirstEpochYear) + " to " + std::to_string(kLastEpochYear));
  }
  if (field.kind == FieldKind::kDouble || IsHeight(field.kind)) AddDecimalCommaMeaning(answer, judgement);
  AddRangeReason(field.doubt, stored, judgement);
  if (field.doubt.hint == DoubtHint::kEccentricityAsLine2) {
    AddEccentricityHint(answer, stored, judgement);
  }
  if (field.doubt.hint == DoubtHint::kEpochTime) {
    AddEpochReasons(answer, stored, field.doubt, judgement);
  }
  return Judged(field, BareDecimalText(stored), std::move(judgement), answerCut);
}

// The number of the set's line (1 or 2) that a title line would be read as, or 0.
int SetLineReadIn(std::string_view titleLine) {
  for (const FixedColumn& lineNumber : {kLine1NumberColumn, kLine2NumberColumn}) {
    if (IsSetLine(titleLine, lineNumber)) return lineNumber.line;
  }
  return 0;
}

// The title line the stored name writes, as the line builder makes it; empty for
// any other field.
std::string TitleLineOf(const ElementField& field, const ElementSet& elements) {
  if (field.inSet.kind != ColumnsKind::kTitle) return {};
  return TrimRight(FieldText(elements.satelliteName));
}

std::string ReadAsSetLine(int line) { return "would be read as line " + std::to_string(line) + " of a set"; }

template <std::size_t width>
std::optional<Doubt> TextDoubt(const ElementField& field, std::string_view answer,
                               const std::array<char, width>& stored, std::string_view titleLine,
                               bool answerCut) {
  Judgement judgement;
  const std::string typed = TrimRight(answer);
  if (typed.size() > width) {
    judgement.reasons.push_back(Quoted(std::string_view(typed).substr(width)) + " cut off");
  }
  if (const int line = SetLineReadIn(titleLine); line != 0) judgement.reasons.push_back(ReadAsSetLine(line));
  return Judged(field, Quoted(TrimRight(FieldText(stored))), std::move(judgement), answerCut);
}

}  // namespace

std::optional<Doubt> DoubtAboutAnswer(const ElementField& field, std::string_view answer,
                                      const ElementSet& elements, bool answerCut) {
  // A height is stored in no field: its value is the answer's.
  if (IsHeight(field.kind)) return NumberDoubt(field, answer, ParseNumber(answer), answerCut);
  return std::visit(
      [&](auto member) -> std::optional<Doubt> {
        const auto& stored = elements.*member;
        if constexpr (std::is_arithmetic_v<std::remove_cvref_t<decltype(stored)>>) {
          if (field.kind == FieldKind::kDragTerm) return DragTermDoubt(field, answer, stored, answerCut);
          return NumberDoubt(field, answer, static_cast<double>(stored), answerCut);
        } else {
          return TextDoubt(field, answer, stored, TitleLineOf(field, elements), answerCut);
        }
      },
      field.member);
}

std::string OfferLine(const Doubt& doubt, std::string_view typed) {
  assert(doubt.meaning && doubt.line.ends_with('.'));
  std::string line = doubt.line.substr(0, doubt.line.size() - 1);
  line += "; Enter takes ";
  line += *doubt.meaning;
  line += ", Up brings back ";
  line += Quoted(typed);
  line += '.';
  return line;
}

std::optional<std::string> NameReadAsSetLine(const ElementField& field, const ElementSet& elements) {
  const std::string titleLine = TitleLineOf(field, elements);
  const int line = SetLineReadIn(titleLine);
  if (line == 0) return std::nullopt;
  return std::string(FieldName(field)) + ": " + Quoted(titleLine) + " " + ReadAsSetLine(line) +
         "; --add does not write it";
}

}  // namespace orbwrite
