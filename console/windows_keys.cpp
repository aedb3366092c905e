#include "console/windows_keys.h"

#include <algorithm>

namespace orbwrite {

namespace {

constexpr char kEscape = '\x1b';

// The sequence of an editing key that gives no character, or an empty view.
std::string_view EditingKeySequence(std::uint16_t virtualKey) {
  switch (virtualKey) {
    case kVirtualKeyLeft: return "\x1b[D";
    case kVirtualKeyRight: return "\x1b[C";
    case kVirtualKeyUp: return "\x1b[A";
    case kVirtualKeyDown: return "\x1b[B";
    case kVirtualKeyHome: return "\x1b[H";
    case kVirtualKeyEnd: return "\x1b[F";
    case kVirtualKeyInsert: return "\x1b[2~";
    case kVirtualKeyDelete: return "\x1b[3~";
    default: return {};
  }
}

// Shift, Ctrl, Alt (either side), the Windows keys and the lock keys: pressed with
// other keys, never a key of their own. 0 is no key at all.
bool IsModifier(std::uint16_t virtualKey) {
  switch (virtualKey) {
    case 0x00: case 0x10: case 0x11: case 0x12: case 0x14: case 0x5B: case 0x5C: case 0x90: case 0x91:
    case 0xA0: case 0xA1: case 0xA2: case 0xA3: case 0xA4: case 0xA5:
      return true;
    default:
      return false;
  }
}

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

std::string Repeated(const std::string& once, std::uint16_t repeatCount) {
  std::string bytes;
  for (int i = 0; i < std::max<int>(repeatCount, 1); ++i) bytes += once;
  return bytes;
}

ConsoleInput Refused() {
  ConsoleInput input;
  input.refused = true;
  return input;
}

}  // namespace

ConsoleInput ConsoleKeyTranslator::Character(const ConsoleInputEvent& event) {
  const char16_t unit = event.character;
  const char16_t high = highSurrogate_;
  highSurrogate_ = 0;
  if (IsHighSurrogate(unit)) {
    highSurrogate_ = unit;
    // A first half after a first half: the one before had no second.
    return high != 0 ? Refused() : ConsoleInput{};
  }
  std::u16string units;
  if (IsLowSurrogate(unit)) {
    if (high == 0) return Refused();
    units = {high, unit};
  } else {
    units = {unit};
  }
  const std::optional<std::string> encoded = encode_(units);
  if (!encoded || encoded->empty()) return Refused();
  const bool altChord = event.keyDown && (event.controlKeys & kLeftAlt) != 0 &&
                        (event.controlKeys & (kLeftCtrl | kRightCtrl)) == 0;
  const std::string once = altChord ? kEscape + *encoded : *encoded;
  ConsoleInput input{event.keyDown ? Repeated(once, event.repeatCount) : once};
  // A first half followed by no second: refused, before this record's character.
  input.refused = high != 0 && units.size() == 1;
  return input;
}

ConsoleInput ConsoleKeyTranslator::Translate(const ConsoleInputEvent& event) {
  using Kind = ConsoleInputEvent::Kind;
  if (event.kind == Kind::kWindowSize) return ConsoleInput{{}, true};
  if (event.kind != Kind::kKey) return {};
  if (!event.keyDown) {
    // Alt and keypad digits: the character comes with the release of Alt.
    if (event.virtualKey == kVirtualKeyAlt && event.character != 0) return Character(event);
    return {};
  }
  const std::string_view sequence = EditingKeySequence(event.virtualKey);
  if (!sequence.empty()) return ConsoleInput{Repeated(std::string(sequence), event.repeatCount)};
  if (event.character != 0) return Character(event);
  if (IsModifier(event.virtualKey)) return {};
  ConsoleInput input;
  input.keyWithoutBytes = true;
  return input;
}

}  // namespace orbwrite
