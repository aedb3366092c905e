#include "conversions/decimal_scan.h"

#include <algorithm>

#include "base/plain_text.h"

namespace orbwrite {

namespace {

constexpr int kAccumulatorDigits = 19;
constexpr std::int32_t kLargestTypedExponent = 32767;
constexpr int kNoCharacter = -1;

// Reads the text left to right, skipping blanks, tabs and line ends before every
// character it looks at.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  // The next character not skipped (as 0 … 255), or kNoCharacter at the end.
  int Peek() {
    while (position_ < text_.size() && IsSkipped(text_[position_])) ++position_;
    return position_ < text_.size() ? static_cast<unsigned char>(text_[position_]) : kNoCharacter;
  }
  void Take() { ++position_; }
  std::size_t Position() const { return position_; }

 private:
  // Space, tab, line feed and carriage return.
  static bool IsSkipped(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

  std::string_view text_;
  std::size_t position_ = 0;
};

// The exponent after "E" or "D": an optional sign and digits, the magnitude held at
// 32767. No digits give 0.
std::int32_t ReadExponent(Reader& reader) {
  bool negative = false;
  int c = reader.Peek();
  if (c == '+' || c == '-') {
    negative = c == '-';
    reader.Take();
  }
  std::int32_t magnitude = 0;
  for (c = reader.Peek(); IsDigit(c); c = reader.Peek()) {
    magnitude = std::min(magnitude * 10 + (c - '0'), kLargestTypedExponent);
    reader.Take();
  }
  return negative ? -magnitude : magnitude;
}

}  // namespace

DecimalScan ScanDecimal(std::string_view text) {
  DecimalScan scan;
  Reader reader(text);

  int c = reader.Peek();
  if (c == '+' || c == '-') {
    scan.negative = c == '-';
    reader.Take();
  }

  // Mantissa. i counts the significant digits before the point (dropped ones too),
  // z the zeros between the point and the first significant digit.
  bool anyDigit = false;
  int significantDigits = 0;
  int significantBeforePoint = 0;
  int zerosAfterPoint = 0;
  for (;;) {
    c = reader.Peek();
    if (IsDigit(c)) {
      anyDigit = true;
      if (scan.pointWritten) ++scan.digitsAfterPoint;
      if (significantDigits == 0 && c == '0') {
        if (scan.pointWritten) ++zerosAfterPoint;
      } else {
        if (significantDigits < kAccumulatorDigits) {
          scan.significand = scan.significand * 10 + static_cast<std::uint64_t>(c - '0');
        }
        ++significantDigits;
        if (!scan.pointWritten) ++significantBeforePoint;
      }
      reader.Take();
    } else if (c == '.' && !scan.pointWritten) {
      scan.pointWritten = true;
      reader.Take();
    } else {
      // A second point ends the mantissa; with no digit before it, it is taken in.
      if (c == '.' && !anyDigit) reader.Take();
      break;
    }
  }
  for (int i = significantDigits; i < kAccumulatorDigits; ++i) scan.significand *= 10;

  std::int32_t typedExponent = 0;
  c = reader.Peek();
  if (c == 'E' || c == 'e' || c == 'D' || c == 'd') {
    scan.exponentWritten = true;
    reader.Take();
    typedExponent = ReadExponent(reader);
  }

  scan.exponent = typedExponent + significantBeforePoint - zerosAfterPoint - kAccumulatorDigits;
  reader.Peek();
  scan.markPosition = reader.Position();
  return scan;
}

}  // namespace orbwrite
