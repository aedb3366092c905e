#include "dialogue/text_field.h"

#include <string>
#include <string_view>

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

// The length in bytes of the UTF-8 character at the start of `text`, or 0 when no
// well-formed character is there (a stray continuation byte, a cut-off sequence, an
// overlong form, a surrogate or a code point past U+10FFFF).
std::size_t Utf8CharacterLength(std::string_view text) {
  const auto byte = [&](std::size_t index) { return static_cast<unsigned char>(text[index]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  std::size_t length;
  unsigned char lowest = 0x80, highest = 0xBF;  // the second byte's range
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) lowest = 0xA0;   // no overlong form
    if (lead == 0xED) highest = 0x9F;  // no surrogate
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) lowest = 0x90;
    if (lead == 0xF4) highest = 0x8F;  // nothing past U+10FFFF
  } else {
    return 0;
  }
  if (text.size() < length || byte(1) < lowest || byte(1) > highest) return 0;
  for (std::size_t index = 2; index < length; ++index) {
    if (byte(index) < 0x80 || byte(index) > 0xBF) return 0;
  }
  return length;
}

// The bytes of the whole characters of a valid UTF-8 `text` that fit in `width`, or
// npos when `text` is not valid UTF-8 or has no character of more than one byte.
std::size_t Utf8CutAt(std::string_view text, std::size_t width) {
  std::size_t position = 0, cut = 0;
  bool multiByte = false;
  while (position < text.size()) {
    const std::size_t length = Utf8CharacterLength(text.substr(position));
    if (length == 0) return std::string_view::npos;
    multiByte = multiByte || length > 1;
    position += length;
    if (position <= width) cut = position;
  }
  return multiByte ? cut : std::string_view::npos;
}

}  // namespace

char UpperCase(char byte) {
  const unsigned char code = static_cast<unsigned char>(byte);
  if (code >= 'a' && code <= 'z') return static_cast<char>(code - 'a' + 'A');
  for (const LetterPair& pair : kAccentedPairs) {
    if (pair.lower == code) return static_cast<char>(pair.upper);
  }
  return byte;
}

std::string TextKeptInField(std::string_view answer, std::size_t width) {
  const std::size_t utf8Cut = Utf8CutAt(answer, width);
  const bool utf8 = utf8Cut != std::string_view::npos;
  std::string kept(answer.substr(0, utf8 ? utf8Cut : width));
  // A UTF-8 lead byte is no letter of code page 850: only ASCII is upper-cased there.
  if (!kept.empty() && (!utf8 || static_cast<unsigned char>(kept[0]) < 0x80)) {
    kept[0] = UpperCase(kept[0]);
  }
  return kept;
}

}  // namespace orbwrite
