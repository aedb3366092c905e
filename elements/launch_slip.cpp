#include "elements/launch_slip.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "base/plain_text.h"
#include "conversions/exact_decimal.h"

namespace orbwrite {

namespace {

// Whole numbers of any size as their decimal digits, "0" for zero, no leading zeros:
// the products of a 14-digit rate and a slip's digits overflow 64 bits, and no wider
// integer is on every platform.
using Digits = std::string;

Digits Normal(Digits digits) {
  const std::size_t first = digits.find_first_not_of('0');
  return first == Digits::npos ? Digits("0") : digits.substr(first);
}

bool Less(const Digits& a, const Digits& b) {
  return a.size() != b.size() ? a.size() < b.size() : a < b;
}

Digits Sum(const Digits& a, const Digits& b) {
  Digits sum;
  int carry = 0;
  for (std::size_t i = 0; i < std::max(a.size(), b.size()) || carry; ++i) {
    const int digit = carry + (i < a.size() ? a[a.size() - 1 - i] - '0' : 0) + (i < b.size() ? b[b.size() - 1 - i] - '0' : 0);
    sum += static_cast<char>('0' + digit % 10);
    carry = digit / 10;
  }
  std::reverse(sum.begin(), sum.end());
  return Normal(sum);
}

// a - b, for a not less than b.
Digits Difference(const Digits& a, const Digits& b) {
  Digits difference;
  int borrow = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    int digit = a[a.size() - 1 - i] - '0' - borrow - (i < b.size() ? b[b.size() - 1 - i] - '0' : 0);
    borrow = digit < 0 ? 1 : 0;
    difference += static_cast<char>('0' + digit + 10 * borrow);
  }
  std::reverse(difference.begin(), difference.end());
  return Normal(difference);
}

// a × factor, for a factor below 10^17 (each digit's product and carry stay in 64 bits).
Digits Product(const Digits& a, std::uint64_t factor) {
  Digits product;
  std::uint64_t carry = 0;
  for (std::size_t i = a.size(); i-- > 0;) {
    carry += static_cast<std::uint64_t>(a[i] - '0') * factor;
    product += static_cast<char>('0' + carry % 10);
    carry /= 10;
  }
  for (; carry > 0; carry /= 10) product += static_cast<char>('0' + carry % 10);
  std::reverse(product.begin(), product.end());
  return Normal(product);
}

struct Division {
  Digits quotient;
  std::uint64_t remainder = 0;
};

// a ÷ divisor rounded down, for a divisor below 10^17.
Division Divided(const Digits& a, std::uint64_t divisor) {
  Division division;
  for (const char digit : a) {
    division.remainder = division.remainder * 10 + static_cast<std::uint64_t>(digit - '0');
    division.quotient += static_cast<char>('0' + division.remainder / divisor);
    division.remainder %= divisor;
  }
  division.quotient = Normal(division.quotient);
  return division;
}

// a × 10^places.
Digits Shifted(const Digits& a, std::int64_t places) {
  return a == "0" ? a : a + Digits(static_cast<std::size_t>(places), '0');
}

// a ÷ 10^places rounded down.
Digits Cut(const Digits& a, std::int64_t places) {
  const std::size_t dropped = static_cast<std::size_t>(places);
  return a.size() <= dropped ? Digits("0") : a.substr(0, a.size() - dropped);
}

// A value's magnitude × 10^places, for places that leave it whole.
Digits Scaled(const ExactDecimal& value, std::int64_t places) {
  return value.digits.empty() ? Digits("0") : Shifted(value.digits, value.exponent + places);
}

// a + b, each a sign and a magnitude.
struct Signed {
  bool negative = false;
  Digits magnitude;
};

Signed SignedSum(const Signed& a, const Signed& b) {
  if (a.negative == b.negative) return {a.negative, Sum(a.magnitude, b.magnitude)};
  if (Less(a.magnitude, b.magnitude)) return {b.negative, Difference(b.magnitude, a.magnitude)};
  return {a.negative, Difference(a.magnitude, b.magnitude)};
}

// `value` in `width` characters at least, `fill` before its digits.
std::string Padded(std::uint64_t value, std::size_t width, char fill) {
  const std::string digits = std::to_string(value);
  return std::string(width - std::min(width, digits.size()), fill) + digits;
}

// The years the two-digit year names, and the year before them, where days are counted
// from (so that a day 0 of 1957 is still a day after the count's start).
constexpr int kFirstYear = 1957;
constexpr int kLastYear = 2056;
constexpr int kCountFrom = kFirstYear - 1;

int DaysInYear(int year) {
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return leap ? 366 : 365;
}

// The text as a number of the columns' kind: an optional sign (`signed`), digits, at
// most one point; blanks at the ends aside.
std::optional<ExactDecimal> ColumnsNumber(std::string_view columns, bool takesSign) {
  const std::string_view text = TrimmedView(columns);
  if (text.find_first_not_of(takesSign ? "0123456789.+-" : "0123456789.") != std::string_view::npos) {
    return std::nullopt;
  }
  return ReadExactDecimal(text);
}

// The epoch moved: `epoch` plus `minutes`, in 10^-8 of a day, as YYDDD.DDDDDDDD.
MovedColumns MovedEpoch(const ExactDecimal& epoch, const ExactDecimal& minutes) {
  MovedColumns moved;
  // Counted in units of 10^-places/1440 of a day, 10^-places of a minute: the epoch's
  // decimals, the slip's and the 8 written all whole.
  const std::int64_t places = std::max<std::int64_t>({8, -epoch.exponent, -minutes.exponent});
  const Digits scaled = Scaled(epoch, places);
  const Digits whole = Cut(scaled, places);
  const Digits fraction = Difference(scaled, Shifted(whole, places));
  if (whole.size() > 5) {
    moved.refusal = SlipRefusal::kUnreadableColumns;
    return moved;
  }
  const int yyddd = std::stoi(whole);
  const int year = yyddd / 1000 + (yyddd / 1000 < kFirstYear % 100 ? 2000 : 1900);
  std::int64_t days = yyddd % 1000 - 1;
  for (int before = kCountFrom; before < year; ++before) days += DaysInYear(before);
  const Digits start = Product(Sum(Shifted(std::to_string(days), places), fraction), 1440);
  const Signed sum = SignedSum({false, start}, {minutes.negative, Scaled(minutes, places)});
  if (sum.negative) {
    moved.refusal = SlipRefusal::kOutsideYears;
    return moved;
  }
  // Half a unit of the 8th decimal up, then rounded down to it.
  const Digits rounded = Cut(Divided(Sum(sum.magnitude, Shifted("720", places - 8)), 1440).quotient, places - 8);
  if (rounded.size() > 15) {   // 10^7 days and more: far past the last year
    moved.refusal = SlipRefusal::kOutsideYears;
    return moved;
  }
  const std::int64_t units = std::stoll(rounded);
  std::int64_t day = units / 100000000;
  int movedYear = kCountFrom;
  while (movedYear <= kLastYear && day >= DaysInYear(movedYear)) day -= DaysInYear(movedYear++);
  if (movedYear < kFirstYear || movedYear > kLastYear) {
    moved.refusal = SlipRefusal::kOutsideYears;
    return moved;
  }
  moved.epoch = Padded(static_cast<std::uint64_t>(movedYear % 100), 2, '0') +
                Padded(static_cast<std::uint64_t>(day + 1), 3, '0') + "." +
                Padded(static_cast<std::uint64_t>(units % 100000000), 8, '0');
  return moved;
}

// The node turned with the Earth over `minutes`: 360.98564736629 degrees a day.
std::string MovedNode(const ExactDecimal& node, const ExactDecimal& minutes) {
  // Counted in units of 10^-places/1440 of a degree: the rate's 11 decimals times the
  // slip's, the node's, and the 4 written all whole.
  const std::int64_t places = std::max<std::int64_t>({4, -node.exponent, 11 - minutes.exponent});
  constexpr std::uint64_t kRateDigits = 36098564736629;   // degrees a day × 10^11
  const Signed start{node.negative, Product(Scaled(node, places), 1440)};
  const Signed turn{minutes.negative, Product(Scaled(minutes, places - 11), kRateDigits)};
  Signed sum = SignedSum(start, turn);
  if (sum.negative) {
    // Whole turns added, more than the magnitude holds: the same angle, at or above 0.
    const Digits turns = Sum(Cut(Divided(sum.magnitude, 360 * 1440).quotient, places), "1");
    sum = {false, Difference(Shifted(Product(turns, 360 * 1440), places), sum.magnitude)};
  }
  // Half a unit of the 4th decimal up, rounded down to it, and whole turns taken away.
  const Digits rounded = Cut(Divided(Sum(sum.magnitude, Shifted("720", places - 4)), 1440).quotient, places - 4);
  const std::uint64_t tenThousandths = Divided(rounded, 3600000).remainder;
  return Padded(tenThousandths / 10000, 3, ' ') + "." + Padded(tenThousandths % 10000, 4, '0');
}

}  // namespace

bool IsSlipMinutes(std::string_view text) {
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) text.remove_prefix(1);
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  const auto digitsOnly = [](std::string_view part) { return part.empty() || AllDigits(part); };
  return digitsOnly(whole) && digitsOnly(fraction) && whole.size() + fraction.size() > 0;
}

MovedColumns SlipLaunch(std::string_view epochColumns, std::string_view nodeColumns, std::string_view minutes) {
  MovedColumns moved;
  const std::optional<ExactDecimal> slip = IsSlipMinutes(minutes) ? ReadExactDecimal(minutes) : std::nullopt;
  if (!slip) {
    moved.refusal = SlipRefusal::kNotMinutes;
    return moved;
  }
  const std::optional<ExactDecimal> epoch = ColumnsNumber(epochColumns, false);
  const std::optional<ExactDecimal> node = ColumnsNumber(nodeColumns, true);
  if (!epoch || !node) {
    moved.refusal = SlipRefusal::kUnreadableColumns;
    return moved;
  }
  if (IsZero(*slip)) return {std::string(epochColumns), std::string(nodeColumns)};
  // A million million minutes and more move any epoch past the years (and would only
  // make the digits long).
  if (static_cast<std::int64_t>(slip->digits.size()) + slip->exponent > 12) {
    moved.refusal = SlipRefusal::kOutsideYears;
    return moved;
  }
  moved = MovedEpoch(*epoch, *slip);
  if (moved.refusal == SlipRefusal::kNone) moved.node = MovedNode(*node, *slip);
  return moved;
}

}  // namespace orbwrite
