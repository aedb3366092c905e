#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace orbwrite {

// One input record of the Windows console, reduced to what the keys of an answer
// need. The Windows platform copies each record it reads (ReadConsoleInputW) into this
// form, so that the translation below is plain code, built and tested on every
// platform.
struct ConsoleInputEvent {
  enum class Kind { kKey, kWindowSize, kOther };  // kOther: mouse, focus, menu
  Kind kind = Kind::kOther;
  bool keyDown = false;
  std::uint16_t repeatCount = 1;
  std::uint16_t virtualKey = 0;   // the key's virtual-key code
  char16_t character = 0;         // one UTF-16 unit; 0 for none
  std::uint32_t controlKeys = 0;  // the Alt, Ctrl and Shift states (kLeftAlt ...)
};

// Virtual-key codes of the editing keys, and the control key states, as the
// console reports them.
inline constexpr std::uint16_t kVirtualKeyEnd = 0x23, kVirtualKeyHome = 0x24,
                               kVirtualKeyLeft = 0x25, kVirtualKeyUp = 0x26,
                               kVirtualKeyRight = 0x27, kVirtualKeyDown = 0x28,
                               kVirtualKeyInsert = 0x2D, kVirtualKeyDelete = 0x2E,
                               kVirtualKeyAlt = 0x12;
inline constexpr std::uint32_t kRightAlt = 0x01, kLeftAlt = 0x02, kRightCtrl = 0x04,
                               kLeftCtrl = 0x08, kShift = 0x10;

// What a console input record gives the key decoder.
struct ConsoleInput {
  std::string bytes;            // in the order a terminal sends them
  bool resized = false;         // a window size event
  bool keyWithoutBytes = false; // a key that is no modifier and sends no byte (F1, Page Down)
  bool refused = false;         // a character the input code page cannot hold, refused
                                // before `bytes`
};

// A character, as its one or two UTF-16 units, in the console's input code page (UTF-8
// under 65001); no value when the code page has no bytes for it.
using CharacterEncoder = std::function<std::optional<std::string>(std::u16string_view)>;

// Turns console input records into the bytes a terminal sends for the keys, the
// characters encoded by `encode`; the key of each record repeated as often as the
// console says it was:
//   Left, Right            -> ESC [ D, ESC [ C     Home, End -> ESC [ H, ESC [ F
//   Up, Down               -> ESC [ A, ESC [ B
//   Insert, Delete         -> ESC [ 2 ~, ESC [ 3 ~
//   a character            -> its bytes (Enter 13, Tab 9, Backspace 8, Esc 27, Ctrl+C 3,
//                             Ctrl+U 21, é 0x82 in code page 850, C3 A9 in 65001 ...)
//   left Alt + a character -> ESC and its bytes, the Alt chord a terminal sends
//                             (AltGr, which is Ctrl+Alt, gives the character alone)
//   the character entered with Alt and the keypad, given as Alt is released -> its bytes
//   a character the code page cannot hold -> refused
//   any other key that is not a modifier (F1, Page Down, Pause) -> a key without bytes
// A character outside the Basic Multilingual Plane comes as two records, one UTF-16
// unit each: the first is held until the second. A released key, a modifier (Shift,
// Ctrl, Alt, the Windows keys, the lock keys) and any other record give nothing; a
// window size event is a resize.
class ConsoleKeyTranslator {
 public:
  explicit ConsoleKeyTranslator(CharacterEncoder encode) : encode_(std::move(encode)) {}

  ConsoleInput Translate(const ConsoleInputEvent& event);

 private:
  // The bytes of one character record, or a refusal.
  ConsoleInput Character(const ConsoleInputEvent& event);

  CharacterEncoder encode_;
  char16_t highSurrogate_ = 0;  // the first half of a character, its second awaited
};

}  // namespace orbwrite
