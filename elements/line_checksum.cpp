#include "elements/line_checksum.h"

#include "base/plain_text.h"

namespace orbwrite {

void AppendChecksum(std::string& line) {
  unsigned sum = 0;
  for (const char c : line) {
    if (IsDigit(c)) {
      sum += static_cast<unsigned>(c - '0');
    } else if (c == '-') {
      sum += 1;
    }
  }
  line += static_cast<char>('0' + sum % 10);
}

}  // namespace orbwrite
