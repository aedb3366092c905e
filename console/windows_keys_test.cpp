#include "console/windows_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/key_decoder.h"
#include "testing/emulated_terminal.h"

namespace orbwrite {
namespace {

using enum KeyKind;
using Kind = ConsoleInputEvent::Kind;

ConsoleInputEvent Press(std::uint16_t virtualKey, unsigned char character, std::uint32_t controlKeys = 0,
                        std::uint16_t repeatCount = 1) {
  return ConsoleInputEvent{Kind::kKey, true, repeatCount, virtualKey, character, controlKeys};
}
ConsoleInputEvent Release(std::uint16_t virtualKey, unsigned char character) {
  return ConsoleInputEvent{Kind::kKey, false, 1, virtualKey, character, 0};
}

Key K(KeyKind kind) { return Key{kind, 0}; }
Key C(char character) { return Key{Character, character}; }

// The keys the decoder reads from what one record gives, sent as one burst.
std::vector<Key> KeysOf(const ConsoleInputEvent& event) {
  const ConsoleInput input = TranslateConsoleInput(event);
  EmulatedTerminal terminal(80);
  if (!input.bytes.empty()) terminal.Type(input.bytes);
  terminal.EnterRawMode();
  std::vector<Key> keys;
  for (Key key = ReadKey(terminal); key.kind != EndOfInput; key = ReadKey(terminal)) keys.push_back(key);
  return keys;
}

TEST(WindowsKeysTest, RecordsGiveTheKeysOfATerminal) {
  constexpr std::uint16_t kA = 0x41, kC = 0x43, kU = 0x55, kBack = 0x08, kTab = 0x09,
                          kReturn = 0x0D, kEscapeKey = 0x1B, kF5 = 0x74, kShiftKey = 0x10, kOem = 0xDB;
  struct Case {
    const char* what;
    ConsoleInputEvent event;
    std::vector<Key> keys;
  };
  const Case cases[] = {
      {"a", Press(kA, 'a'), {C('a')}},
      {"Shift+a", Press(kA, 'A', kShift), {C('A')}},
      {"a code page 850 character", Press(kOem, 0x82), {C('\x82')}},
      {"a code page 1252 character", Press(kOem, 0xE9), {C('\xe9')}},
      {"AltGr (Ctrl+Alt)", Press(0x51, '@', kRightAlt | kLeftCtrl), {C('@')}},
      {"Left", Press(kVirtualKeyLeft, 0), {K(Left)}},
      {"Right", Press(kVirtualKeyRight, 0), {K(Right)}},
      {"Ctrl+Right", Press(kVirtualKeyRight, 0, kLeftCtrl), {K(Right)}},
      {"Home", Press(kVirtualKeyHome, 0), {K(Home)}},
      {"End", Press(kVirtualKeyEnd, 0), {K(End)}},
      {"Insert", Press(kVirtualKeyInsert, 0), {K(Insert)}},
      {"Delete", Press(kVirtualKeyDelete, 0), {K(Delete)}},
      {"Backspace", Press(kBack, 8), {K(Backspace)}},
      {"Tab", Press(kTab, 9), {K(Tab)}},
      {"Enter", Press(kReturn, 13), {K(Enter)}},
      {"Esc", Press(kEscapeKey, 27), {K(EraseAnswer)}},
      {"Ctrl+C", Press(kC, 3, kLeftCtrl), {K(Break)}},
      {"Ctrl+U", Press(kU, 21, kRightCtrl), {K(EraseBefore)}},
      {"held a", Press(kA, 'a', 0, 3), {C('a'), C('a'), C('a')}},
      {"held Left", Press(kVirtualKeyLeft, 0, 0, 2), {K(Left), K(Left)}},
      {"Alt+a", Press(kA, 'a', kLeftAlt), {K(Ignored)}},
      {"Alt and keypad 130", Release(kVirtualKeyAlt, 0x82), {C('\x82')}},
      {"a released", Release(kA, 'a'), {}},
      {"Up", Press(kVirtualKeyUp, 0), {K(Up)}},
      {"Down", Press(kVirtualKeyDown, 0), {K(Down)}},
      {"F5", Press(kF5, 0), {}},
      {"Shift alone", Press(kShiftKey, 0, kShift), {}},
      {"a mouse record", ConsoleInputEvent{Kind::kOther, true, 1, 0, 'a', 0}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(KeysOf(c.event), c.keys) << c.what;
}

TEST(WindowsKeysTest, AWindowSizeRecordIsAResize) {
  const ConsoleInput input = TranslateConsoleInput(ConsoleInputEvent{Kind::kWindowSize});
  EXPECT_TRUE(input.resized);
  EXPECT_EQ(input.bytes, "");
  EXPECT_FALSE(TranslateConsoleInput(Press(kVirtualKeyLeft, 0)).resized);
}

}  // namespace
}  // namespace orbwrite
