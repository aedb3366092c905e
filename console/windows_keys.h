#pragma once

#include <cstdint>
#include <string>

namespace orbwrite {

// One input record of the Windows console, reduced to what the keys of an answer
// need. The Windows platform copies each record it reads into this form, so that
// the translation below is plain code, built and tested on every platform.
struct ConsoleInputEvent {
  enum class Kind { kKey, kWindowSize, kOther };  // kOther: mouse, focus, menu
  Kind kind = Kind::kOther;
  bool keyDown = false;
  std::uint16_t repeatCount = 1;
  std::uint16_t virtualKey = 0;   // the key's virtual-key code
  unsigned char character = 0;    // in the console's input code page; 0 for none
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
  std::string bytes;     // in the order a terminal sends them
  bool resized = false;  // a window size event
};

// The bytes a terminal sends for the key of `event`, repeated as often as the
// console says it was:
//   Left, Right            -> ESC [ D, ESC [ C     Home, End -> ESC [ H, ESC [ F
//   Up, Down               -> ESC [ A, ESC [ B
//   Insert, Delete         -> ESC [ 2 ~, ESC [ 3 ~
//   a character            -> its byte (Enter 13, Tab 9, Backspace 8, Esc 27, Ctrl+C 3,
//                             Ctrl+U 21 ...), as it is in the input code page
//   left Alt + a character -> ESC and its byte, the Alt chord a terminal sends
//                             (AltGr, which is Ctrl+Alt, gives the character alone)
//   the character entered with Alt and the keypad, given as Alt is released -> its byte
// A released key, a key without a character and any other record give
// nothing; a window size event is a resize.
ConsoleInput TranslateConsoleInput(const ConsoleInputEvent& event);

}  // namespace orbwrite
