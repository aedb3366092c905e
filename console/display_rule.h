#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace orbwrite {

// How a terminal reads the bytes it is sent, as far as the texts shown there need it:
// which bytes, or sequences of bytes, are one character shown as it is, and which are
// control characters, shown as "?" so that no answer can make the terminal obey it.
// Every character, and every "?", takes one column, but for a wide one, which takes two
// as terminals show it: in UTF-8 the East Asian wide and full-width characters (CJK
// ideographs, kana, Hangul, the full-width forms), in a code page every character of
// two bytes. The texts themselves stay bytes: the rule only decides what is written to
// a terminal and where its cursor stands.
//
// kBytes: each byte is what `bytes` says: a character of its own (kShown), a control
// (kControl), or the first byte of a character of two (kLead: a code page of one or
// two bytes a character), which with a second byte from 0x40 to 0xFE (not 0x7F) is one
// character; a lead byte without one is a control.
// kUtf8: a well-formed UTF-8 sequence is one character, shown whole, unless it is a
// control (U+0000-U+001F, U+007F-U+009F); every byte of no well-formed sequence is "?".
struct DisplayRule {
  enum class Form { kBytes, kUtf8 };
  enum class Byte : std::uint8_t { kShown, kControl, kLead };

  Form form = Form::kBytes;
  std::array<Byte, 256> bytes{};  // for kBytes
};

// The rule of an 8-bit terminal (ISO 8859 and every locale whose character set is not
// UTF-8): 0-31, 127 and the 8-bit controls 128-159 are controls, every other byte a
// character.
DisplayRule EightBitDisplay();

// The rule of a UTF-8 terminal.
DisplayRule Utf8Display();

// The rule of a code page, from what each byte stands for on its own (no value for a
// byte the code page leaves undefined) and whether it begins a character of two.
// A byte that stands for a control character (U+0000-U+001F, U+007F-U+009F) or for
// nothing is a control.
DisplayRule CodePageDisplay(const std::function<std::optional<char32_t>(unsigned char)>& characterOf,
                            const std::function<bool(unsigned char)>& beginsTwoByteCharacter);

// The rule of a POSIX locale, from LC_ALL, LC_CTYPE and LANG as the C library reads
// them: the first that is set and not empty names the locale, and its character set
// is the part after "." up to an "@". UTF-8 (any case, with or without the "-") gives
// Utf8Display, anything else (C, POSIX, a name without a character set) EightBitDisplay.
// A null pointer is a variable that is not set.
//   "", "", "en_US.UTF-8" -> UTF-8        "C", "", "en_US.UTF-8" -> 8-bit
//   nullptr, "sr_RS.utf8@latin", nullptr -> UTF-8
DisplayRule LocaleDisplay(const char* lcAll, const char* lcCtype, const char* lang);

// The number of bytes of the character that begins at `at` (1 for a byte that is no
// character's first of several); 0 at the end of the text.
std::size_t CharacterLength(const DisplayRule& rule, std::string_view text, std::size_t at);

// Where the character that holds byte `at` begins; `at` itself at or past the end.
std::size_t CharacterStart(const DisplayRule& rule, std::string_view text, std::size_t at);

// The number of bytes at the end of `text` that begin a character and are not all of
// it yet (a UTF-8 lead byte and what has followed it, or a lead byte of a code page
// of two bytes a character); 0 when the text ends with a whole character.
//   UTF-8: "a\xe2\x82" -> 2      "a\xe2\x82\xac" -> 0      "a\x82" -> 0
std::size_t UnfinishedCharacter(const DisplayRule& rule, std::string_view text);

// The columns of the character that begins at `at`: 2 for a wide one, else 1; 0 at the
// end of the text.
std::size_t CharacterColumns(const DisplayRule& rule, std::string_view text, std::size_t at);

// The columns the text takes on the terminal: one for each character, two for a wide one.
//   UTF-8: "\xe8\xa1\x9b" "ab" -> 4 (a CJK ideograph and two letters)
std::size_t ShownColumns(const DisplayRule& rule, std::string_view text);

// The text as it is shown: each character as it is, each control as "?" (with
// `keepLineFeeds`, LF stays LF).
//   8-bit: "A\x1b]2;x\a" -> "A?]2;x?"     "\x9b" "2J" -> "?2J"     "\xc4\x80" -> "\xc4?"
//   UTF-8: "\xc4\x80" -> "\xc4\x80"       "\xc2\x9b" -> "?"        "\x9b" "2J" -> "?2J"
std::string ShownText(const DisplayRule& rule, std::string_view text, bool keepLineFeeds = false);

}  // namespace orbwrite
