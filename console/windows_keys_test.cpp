/*
 * Checks how console records become key bytes without a console: the records are built by hand and
 * the code pages are small tables. The first test sends what the translator gives for one record
 * on through the real key decoder, over an emulated terminal, and compares the keys that come out.
 * The other two look at the translator's own result, its bytes and marks. The last feeds several
 * records to one translator, since it holds half a character from one call to the next.
 */
#include "console/windows_keys.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "console/key_decoder.h"
#include "testing/emulated_terminal.h"
#include "testing/forwarding_platform.h"

namespace orbwrite {
namespace {

using enum KeyKind;
using Kind = ConsoleInputEvent::Kind;

ConsoleInputEvent Press(std::uint16_t virtualKey, char16_t character, std::uint32_t controlKeys = 0,
                        std::uint16_t repeatCount = 1) {
  // The values are given by position, so they have to follow the order of the fields in
  // ConsoleInputEvent.
  return ConsoleInputEvent{Kind::kKey, true, repeatCount, virtualKey, character, controlKeys};
}
ConsoleInputEvent Release(std::uint16_t virtualKey, char16_t character) {
  return ConsoleInputEvent{Kind::kKey, false, 1, virtualKey, character, 0};
}

Key K(KeyKind kind) { return Key{kind, 0}; }
Key C(char character) { return Key{Character, character}; }

// A few characters of code page 850 and of 65001 (UTF-8); ASCII is itself in both,
// any other character is not in the code page.
CharacterEncoder CodePage(std::map<std::u16string, std::string> characters) {
  // The table is captured by copy, because the encoder is used long after this call has returned.
  return [characters](std::u16string_view units) -> std::optional<std::string> {
    if (units.size() == 1 && units[0] < 0x80) return std::string(1, static_cast<char>(units[0]));
    const auto found = characters.find(std::u16string(units));
    // No value is what makes the translator refuse the character.
    if (found == characters.end()) return std::nullopt;
    return found->second;
  };
}
const CharacterEncoder kCodePage850 = CodePage({{u"\u00e9", "\x82"}, {u"\u00e7", "\x87"}});
// The satellite's entry has a key of two units, so it is found only when the translator hands over
// both halves together.
const CharacterEncoder kUtf8 = CodePage({{u"\u00e9", "\xc3\xa9"}, {u"\U0001F6F0", "\xf0\x9f\x9b\xb0"}});

// A keyboard whose next read gives `code`.
class ScriptedCode final : public ForwardingPlatform {
 public:
  ScriptedCode(Platform& inner, int code) : ForwardingPlatform(inner), code_(code) {}
  // The same code comes at every read, so one ReadKey is made on each such platform. The marks are
  // not bytes and cannot be typed into the emulated terminal.
  int ReadByte() override { return code_; }

 private:
  int code_;
};

// The keys the decoder reads from what one record gives, sent as one burst.
std::vector<Key> KeysOf(const ConsoleInputEvent& event, const CharacterEncoder& encode = kCodePage850) {
  // A new translator for each record, so that no half character is left from the one before.
  ConsoleKeyTranslator translator(encode);
  const ConsoleInput input = translator.Translate(event);
  EmulatedTerminal terminal(80);
  if (!input.bytes.empty()) terminal.Type(input.bytes);
  terminal.EnterRawMode();
  std::vector<Key> keys;
  // The codes the Windows platform gives for the marks, before the bytes.
  for (const int code : {input.refused ? Platform::kCharacterRefused : 0,
                         input.keyWithoutBytes ? Platform::kKeyWithoutByte : 0}) {
    // 0 stands for a mark that was not given.
    if (code == 0) continue;
    ScriptedCode platform(terminal, code);
    keys.push_back(ReadKey(platform));
  }
  // The typed bytes are read until the terminal has no more, so a record that gives nothing leaves
  // the list empty, and a byte too many shows as an extra key.
  for (Key key = ReadKey(terminal); key.kind != EndOfInput; key = ReadKey(terminal)) keys.push_back(key);
  return keys;
}

TEST(WindowsKeysTest, RecordsGiveTheKeysOfATerminal) {
  // kOem stands for a key whose code is neither an editing key nor a modifier, so only its
  // character counts.
  constexpr std::uint16_t kA = 0x41, kC = 0x43, kU = 0x55, kBack = 0x08, kTab = 0x09,
                          kReturn = 0x0D, kEscapeKey = 0x1B, kF5 = 0x74, kShiftKey = 0x10, kOem = 0xDB;
  struct Case {
    const char* what;
    ConsoleInputEvent event;
    std::vector<Key> keys;
  };
  // AltGr comes as right Alt with left Ctrl, and "@" arrives without an ESC; left Alt alone puts
  // ESC before the "a", and the decoder makes one ignored key of the two bytes. A count of 3 gives
  // "aaa" from one record. The mouse record carries an 'a' to show that the kind is looked at
  // before the character.
  const Case cases[] = {
      {"a", Press(kA, 'a'), {C('a')}},
      {"Shift+a", Press(kA, 'A', kShift), {C('A')}},
      {"a code page 850 character", Press(kOem, char16_t{0xE9}), {C('\x82')}},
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
      {"Alt and keypad 135", Release(kVirtualKeyAlt, char16_t{0xE7}), {C('\x87')}},
      {"a released", Release(kA, 'a'), {}},
      {"a character not in the code page", Press(kOem, char16_t{0x101}), {K(Refused)}},
      {"Up", Press(kVirtualKeyUp, 0), {K(Up)}},
      {"Down", Press(kVirtualKeyDown, 0), {K(Down)}},
      {"F5", Press(kF5, 0), {K(Ignored)}},
      {"Shift alone", Press(kShiftKey, 0, kShift), {}},
      {"a mouse record", ConsoleInputEvent{Kind::kOther, true, 1, 0, 'a', 0}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(KeysOf(c.event), c.keys) << c.what;
}

TEST(WindowsKeysTest, AWindowSizeRecordIsAResize) {
  ConsoleKeyTranslator translator(kCodePage850);
  const ConsoleInput input = translator.Translate(ConsoleInputEvent{Kind::kWindowSize});
  EXPECT_TRUE(input.resized);
  EXPECT_EQ(input.bytes, "");
  // The mark belongs to the one result: the translator does not remember a resize, so the next key
  // comes without it.
  EXPECT_FALSE(translator.Translate(Press(kVirtualKeyLeft, 0)).resized);
}

// Records in turn through one translator: what each gives, as bytes and marks.
TEST(WindowsKeysTest, CharactersComeInTheCodePageOrAreRefused) {
  // 0xE7 is the key code Windows gives for characters sent as Unicode units and not typed on a
  // key.
  constexpr std::uint16_t kOem = 0xDB, kPacket = 0xE7, kNext = 0x22, kF1 = 0x70, kControl = 0x11,
                          kWindows = 0x5B, kCapsLock = 0x14;
  // Marks left out are false: {"a", true} is a refusal and then the byte of "a", {"", false, true}
  // a key without bytes.
  struct Given {
    std::string bytes;
    bool refused = false;
    bool keyWithoutBytes = false;
    bool operator==(const Given&) const = default;
  };
  struct Case {
    const char* what;
    CharacterEncoder encode;
    std::vector<ConsoleInputEvent> records;
    std::vector<Given> given;
  };
  // U+1F6F0 is D83D and then DEF0. The first half alone gives an empty result and is held; the
  // second completes the four UTF-8 bytes. When 'a' follows the first half, that half is refused
  // and the "a" still comes, in the same result. A character that 850 lacks is refused once, at
  // its second half.
  const Case cases[] = {
      {"e acute in UTF-8", kUtf8, {Press(kOem, char16_t{0xE9})}, {{"\xc3\xa9"}}},
      {"held e acute in UTF-8", kUtf8, {Press(kOem, char16_t{0xE9}, 0, 2)}, {{"\xc3\xa9\xc3\xa9"}}},
      {"Alt+e acute in UTF-8", kUtf8, {Press(kOem, char16_t{0xE9}, kLeftAlt)}, {{"\x1b\xc3\xa9"}}},
      {"a character in two records", kUtf8, {Press(kPacket, char16_t{0xD83D}), Press(kPacket, char16_t{0xDEF0})},
       {{""}, {"\xf0\x9f\x9b\xb0"}}},
      {"a first half without its second", kUtf8, {Press(kPacket, char16_t{0xD83D}), Press(0x41, 'a')},
       {{""}, {"a", true}}},
      {"a second half alone", kUtf8, {Press(kPacket, char16_t{0xDEF0})}, {{"", true}}},
      {"a character not in code page 850", kCodePage850, {Press(kOem, char16_t{0x101})}, {{"", true}}},
      {"a character outside the plane, not in 850", kCodePage850,
       {Press(kPacket, char16_t{0xD83D}), Press(kPacket, char16_t{0xDEF0})}, {{""}, {"", true}}},
      {"Page Down, F1", kCodePage850, {Press(kNext, 0), Press(kF1, 0)}, {{"", false, true}, {"", false, true}}},
      {"Ctrl, the Windows key, Caps Lock", kCodePage850,
       {Press(kControl, 0, kLeftCtrl), Press(kWindows, 0), Press(kCapsLock, 0)}, {{""}, {""}, {""}}},
  };
  for (const Case& c : cases) {
    // One translator for the whole case, so that a held half reaches the next record, but none
    // goes over into the next case.
    ConsoleKeyTranslator translator(c.encode);
    std::vector<Given> given;
    for (const ConsoleInputEvent& record : c.records) {
      const ConsoleInput input = translator.Translate(record);
      // Each record adds an entry, even an empty one, so the expected list also fixes which record
      // gave what.
      given.push_back({input.bytes, input.refused, input.keyWithoutBytes});
    }
    EXPECT_EQ(given, c.given) << c.what;
  }
}

}  // namespace
}  // namespace orbwrite
