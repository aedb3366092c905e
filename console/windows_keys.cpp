#include "console/windows_keys.h"

#include <algorithm>
#include <string_view>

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

std::string KeyBytes(const ConsoleInputEvent& event) {
  const std::string_view sequence = EditingKeySequence(event.virtualKey);
  if (!sequence.empty()) return std::string(sequence);
  if (event.character == 0) return {};
  const char character = static_cast<char>(event.character);
  const bool altChord = (event.controlKeys & kLeftAlt) != 0 &&
                        (event.controlKeys & (kLeftCtrl | kRightCtrl)) == 0;
  if (altChord) return std::string{kEscape, character};
  return std::string(1, character);
}

}  // namespace

ConsoleInput TranslateConsoleInput(const ConsoleInputEvent& event) {
  using Kind = ConsoleInputEvent::Kind;
  if (event.kind == Kind::kWindowSize) return ConsoleInput{{}, true};
  if (event.kind != Kind::kKey) return {};
  if (!event.keyDown) {
    // Alt and keypad digits: the character comes with the release of Alt.
    if (event.virtualKey == kVirtualKeyAlt && event.character != 0) {
      return ConsoleInput{std::string(1, static_cast<char>(event.character)), false};
    }
    return {};
  }
  const std::string once = KeyBytes(event);
  std::string bytes;
  for (int i = 0; i < std::max<int>(event.repeatCount, 1); ++i) bytes += once;
  return ConsoleInput{bytes, false};
}

}  // namespace orbwrite
