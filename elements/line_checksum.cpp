#include "elements/line_checksum.h"

#include "base/plain_text.h"

namespace orbwrite {

char ChecksumDigit(std::string_view line) {
  // Without a branch per character: every line of a file of many sets is checked.
  unsigned sum = 0;
  for (const char c : line) {
    const unsigned digit = static_cast<unsigned>(static_cast<unsigned char>(c)) - '0';
    sum += digit <= 9 ? digit : static_cast<unsigned>(c == '-');
  }
  return static_cast<char>('0' + sum % 10);
}

void AppendChecksum(std::string& line) { line += ChecksumDigit(line); }

}  // namespace orbwrite
