#include "elements/plainly_sound_line.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

#include "base/plain_text.h"
#include "elements/alpha5.h"
#include "elements/line_columns.h"

namespace orbwrite {

namespace {

// The usual form of each line, a letter a column:
//   '1' '2' ' ' '.'  that byte;              'D'  a digit;    'K'  the check digit
//   'C'  a digit or an Alpha-5 letter (the catalogue number's first column)
//   'L'  a blank or a digit, the blanks before the digits (where a number's leading
//        zeros are written as blanks)
//   'S'  a blank, '+' or '-';                'x'  any byte but a control character
constexpr std::string_view kUsualLine1 = "1 CDDDDx xxxxxxxx DDDDD.DDDDDDDD S.DDDDDDDD SDDDDDSD SDDDDDSD x LLLDK";
constexpr std::string_view kUsualLine2 = "2 CDDDD LLD.DDDD LLD.DDDD DDDDDDD LLD.DDDD LLD.DDDD LD.DDDDDDDDLLLLDK";

constexpr std::string_view UsualForm(int line) { return line == 1 ? kUsualLine1 : kUsualLine2; }

// A number's usual form: blanks-or-digits before its digits, or a sign, then its point
// and its fraction digits. Each such form reads as a number, as ColumnsReadable takes
// it, whatever digits, blanks and sign stand in it.
constexpr bool IsUsualNumber(std::string_view form) {
  std::size_t at = 0;
  if (form.starts_with('S')) {
    at = 1;
  } else {
    while (at < form.size() && form[at] == 'L') ++at;
    const std::size_t leads = at;
    while (at < form.size() && form[at] == 'D') ++at;
    if (leads > 0 && at == leads) return false;
  }
  if (at + 1 >= form.size() || form[at] != '.') return false;
  for (++at; at < form.size(); ++at) {
    if (form[at] != 'D') return false;
  }
  return true;
}

// Whether a field's usual form reads as its kind does (field_in_set.h).
constexpr bool ReadsAsItsKind(std::string_view form, ColumnsKind kind) {
  auto all = [form](std::size_t from, std::size_t to, char c) {
    for (std::size_t i = from; i < to; ++i) {
      if (form[i] != c) return false;
    }
    return true;
  };
  const std::size_t width = form.size();
  switch (kind) {
    case ColumnsKind::kTitle:
      return false;
    case ColumnsKind::kText:
      return all(0, width, 'x');
    case ColumnsKind::kCatalogueNumber:
      return form[0] == 'C' && all(1, width, 'D');
    case ColumnsKind::kNumber:
      return IsUsualNumber(form);
    case ColumnsKind::kCount:
      return all(0, width - 1, 'L') && form[width - 1] == 'D';
    case ColumnsKind::kEccentricity:
      return all(0, width, 'D');
    case ColumnsKind::kDragTerm:
      return width >= 4 && form[0] == 'S' && all(1, width - 2, 'D') && form[width - 2] == 'S' &&
             form[width - 1] == 'D';
  }
  return false;
}

// The forms agree with the table of columns: the line number, the blank columns and
// the check digit where it puts them, each field's form one its kind reads, the
// columns no field of the check holds (classification, ephemeris type) free, and a
// blank-or-digit column only before a digit.
constexpr bool FormsFitTheColumns() {
  for (int line : {1, 2}) {
    const std::string_view form = UsualForm(line);
    if (form.size() != kLineLength) return false;
    if (form[kLineNumberColumn - 1] != (line == 1 ? kLine1NumberColumn : kLine2NumberColumn).character) return false;
    for (std::size_t blank : BlankColumns(line)) {
      if (form[blank - 1] != ' ') return false;
    }
    for (std::size_t column = 1; column <= kLineLength; ++column) {
      if ((form[column - 1] == 'K') != (column == kCheckDigitColumn)) return false;
      if (form[column - 1] == 'L' && (column == kLineLength || (form[column] != 'L' && form[column] != 'D'))) {
        return false;
      }
    }
    auto fits = [form](const LineColumns& field) {
      return ReadsAsItsKind(form.substr(field.first - 1, field.width()), field.kind);
    };
    for (const LineColumns& field : kFieldColumns) {
      if (field.line == line && !fits(field)) return false;
    }
    if (line == 2 && !fits(kLine2CatalogueNumberColumns)) return false;
    for (const FixedColumn& fixed : kFixedColumns) {
      if (fixed.line == line && fixed.column != kLineNumberColumn && form[fixed.column - 1] != 'x') return false;
    }
  }
  // A digit stands in a blank column of the other line, so that a line taken has the
  // shape of its own line alone (the fault finder reads it so).
  for (int line : {1, 2}) {
    bool digitInOthersBlank = false;
    for (std::size_t blank : BlankColumns(3 - line)) digitInOthersBlank |= UsualForm(line)[blank - 1] == 'D';
    if (!digitInOthersBlank) return false;
  }
  return kUsualLine2[kMeanMotionPointColumn - 1] == '.';
}
static_assert(FormsFitTheColumns());

// The sum of the bytes of a word of small numbers (81 at most in each).
constexpr std::uint64_t SumOfBytes(std::uint64_t word) {
  constexpr std::uint64_t kEvenBytes = 0x00FF00FF00FF00FF;
  const std::uint64_t pairs = (word & kEvenBytes) + ((word >> 8) & kEvenBytes);
  return (pairs * 0x0001000100010001) >> 48;
}

// The line is judged sixteen columns at a time, as blocks of 16 bytes (vectors of
// GCC and Clang, worked out byte by byte in one instruction where the machine can). The
// blocks begin at the second column, so that the column before each of their bytes
// lies in the line: blocks of columns 2-17, 18-33, 34-49, 50-65 and, overlapping the
// one before, 54-69, of which the last only judges columns 66-68. Column 1 and the
// catalogue number's first column are judged alone; the check digit is the sum of
// the others.
constexpr std::size_t kBlockBytes = 16;
constexpr std::array<std::size_t, 5> kBlockStarts = {1, 17, 33, 49, kCheckDigitColumn - kBlockBytes};
constexpr std::size_t kBlocks = kBlockStarts.size();
static_assert(kBlockStarts[kBlocks - 2] + kBlockBytes - 1 < kCheckDigitColumn - 1 &&
              kBlockStarts.back() + kBlockBytes == kCheckDigitColumn);
using Block = unsigned char __attribute__((vector_size(kBlockBytes)));

// What each block of a form asks, as masks of all bits of a byte: the columns the
// block judges, and among them those where each kind of byte may stand ('x' any byte
// but a control character), and the 'L' columns after an 'L'. Built at compile time.
struct BlockForm {
  using Masks = std::array<std::array<unsigned char, kBlockBytes>, kBlocks>;
  Masks judged{}, digits{}, blanks{}, signs{}, points{}, anyByte{}, leadsAfterLeads{};
  std::size_t catalogueFirst = 0;   // its index
};

constexpr BlockForm BlockFormOf(std::string_view form) {
  BlockForm blocks;
  for (std::size_t block = 0; block < kBlocks; ++block) {
    const std::size_t from = block == 0 ? 0 : kBlockStarts[block - 1] + kBlockBytes;
    for (std::size_t i = std::max(from, kBlockStarts[block]); i + 1 < kCheckDigitColumn; ++i) {
      if (i >= kBlockStarts[block] + kBlockBytes) break;
      const std::size_t byte = i - kBlockStarts[block];
      const char c = form[i];
      if (c == 'C') {
        blocks.catalogueFirst = i;
        continue;
      }
      blocks.judged[block][byte] = 0xFF;
      if (c == 'D' || c == 'L') blocks.digits[block][byte] = 0xFF;
      if (c == ' ' || c == 'L' || c == 'S') blocks.blanks[block][byte] = 0xFF;
      if (c == 'S') blocks.signs[block][byte] = 0xFF;
      if (c == '.') blocks.points[block][byte] = 0xFF;
      if (c == 'x') blocks.anyByte[block][byte] = 0xFF;
      if (c == 'L' && form[i - 1] == 'L') blocks.leadsAfterLeads[block][byte] = 0xFF;
    }
  }
  return blocks;
}

constexpr BlockForm kBlockForm1 = BlockFormOf(kUsualLine1);
constexpr BlockForm kBlockForm2 = BlockFormOf(kUsualLine2);

void Load(Block& block, const void* bytes) { std::memcpy(&block, bytes, kBlockBytes); }

bool FitsForm(const char* line, const BlockForm& form, char lineNumberCharacter) {
  // Any byte off its form shows in `wrong`; what each byte adds to the check digit (a
  // digit its value, a minus sign 1) adds up in `sums`, a byte of it for each of the
  // sixteen columns (five blocks of 9 at most).
  Block wrong{}, sums{};
  for (std::size_t block = 0; block < kBlocks; ++block) {
    Block bytes, before, judged, digitsAllowed, blanksAllowed, signsAllowed, pointsAllowed, anyByte, leadsAfterLeads;
    Load(bytes, line + kBlockStarts[block]);
    Load(before, line + kBlockStarts[block] - 1);
    Load(judged, &form.judged[block]);
    Load(digitsAllowed, &form.digits[block]);
    Load(blanksAllowed, &form.blanks[block]);
    Load(signsAllowed, &form.signs[block]);
    Load(pointsAllowed, &form.points[block]);
    Load(anyByte, &form.anyByte[block]);
    Load(leadsAfterLeads, &form.leadsAfterLeads[block]);
    const Block digits = (Block)((Block)(bytes - '0') < 10), blanks = (Block)(bytes == ' ');
    const Block minuses = (Block)(bytes == '-'), signs = minuses | (Block)(bytes == '+');
    const Block fits = (digits & digitsAllowed) | (blanks & blanksAllowed) | (signs & signsAllowed) |
                       ((Block)(bytes == '.') & pointsAllowed) | (anyByte & ~(Block)(bytes < ' '));
    wrong |= judged & ~fits;
    // A blank behind a digit: "1 2" is no number.
    wrong |= leadsAfterLeads & blanks & (Block)((Block)(before - '0') < 10);
    sums += judged & ((digits & (Block)(bytes - '0')) | (minuses & 1));
  }
  std::array<std::uint64_t, 2> wrongHalves{}, sumHalves{};
  std::memcpy(wrongHalves.data(), &wrong, kBlockBytes);
  std::memcpy(sumHalves.data(), &sums, kBlockBytes);
  const char first = line[form.catalogueFirst], checkDigit = line[kCheckDigitColumn - 1];
  const bool firstIsDigit = IsDigit(first);
  const std::uint64_t sum = SumOfBytes(sumHalves[0]) + SumOfBytes(sumHalves[1]) +
                            static_cast<unsigned>(lineNumberCharacter - '0') +
                            (firstIsDigit ? static_cast<unsigned>(first - '0') : 0);
  return line[0] == lineNumberCharacter && (wrongHalves[0] | wrongHalves[1]) == 0 &&
         (firstIsDigit || Alpha5Value(first) >= 0) && IsDigit(checkDigit) &&
         static_cast<unsigned>(checkDigit - '0') == sum % 10;
}

}  // namespace

bool IsPlainlySoundLine(std::string_view text, int lineNumber) {
  if (text.size() != kLineLength || (lineNumber != 1 && lineNumber != 2)) return false;
  return FitsForm(text.data(), lineNumber == 1 ? kBlockForm1 : kBlockForm2,
                  (lineNumber == 1 ? kLine1NumberColumn : kLine2NumberColumn).character);
}

}  // namespace orbwrite
