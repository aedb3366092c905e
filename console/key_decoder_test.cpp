#include "console/key_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "testing/emulated_terminal.h"

namespace orbwrite {
namespace {

using enum KeyKind;

Key K(KeyKind kind) { return Key{kind, 0}; }
Key C(char character) { return Key{Character, character}; }
Key P(std::string text) { return Key{Paste, 0, std::move(text)}; }

constexpr char kPasteStart[] = "\x1b[200~";
constexpr char kPasteEnd[] = "\x1b[201~";

// Every key decoded from `bursts` (each burst is what one press sends at once).
std::vector<Key> Decode(const std::vector<std::string>& bursts) {
  EmulatedTerminal terminal(80);
  for (const std::string& burst : bursts) terminal.Type(burst);
  terminal.EnterRawMode();
  std::vector<Key> keys;
  for (Key key = ReadKey(terminal); key.kind != EndOfInput; key = ReadKey(terminal)) {
    keys.push_back(key);
  }
  return keys;
}

std::string Describe(const std::vector<std::string>& bursts) {
  std::string text;
  for (const std::string& burst : bursts) {
    text += "[";
    for (const char c : burst) text += c == '\x1b' ? std::string("ESC") : std::string(1, c);
    text += "]";
  }
  return text;
}

TEST(KeyDecoderTest, BytesAndSequencesGiveKeys) {
  struct Case {
    std::vector<std::string> bursts;
    std::vector<Key> keys;
  };
  const Case cases[] = {
      {{"a", "\xe9", "\xff", " ", "~"}, {C('a'), C('\xe9'), C('\xff'), C(' '), C('~')}},
      {{"\r", "\n", "\x03", "\t"}, {K(Enter), K(Enter), K(Break), K(Tab)}},
      {{"\x02", "\x06", "\x01", "\x05"}, {K(Left), K(Right), K(Home), K(End)}},
      {{"\x7f", "\x08", "\x04"}, {K(Backspace), K(Backspace), K(Delete)}},
      {{"\x15", "\x0b"}, {K(EraseBefore), K(EraseAfter)}},
      {{"\x1b[D", "\x1b[C", "\x1bOD", "\x1bOC"}, {K(Left), K(Right), K(Left), K(Right)}},
      {{"\x1b[H", "\x1bOH", "\x1b[1~", "\x1b[7~"}, {K(Home), K(Home), K(Home), K(Home)}},
      {{"\x1b[F", "\x1bOF", "\x1b[4~", "\x1b[8~"}, {K(End), K(End), K(End), K(End)}},
      {{"\x1b[3~", "\x1b[2~"}, {K(Delete), K(Insert)}},
      {{"\x1b[1;5C", "\x1b[3;2~"}, {K(Right), K(Delete)}},
      {{"\x1b[A", "\x1bOA", "\x1b[B", "\x1bOB", "\x1b[1;2A", "\x1b\x1bOB"},
       {K(Up), K(Up), K(Down), K(Down), K(Up), K(Down)}},
      {{"\x1b[5~", "\x1b[24~", "\x1bOP"}, {K(Ignored), K(Ignored), K(Ignored)}},
      {{std::string(1, '\0'), "\x07", "\x1a", "\x1c"}, {K(Ignored), K(Ignored), K(Ignored), K(Ignored)}},
      // Esc alone, then a key: the pause tells them apart.
      {{"\x1b", "a"}, {K(EraseAnswer), C('a')}},
      {{"\x1b", "\x1b[C"}, {K(EraseAnswer), K(Right)}},
      // An Alt chord is not an editing key.
      {{"\x1b" "a", "b"}, {K(Ignored), C('b')}},
      {{"\x1b\x1b[C", "\x1b\x1b"}, {K(Right), K(EraseAnswer)}},
      // A sequence cut short by a pause is dropped; what follows is a key of its own.
      {{"\x1b[", "C"}, {K(Ignored), C('C')}},
      {{"\x1b[12", "~"}, {K(Ignored), C('~')}},
      // A sequence broken by a byte that cannot belong to it.
      {{"\x1b[1\x03"}, {K(Ignored)}},
      // A long sequence is taken whole, up to 64 bytes after ESC "[" with its final
      // byte; past that the bytes read are dropped and the rest are keys.
      {{"\x1b[" + std::string(29, '9') + "C", "a"}, {K(Right), C('a')}},
      {{"\x1b[" + std::string(40, '1') + ";" + std::string(20, ' ') + "Z", "a"}, {K(Ignored), C('a')}},
      {{"\x1b[" + std::string(63, '9') + "~", "a"}, {K(Ignored), C('a')}},
      {{"\x1b[" + std::string(64, '9') + "C"}, {K(Ignored), C('C')}},
      // A bracketed paste is one key however its bytes arrive, its closing sequence
      // split too; an ESC inside it, or an opening one, is the paste's own byte.
      {{std::string(kPasteStart) + "1 2\r3" + kPasteEnd, "a"}, {P("1 2\r3"), C('a')}},
      {{std::string(kPasteStart) + "ab", "c\x1b[201", "~x"}, {P("abc"), C('x')}},
      {{std::string(kPasteStart) + "a\x1b[Cb\x1b\x1b[200~c\x1b[20" + kPasteEnd}, {P("a\x1b[Cb\x1b\x1b[200~c\x1b[20")}},
      {{std::string(kPasteStart) + kPasteEnd}, {P("")}},
      // A paste that never closes ends with the input.
      {{std::string(kPasteStart) + "ab"}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Decode(c.bursts), c.keys) << Describe(c.bursts);
}

TEST(KeyDecoderTest, APasteIsKeptToOneByteMoreThanIsJudged) {
  for (const std::size_t length : {kLongestPaste, kLongestPaste + 1, kLongestPaste + 4000}) {
    const std::vector<Key> keys = Decode({std::string(kPasteStart) + std::string(length, 'x') + kPasteEnd, "a"});
    ASSERT_EQ(keys.size(), 2u) << length;
    EXPECT_EQ(keys[0].kind, Paste);
    EXPECT_EQ(keys[0].text, std::string(std::min(length, kLongestPaste + 1), 'x')) << length;
    EXPECT_EQ(keys[1], C('a'));
  }
}

}  // namespace
}  // namespace orbwrite
