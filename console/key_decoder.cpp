#include "console/key_decoder.h"

#include <string>
#include <string_view>

#include "base/plain_text.h"

namespace orbwrite {

namespace {

constexpr int kEscape = 27;
// The most bytes after ESC "[" or ESC "O" that are read as one sequence.
constexpr int kLongestSequence = 64;

Key Of(KeyKind kind) { return Key{kind, 0}; }

constexpr std::string_view kPasteEnd = "\x1b[201~";

Key ControlKey(int byte) {
  switch (byte) {
    case 1: return Of(KeyKind::Home);
    case 2: return Of(KeyKind::Left);
    case 3: return Of(KeyKind::Break);
    case 4: return Of(KeyKind::Delete);
    case 5: return Of(KeyKind::End);
    case 6: return Of(KeyKind::Right);
    case 8: return Of(KeyKind::Backspace);
    case 9: return Of(KeyKind::Tab);
    case 10: return Of(KeyKind::Enter);
    case 11: return Of(KeyKind::EraseAfter);
    case 13: return Of(KeyKind::Enter);
    case 21: return Of(KeyKind::EraseBefore);
    case 127: return Of(KeyKind::Backspace);
    default: return Of(KeyKind::Ignored);
  }
}

// The key of a sequence's final byte; `number` is its first parameter (0 if none).
Key SequenceKey(int finalByte, int number) {
  switch (finalByte) {
    case 'A': return Of(KeyKind::Up);
    case 'B': return Of(KeyKind::Down);
    case 'C': return Of(KeyKind::Right);
    case 'D': return Of(KeyKind::Left);
    case 'H': return Of(KeyKind::Home);
    case 'F': return Of(KeyKind::End);
    case '~':
      switch (number) {
        case 1: case 7: return Of(KeyKind::Home);
        case 4: case 8: return Of(KeyKind::End);
        case 2: return Of(KeyKind::Insert);
        case 3: return Of(KeyKind::Delete);
        default: return Of(KeyKind::Ignored);
      }
    default: return Of(KeyKind::Ignored);
  }
}

// The bytes of a paste up to its closing ESC [ 201 ~, which may come in any number of
// reads. Resizes and continues that come meanwhile are not keys of the paste: the
// editor follows the window at the next key. Only the end of the input ends a paste
// that has not closed.
Key ReadPaste(Platform& platform) {
  Key paste = Of(KeyKind::Paste);
  std::string& text = paste.text;
  // The last bytes read, to find the closing sequence in a paste longer than is kept.
  std::string tail;
  for (;;) {
    const int byte = platform.ReadByte();
    if (byte == Platform::kEndOfInput) return Of(KeyKind::EndOfInput);
    if (byte < 0) continue;
    tail.push_back(static_cast<char>(byte));
    if (tail.size() > kPasteEnd.size()) tail.erase(0, 1);
    if (tail == kPasteEnd) break;
    if (text.size() < kLongestPaste + kPasteEnd.size()) text.push_back(static_cast<char>(byte));
  }
  // The closing sequence's first bytes were taken as the paste's.
  text.resize(text.size() >= kPasteEnd.size() - 1 ? text.size() - (kPasteEnd.size() - 1) : 0);
  if (text.size() > kLongestPaste + 1) text.resize(kLongestPaste + 1);
  return paste;
}

// After ESC "[" or ESC "O": parameter bytes (0x30-0x3F), intermediate bytes
// (0x20-0x2F), then one final byte (0x40-0x7E). A sequence of any length up to
// kLongestSequence bytes is read up to and including its final byte, so that none of
// it reaches the answer. A sequence broken off by a pause or by a byte outside these
// ranges, or still without its final byte after kLongestSequence bytes, is dropped as
// Ignored with the bytes read so far.
Key ReadSequence(Platform& platform) {
  int number = 0;
  bool inFirstParameter = true;
  for (int i = 0; i < kLongestSequence; ++i) {
    const int byte = platform.ReadByteWithin(kEscapeSequenceMilliseconds);
    if (byte < 0) return Of(KeyKind::Ignored);
    if (IsDigit(byte)) {
      if (inFirstParameter && number < 1000) number = number * 10 + (byte - '0');
    } else if (byte >= 0x20 && byte <= 0x3F) {
      inFirstParameter = false;
    } else if (byte >= 0x40 && byte <= 0x7E) {
      if (byte == '~' && number == 200 && inFirstParameter) return ReadPaste(platform);
      return SequenceKey(byte, number);
    } else {
      return Of(KeyKind::Ignored);
    }
  }
  return Of(KeyKind::Ignored);
}

}  // namespace

Key ReadKey(Platform& platform) {
  const int byte = platform.ReadByte();
  if (byte == Platform::kEndOfInput) return Of(KeyKind::EndOfInput);
  if (byte == Platform::kWindowResized) return Of(KeyKind::WindowResized);
  if (byte == Platform::kResumed) return Of(KeyKind::Resumed);
  if (byte == Platform::kCharacterRefused) return Of(KeyKind::Refused);
  if (byte < 0) return Of(KeyKind::Ignored);
  if (byte == kEscape) {
    for (;;) {
      const int next = platform.ReadByteWithin(kEscapeSequenceMilliseconds);
      if (next < 0) return Of(KeyKind::EraseAnswer);
      if (next == '[' || next == 'O') return ReadSequence(platform);
      // ESC ESC: the first is an Alt chord's, the second begins the key.
      if (next != kEscape) return Of(KeyKind::Ignored);
    }
  }
  if (byte < 32 || byte == 127) return ControlKey(byte);
  return Key{KeyKind::Character, static_cast<char>(byte)};
}

}  // namespace orbwrite
