/*
 * Cuts a text into pieces, each one character or one stray or control byte, and derives lengths,
 * columns and the printable form from them. A DisplayRule is built first, from a fixed table, a
 * code page's callbacks or the locale's variables. PieceAt then picks the UTF-8 or the byte table
 * reading by the rule's form, and the functions that walk a text step from one piece's start to
 * the next by its length. Nothing is kept between calls, so the same rule must be passed for
 * results that are to agree.
 */
#include "console/display_rule.h"

namespace orbwrite {

namespace {

using Byte = DisplayRule::Byte;

// Plain char may be signed: without the cast 0xE9 could turn negative, fail the range tests and
// index the table out of bounds. The caller checks that `at` is inside the text.
unsigned char At(std::string_view text, std::size_t at) { return static_cast<unsigned char>(text[at]); }

bool IsControlCharacter(char32_t character) {
  return character < 0x20 || (character >= 0x7F && character <= 0x9F);
}

// What a UTF-8 lead byte begins: the sequence's length and the range its second byte
// must be in (which keeps out overlong forms, surrogates and values past U+10FFFF);
// length 0 for a byte that begins no sequence of several.
struct Utf8Lead {
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;
};

// 0xED must be tested before the range 0xE1-0xEF that contains it, or surrogates would pass.
// 0x80-0xC1 and 0xF5-0xFF fall through to length 0.
Utf8Lead LeadOf(unsigned char byte) {
  if (byte >= 0xC2 && byte <= 0xDF) return {2};
  if (byte == 0xE0) return {3, 0xA0, 0xBF};
  if (byte == 0xED) return {3, 0x80, 0x9F};
  if (byte >= 0xE1 && byte <= 0xEF) return {3};
  if (byte == 0xF0) return {4, 0x90, 0xBF};
  if (byte >= 0xF1 && byte <= 0xF3) return {4};
  if (byte == 0xF4) return {4, 0x80, 0x8F};
  return {};
}

// Whether the byte may stand at place `index` (1 for the second byte) of the sequence.
bool Continues(const Utf8Lead& lead, std::size_t index, unsigned char byte) {
  return index == 1 ? byte >= lead.low && byte <= lead.high : byte >= 0x80 && byte <= 0xBF;
}

// One character or one byte of the text: its length, whether it is shown as it is, and
// the columns it takes.
struct Piece {
  // The length is at least 1 in every piece, which is what makes the loops over a text end.
  std::size_t length = 1;
  bool shown = false;
  std::size_t columns = 1;
};

// The East Asian wide and full-width characters that terminals give two columns.
bool IsWide(char32_t character) {
  struct Range {
    char32_t first, last;
  };
  static constexpr Range kWide[] = {
      {0x1100, 0x115F},   {0x2E80, 0x303E},   {0x3041, 0x33FF},   {0x3400, 0x4DBF},
      {0x4E00, 0x9FFF},   {0xA000, 0xA4CF},   {0xA960, 0xA97F},   {0xAC00, 0xD7A3},
      {0xF900, 0xFAFF},   {0xFE10, 0xFE19},   {0xFE30, 0xFE6F},   {0xFF00, 0xFF60},
      {0xFFE0, 0xFFE6},   {0x16FE0, 0x16FE4}, {0x17000, 0x18CFF}, {0x1B000, 0x1B2FF},
      {0x20000, 0x2FFFD}, {0x30000, 0x3FFFD},
  };
  for (const Range& range : kWide) {
    if (character >= range.first && character <= range.last) return true;
  }
  return false;
}

// The character of a well-formed UTF-8 sequence of `length` bytes.
char32_t Utf8Character(std::string_view text, std::size_t at, std::size_t length) {
  // The shift leaves the lead byte's payload bits: 0x1F, 0x0F or 0x07 for 2, 3 or 4 bytes. E2 82
  // AC gives 0x2, then 0x82, then 0x20AC.
  char32_t character = At(text, at) & (0x7Fu >> length);
  for (std::size_t i = 1; i < length; ++i) character = (character << 6) | (At(text, at + i) & 0x3Fu);
  return character;
}

// A broken sequence gives up only its first byte, so the next one is judged afresh: C3 28 becomes
// "?" and "(".
Piece Utf8PieceAt(std::string_view text, std::size_t at) {
  const unsigned char first = At(text, at);
  if (first < 0x80) return {1, !IsControlCharacter(first)};
  const Utf8Lead lead = LeadOf(first);
  // The length is checked before the loop below reads the following bytes, which keeps those reads
  // inside the text.
  if (lead.length == 0 || at + lead.length > text.size()) return {1, false};
  for (std::size_t i = 1; i < lead.length; ++i) {
    if (!Continues(lead, i, At(text, at + i))) return {1, false};
  }
  // Of the sequences of two bytes, C2 80 to C2 9F are the 8-bit controls.
  const bool control = first == 0xC2 && At(text, at + 1) <= 0x9F;
  return {lead.length, !control, IsWide(Utf8Character(text, at, lead.length)) ? 2u : 1u};
}

bool IsTrailByte(unsigned char byte) { return byte >= 0x40 && byte <= 0xFE && byte != 0x7F; }

// The second byte is judged by its range alone, not by its table entry, so 82 82 is one character
// though both are lead bytes. After a lead byte without a fitting second, the next byte is read as
// a piece of its own.
Piece BytePieceAt(const DisplayRule& rule, std::string_view text, std::size_t at) {
  switch (rule.bytes[At(text, at)]) {
    case Byte::kShown: return {1, true};
    case Byte::kControl: return {1, false};
    case Byte::kLead:
      if (at + 1 < text.size() && IsTrailByte(At(text, at + 1))) return {2, true, 2};
      return {1, false};
  }
  return {1, false};
}

Piece PieceAt(const DisplayRule& rule, std::string_view text, std::size_t at) {
  return rule.form == DisplayRule::Form::kUtf8 ? Utf8PieceAt(text, at) : BytePieceAt(rule, text, at);
}

}  // namespace

DisplayRule EightBitDisplay() {
  DisplayRule rule;
  for (std::size_t byte = 0; byte < rule.bytes.size(); ++byte) {
    rule.bytes[byte] = IsControlCharacter(static_cast<char32_t>(byte)) ? Byte::kControl : Byte::kShown;
  }
  return rule;
}

DisplayRule Utf8Display() {
  // The UTF-8 reading never looks at the byte table; only the form decides here.
  DisplayRule rule = EightBitDisplay();
  rule.form = DisplayRule::Form::kUtf8;
  return rule;
}

DisplayRule CodePageDisplay(const std::function<std::optional<char32_t>(unsigned char)>& characterOf,
                            const std::function<bool(unsigned char)>& beginsTwoByteCharacter) {
  DisplayRule rule;
  for (std::size_t index = 0; index < rule.bytes.size(); ++index) {
    const auto byte = static_cast<unsigned char>(index);
    // Asked first, so `characterOf` is never called for a lead byte.
    if (beginsTwoByteCharacter(byte)) {
      rule.bytes[index] = Byte::kLead;
      continue;
    }
    const std::optional<char32_t> character = characterOf(byte);
    rule.bytes[index] = !character || IsControlCharacter(*character) ? Byte::kControl : Byte::kShown;
  }
  return rule;
}

DisplayRule LocaleDisplay(const char* lcAll, const char* lcCtype, const char* lang) {
  const char* name = nullptr;
  for (const char* variable : {lcAll, lcCtype, lang}) {
    if (variable != nullptr && *variable != '\0') {
      name = variable;
      break;
    }
  }
  if (name == nullptr) return EightBitDisplay();
  const std::string_view locale(name);
  const std::size_t dot = locale.find('.');
  if (dot == std::string_view::npos) return EightBitDisplay();
  // Without an "@", find gives npos and the count stays larger than the rest, so substr stops at
  // the end. In "sr_RS.utf8@latin" the dot is at 5 and the "@" at 10, which leaves 4 characters.
  const std::string_view set = locale.substr(dot + 1, locale.find('@', dot) - dot - 1);
  // The C library compares character set names by their letters and digits, in
  // either case: "UTF-8", "utf8" and "Utf-8" are one.
  std::string letters;
  for (const char c : set) {
    if (c >= 'A' && c <= 'Z') letters.push_back(static_cast<char>(c - 'A' + 'a'));
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) letters.push_back(c);
  }
  return letters == "utf8" ? Utf8Display() : EightBitDisplay();
}

std::size_t CharacterLength(const DisplayRule& rule, std::string_view text, std::size_t at) {
  if (at >= text.size()) return 0;
  return PieceAt(rule, text, at).length;
}

// Walks from the start of the text because a byte's role can depend on those before it: in a
// two-byte code page 0x82 may be a first or a second byte. The cost grows with `at`.
std::size_t CharacterStart(const DisplayRule& rule, std::string_view text, std::size_t at) {
  if (at >= text.size()) return at;
  std::size_t start = 0;
  for (std::size_t next; (next = start + PieceAt(rule, text, start).length) <= at;) start = next;
  return start;
}

std::size_t UnfinishedCharacter(const DisplayRule& rule, std::string_view text) {
  if (text.empty()) return 0;
  if (rule.form == DisplayRule::Form::kBytes) {
    const std::size_t last = text.size() - 1;
    // A lead value at the end counts only if a piece begins there; in 82 82 the last byte is
    // already the second of a pair.
    return rule.bytes[At(text, last)] == Byte::kLead && CharacterStart(rule, text, last) == last ? 1 : 0;
  }
  // A sequence has at most four bytes, so at most three can be waiting for the rest. For "a" E2
  // 82, one byte back is no lead; two back, E2 needs three and 82 fits, so the result is 2.
  for (std::size_t taken = 1; taken <= 3 && taken <= text.size(); ++taken) {
    const std::size_t start = text.size() - taken;
    const Utf8Lead lead = LeadOf(At(text, start));
    // Skips bytes that begin no sequence, and leads whose sequence would already be full.
    if (lead.length <= taken) continue;
    bool continues = true;
    for (std::size_t i = 1; i < taken; ++i) continues = continues && Continues(lead, i, At(text, start + i));
    if (continues) return taken;
  }
  return 0;
}

std::size_t CharacterColumns(const DisplayRule& rule, std::string_view text, std::size_t at) {
  if (at >= text.size()) return 0;
  return PieceAt(rule, text, at).columns;
}

std::size_t ShownColumns(const DisplayRule& rule, std::string_view text) {
  std::size_t columns = 0;
  for (std::size_t at = 0; at < text.size();) {
    const Piece piece = PieceAt(rule, text, at);
    columns += piece.columns;
    at += piece.length;
  }
  return columns;
}

// Each unshown piece becomes a single "?", even the two-byte control C2 9B, so the result is never
// longer than the text and, without kept line feeds, fills as many columns as ShownColumns counts.
std::string ShownText(const DisplayRule& rule, std::string_view text, bool keepLineFeeds) {
  std::string shown;
  shown.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const Piece piece = PieceAt(rule, text, at);
    if (piece.shown || (keepLineFeeds && text[at] == '\n')) {
      shown.append(text.substr(at, piece.length));
    } else {
      shown.push_back('?');
    }
    at += piece.length;
  }
  return shown;
}

}  // namespace orbwrite
