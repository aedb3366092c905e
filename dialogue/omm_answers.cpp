/*
 * Turns an OMM record into starting answers for the dialogue and the element lines that belong to
 * them. A table ties keys to columns and to a form of text. StartFromOmm first checks the record
 * as a whole, then walks the table, makes the text of the columns from the value, puts it into the
 * lines and reads the answer back from it. A number that does not fit marks just its own field as
 * unusable, while a missing needed key or an unreadable value ends the work with a refusal. The
 * checksums come last, over the filled lines.
 */
#include "dialogue/omm_answers.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "base/plain_text.h"
#include "console/line_editor.h"
#include "conversions/exact_decimal.h"
#include "dialogue/omm_epoch.h"
#include "elements/alpha5.h"
#include "elements/field_in_set.h"
#include "elements/line_checksum.h"
#include "elements/line_columns.h"

namespace orbwrite {

namespace {

using namespace omm_key;

// Where a key's value goes: the field's columns, and how its text is made.
enum class Form { kTitle, kCatalogueNumber, kDesignation, kEpoch, kFixed, kCount, kRevolution, kEccentricity,
                  kNdot2, kDragTerm };

struct KeyField {
  std::string_view key;
  const LineColumns* columns;
  Form form;
  int decimals = 0;                    // for kFixed
  // Left empty, it makes the key a needed one: StartFromOmm refuses a record without it.
  std::string_view missing = {};       // the value of a key that may be missing
};

// The order decides which missing key or bad value is reported first. It need not be the prompt
// order, since FieldOf finds the answer's row by the name of the columns.
constexpr KeyField kKeyFields[] = {
    {kObjectName, &kNameColumns, Form::kTitle},
    {kNoradNumber, &kCatalogueNumberColumns, Form::kCatalogueNumber},
    {kObjectId, &kDesignationColumns, Form::kDesignation},
    {kEpoch, &kEpochColumns, Form::kEpoch},
    {kNdot, &kNdot2Columns, Form::kNdot2},
    {kNddot, &kNddot6Columns, Form::kDragTerm, 0, "0"},
    {kBstar, &kBstarColumns, Form::kDragTerm},
    {kElementSetNumber, &kElementSetNumberColumns, Form::kCount},
    {kInclination, &kInclinationColumns, Form::kFixed, 4},
    {kNode, &kNodeColumns, Form::kFixed, 4},
    {kEccentricity, &kEccentricityColumns, Form::kEccentricity},
    {kPerigee, &kPerigeeColumns, Form::kFixed, 4},
    {kAnomaly, &kAnomalyColumns, Form::kFixed, 4},
    {kMeanMotion, &kMeanMotionColumns, Form::kFixed, 8},
    {kRevolution, &kRevolutionColumns, Form::kRevolution},
};

// Five significant digits, and the exponent E of 0.NNNNN × 10^E: one digit either way.
constexpr int kDragTermDigits = 5;
// DragTerm writes the exponent as one character counted up from '0', so a larger limit here would
// give a character that is no digit.
constexpr int kLargestDragExponent = 9;

// What a value makes of its field's columns.
struct Made {
  std::string columns;      // exactly the columns' width; empty when the value has no text there
  std::string unusable;     // why not
  bool tooSmall = false;    // a drag term written as zero
};

// A text already wider than the width comes back unchanged, not cut, so callers test for overflow
// themselves.
std::string PaddedLeft(std::string text, std::size_t width, char pad) {
  if (text.size() < width) text.insert(0, width - text.size(), pad);
  return text;
}

Made Text(std::string columns) {
  Made made;
  made.columns = std::move(columns);
  return made;
}

Made Unusable(std::string why) {
  Made made;
  made.unusable = std::move(why);
  return made;
}

Made Overflow() { return Unusable("Overflow"); }

// Fits the text into `width` columns, blanks before it; an overflow when it is wider.
Made Fitted(std::string text, std::size_t width) {
  if (text.size() > width) return Overflow();
  return Text(PaddedLeft(std::move(text), width, ' '));
}

// A minus sign on zero does not count, so "-0" passes the checks that refuse negative values.
bool Negative(const ExactDecimal& value) { return value.negative && !IsZero(value); }

// "##0.0000" and the like: the whole part (0 at least), a point and `decimals` digits;
// a minus sign before a negative value that does not round to zero.
Made FixedPoint(const ExactDecimal& value, int decimals, std::size_t width, std::size_t wholeWidth) {
  // The padding guarantees a digit before the point: 0.5 to 4 decimals is "5000", padded to
  // "05000" and split into "0." and "5000". The sign is judged on the rounded digits, so -0.00001
  // gives "0.0000".
  const std::string digits = PaddedLeft(RoundedDigits(value, decimals), static_cast<std::size_t>(decimals) + 1, '0');
  const std::size_t point = digits.size() - static_cast<std::size_t>(decimals);
  const bool minus = value.negative && digits.find_first_not_of('0') != std::string::npos;
  std::string whole = (minus ? "-" : "") + digits.substr(0, point) + ".";
  if (whole.size() > wholeWidth) return Overflow();
  return Fitted(PaddedLeft(std::move(whole), wholeWidth, ' ') + digits.substr(point), width);
}

// Writes sign, five digits, exponent sign and exponent digit. For -.22483E-4 the digits 22483 with
// exponent -9 give -9 + 5 = -4, and the text "-22483-4".
Made DragTerm(const ExactDecimal& value) {
  if (IsZero(value)) return Text(" 00000-0");
  // The value is 0.DIGITS × 10^(exponent + digit count).
  std::int64_t exponent = value.exponent + static_cast<std::int64_t>(value.digits.size());
  ExactDecimal scaled = value;
  scaled.exponent = -static_cast<std::int64_t>(value.digits.size());
  std::string mantissa = RoundedDigits(scaled, kDragTermDigits);
  if (mantissa.size() > kDragTermDigits) {   // 0.999995 -> 0.10000 × 10
    mantissa.resize(kDragTermDigits);
    ++exponent;
  }
  // Both limits are tested after the carry, which can move a value across either: 0.999995E9
  // becomes 0.10000E10 and overflows, while 0.999995E-10 becomes 0.10000E-9 and fits.
  if (exponent > kLargestDragExponent) return Overflow();
  // Too small is no error, unlike too large: 1E-11 is 0.1E-10, so it becomes zero, and the flag
  // makes StartFromOmm add a warning.
  if (exponent < -kLargestDragExponent) {
    Made zero = Text(" 00000-0");
    zero.tooSmall = true;
    return zero;
  }
  const char sign = value.negative ? '-' : ' ';
  // An exponent of 0 takes a plus sign here, so 0.5 is " 50000+0", while a zero value is "
  // 00000-0".
  return Text(sign + mantissa + (exponent < 0 ? '-' : '+') +
              static_cast<char>('0' + (exponent < 0 ? -exponent : exponent)));
}

// Makes the column text of a numeric value. The title, designation and epoch are handled in
// StartFromOmm before any number is read, and their cases just fall to the last return.
Made MadeOf(const KeyField& field, std::string_view text, const ExactDecimal& value) {
  const std::size_t width = field.columns->width();
  switch (field.form) {
    case Form::kTitle:
    case Form::kDesignation:
    case Form::kEpoch:
      break;
    case Form::kCatalogueNumber: {
      const std::string digits = RoundedDigits(value, 0);
      // Nine digits at most keep std::stoi within a 32-bit int; longer numbers would make it
      // throw.
      if (Negative(value) || digits.size() > 9) return Overflow();
      if (std::optional<std::string> columns = WriteCatalogueNumber(std::stoi(digits))) return Text(*columns);
      return Unusable(digits + " is past " + std::to_string(kLastAlpha5Number) +
                      ", the last catalogue number five columns hold: a five-digit stand-in number is needed");
    }
    case Form::kFixed:
      // The width passed for the whole part includes its point. The mean motion takes it from the
      // point's column, the angles from what the decimals leave free.
      return FixedPoint(value, field.decimals, width,
                        field.columns == &kMeanMotionColumns ? kMeanMotionPointColumn - kMeanMotionColumns.first + 1
                                                             : width - static_cast<std::size_t>(field.decimals));
    case Form::kCount:
      if (Negative(value)) return Overflow();
      return Fitted(RoundedDigits(value, 0), width);
    case Form::kRevolution: {
      if (Negative(value)) return Overflow();
      // The count rolls over at 100000, as the catalogue's does.
      std::string digits = RoundedDigits(value, 0);
      // Only the last digits are kept, and the trip through an int drops their leading zeros: in
      // five columns 100012 gives "00012", then "12", padded with blanks.
      if (digits.size() > width) digits = std::to_string(std::stoi(digits.substr(digits.size() - width)));
      return Fitted(std::move(digits), width);
    }
    case Form::kEccentricity: {
      // The point is implied, so only decimals are written: in seven columns 0.0012 is "12000",
      // padded to "0012000". A value that rounds up to 1, such as 0.99999996, has eight digits and
      // overflows.
      const std::string digits = RoundedDigits(value, static_cast<int>(width));
      if (Negative(value) || digits.size() > width) return Overflow();
      return Text(PaddedLeft(digits, width, '0'));
    }
    case Form::kNdot2: {
      // The sign column, then the point and eight digits.
      const std::string digits = RoundedDigits(value, static_cast<int>(width) - 2);
      // More digits than the columns after the point means a rounded size of 1 or more, which has
      // no place there.
      if (digits.size() > width - 2) return Overflow();
      return Text(std::string(value.negative && digits != "0" ? "-" : " ") + "." + PaddedLeft(digits, width - 2, '0'));
    }
    case Form::kDragTerm:
      return DragTerm(value);
  }
  return Text(std::string(text));
}

// Columns count from 1. The text must be exactly as wide as the columns, or everything after them
// in the line would shift.
void PutColumns(SetLineTexts& lines, const LineColumns& columns, std::string_view text) {
  std::string& line = columns.line == 1 ? lines.line1 : lines.line2;
  line.replace(columns.first - 1, columns.width(), text);
}

std::string Quoted(std::string_view value) { return "\"" + std::string(value) + "\""; }

bool HoldsLineEnd(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

// The text on one line, its CR and LF written as \r and \n.
std::string OnOneLine(std::string_view text) {
  std::string shown;
  for (const char c : text) shown += c == '\n' ? "\\n" : c == '\r' ? "\\r" : std::string(1, c);
  return shown;
}

// The field in kElementFields whose columns a key's value fills.
std::size_t FieldOf(const KeyField& field) {
  const auto at = std::find_if(kElementFields.begin(), kElementFields.end(),
                               [&](const ElementField& row) { return row.inSet.name == field.columns->name; });
  return static_cast<std::size_t>(at - kElementFields.begin());
}

}  // namespace

OmmStart StartFromOmm(const OmmRecord& record) {
  OmmStart start;
  // A name of several lines (a quoted CSV field, a JSON or XML string may hold line
  // ends) would be several lines of the file written, not its title: refused, named
  // on one line.
  if (const std::string* name = OmmValue(record, kObjectName); name != nullptr && HoldsLineEnd(*name)) {
    start.refusal = record.where + ": " + std::string(kObjectName) + " " + Quoted(OnOneLine(TrimmedView(*name))) +
                    " holds a line end: a title is one line";
    return start;
  }
  // Made only after the line-end check, because the label can contain the object's name and would
  // spread the message over several lines.
  const std::string label = OmmRecordLabel(record);
  auto refuse = [&](std::string_view key, std::string_view value, std::string_view why) {
    start.refusal = label + ": " + std::string(key) + " " + Quoted(value) + " " + std::string(why);
    return start;
  };
  // The fallback stands in only for a key that OmmValue does not find; a blank value it returns is
  // used as it is. The views point into the record's own strings.
  auto value = [&](std::string_view key, std::string_view missing = {}) -> std::optional<std::string_view> {
    const std::string* text = OmmValue(record, key);
    if (text != nullptr) return TrimmedView(*text);
    if (!missing.empty()) return missing;
    return std::nullopt;
  };
  // Every needed key is checked before any value is read. The table walk further down dereferences
  // value() without a test and relies on this loop.
  for (const KeyField& field : kKeyFields) {
    if (!value(field.key, field.missing)) {
      start.refusal = label + ": " + std::string(field.key) + " is missing";
      return start;
    }
  }
  // The theory, frame and time system are compared only when present; a record without them passes
  // these three checks.
  if (const auto theory = value(kTheory); theory && *theory != "SGP4" && *theory != "SGP4-XP") {
    return refuse(kTheory, *theory, "is not SGP4 or SGP4-XP");
  }
  if (const auto frame = value(kFrame); frame && *frame != "TEME") return refuse(kFrame, *frame, "is not TEME");
  if (const auto time = value(kTimeSystem); time && *time != "UTC") return refuse(kTimeSystem, *time, "is not UTC");
  const std::string_view classification = *value(kClassification, "U");
  if (classification.size() != 1 || std::string_view("UCS").find(classification[0]) == std::string_view::npos) {
    return refuse(kClassification, classification, "is not U, C or S");
  }
  const std::string_view ephemerisText = *value(kEphemerisType, "0");
  const std::optional<ExactDecimal> ephemeris = ReadExactDecimal(ephemerisText);
  if (!ephemeris) return refuse(kEphemerisType, ephemerisText, "is not a number");
  const std::string ephemerisDigits = RoundedDigits(*ephemeris, 0);
  // Rounding comes first, so "4.0" is accepted as 4, while "9.5" becomes 10, has two digits and is
  // refused.
  if (Negative(*ephemeris) || ephemerisDigits.size() != 1) {
    return refuse(kEphemerisType, ephemerisText, "is not a digit from 0 to 9");
  }

  // One character short of the full line, which leaves the last column to AppendChecksum. The
  // blanks also remain wherever a field turns out unusable.
  start.lines.line1 = std::string(kLineLength - 1, ' ');
  start.lines.line2 = std::string(kLineLength - 1, ' ');
  start.lines.line1[kLine1NumberColumn.column - 1] = kLine1NumberColumn.character;
  start.lines.line2[kLine2NumberColumn.column - 1] = kLine2NumberColumn.character;
  start.lines.line1[kClassificationColumn.column - 1] = classification[0];
  start.lines.line1[kEphemerisTypeColumn.column - 1] = ephemerisDigits[0];
  if (ephemerisDigits == "4") {
    start.warnings.push_back(label + ": " + std::string(kEphemerisType) +
                             " 4 (SGP4-XP) is written as 4: trackers that use SGP4 will predict this set wrongly");
  }

  for (const KeyField& field : kKeyFields) {
    const std::string_view text = *value(field.key, field.missing);
    Made made;
    if (field.form == Form::kDesignation) {
      const std::optional<std::string> designation = DesignationOfObjectId(text);
      if (!designation) return refuse(field.key, text, "is not an international designation (1998-067A)");
      made.columns = *designation + std::string(field.columns->width() - designation->size(), ' ');
    } else if (field.form == Form::kEpoch) {
      const std::optional<std::string> epoch = EpochColumnsOf(text);
      if (!epoch) return refuse(field.key, text, "is not a UTC date and time from 1957 to 2056 (2020-10-13T04:52:48.472320)");
      made.columns = *epoch;
    } else if (field.form == Form::kTitle) {
      start.lines.title = std::string(text);
    } else {
      const std::optional<ExactDecimal> number = ReadExactDecimal(text);
      if (!number) return refuse(field.key, text, "is not a number");
      made = MadeOf(field, text, *number);
    }
    const std::size_t index = FieldOf(field);
    if (made.tooSmall) {
      start.warnings.push_back(label + ": " + std::string(field.key) + " " + Quoted(text) +
                               " is too small for the exponents of its columns: written as 00000-0");
    }
    // The title is tested first because its Made stays empty: the last branch would replace
    // columns with nothing and shorten a line.
    if (field.form == Form::kTitle) {
      start.answers[index] = start.lines.title;
    } else if (!made.unusable.empty()) {
      start.unusable[index] = made.unusable;
      // The answer keeps the record's own text, so the value that did not fit can be seen and
      // changed at the prompt.
      start.answers[index] = std::string(text);
    } else {
      PutColumns(start.lines, *field.columns, made.columns);
      // The catalogue number stands in both lines, and the two must agree.
      if (field.columns == &kCatalogueNumberColumns) PutColumns(start.lines, kLine2CatalogueNumberColumns, made.columns);
      // Reading the answer back from the columns shows the value as rounded for the line, not the
      // longer text of the record.
      start.answers[index] = AnswerFromColumns(made.columns, field.columns->kind);
    }
    // This only shortens. A title longer than an answer is cut here, while lines.title keeps it
    // whole.
    start.answers[index].resize(std::min(start.answers[index].size(), kLongestAnswer));
  }
  // The check digits cover the columns before them, so any change to a line has to come before
  // this.
  AppendChecksum(start.lines.line1);
  AppendChecksum(start.lines.line2);
  return start;
}

// Gives an empty view for an index that no row of kKeyFields fills.
std::string_view OmmKeyOfField(std::size_t field) {
  for (const KeyField& keyField : kKeyFields) {
    if (FieldOf(keyField) == field) return keyField.key;
  }
  return {};
}

}  // namespace orbwrite
