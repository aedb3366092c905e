#include "dialogue/text_field.h"

namespace orbwrite {

namespace {

struct LetterPair {
  unsigned char lower;
  unsigned char upper;
};

// Code page 850: small accented letters and their capitals. 152 (y diaeresis), 166
// and 167 (the ordinal indicators) have no accented capital and map to plain letters.
constexpr LetterPair kAccentedPairs[] = {
    {129, 154}, {130, 144}, {131, 182}, {132, 142}, {133, 183}, {134, 143}, {135, 128},
    {136, 210}, {137, 211}, {138, 212}, {139, 216}, {140, 215}, {141, 222}, {145, 146},
    {147, 226}, {148, 153}, {149, 227}, {150, 234}, {151, 235}, {152, 89},  {155, 157},
    {160, 181}, {161, 214}, {162, 224}, {163, 233}, {164, 165}, {166, 65},  {167, 79},
    {198, 199}, {228, 229}, {231, 232}, {236, 237},
};
static_assert(std::size(kAccentedPairs) == 32);

}  // namespace

char UpperCase(char byte) {
  const unsigned char code = static_cast<unsigned char>(byte);
  if (code >= 'a' && code <= 'z') return static_cast<char>(code - 'a' + 'A');
  for (const LetterPair& pair : kAccentedPairs) {
    if (pair.lower == code) return static_cast<char>(pair.upper);
  }
  return byte;
}

}  // namespace orbwrite
