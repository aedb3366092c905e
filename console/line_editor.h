#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "console/display_rule.h"
#include "console/key_decoder.h"

namespace orbwrite {

inline constexpr std::size_t kLongestAnswer = 255;

// An answer being typed on a terminal: its characters, the cursor (0 to the answer's
// length, the place of the next character typed) and the insert/overwrite toggle,
// insert first. With the cursor at | :
//   "ab|c"  + "x"        -> "abx|c"        (overwrite: "abx|")
//   "ab|c"  + Backspace  -> "a|c"          "ab|c" + Delete -> "ab|"
//   "ab|c"  + Ctrl+U     -> "|c"           "ab|c" + Ctrl+K -> "ab|"
//   "abc|"  + Tab        -> "abc     |"    (blanks up to the next multiple of eight)
// `cut` tells that the answer is not all that was given: it is set when a character is
// refused because the answer holds 255 characters (or an answer put in had more), and
// cleared once the answer holds fewer again. The limit counts bytes.
//
// `rule` says which bytes make one character (display_rule.h): the cursor moves, and
// Backspace, Delete and overwrite take, a whole character, and Tab counts columns (two
// for a wide character, display_rule.h).
// The bytes of a character of several come as one key each: a byte that goes on with
// the unfinished character before the cursor joins it, in overwrite mode too. In the
// default 8-bit rule every byte is a character. With UTF-8, "é" being C3 A9:
//   "a|é" + Right -> "aé|"     "aé|" + Backspace -> "a|"     "é|" + Tab -> "é       |"
//   overwrite "|xy" + C3 + A9 -> "é|y"
struct AnswerEdit {
  std::string answer;
  std::size_t cursor = 0;
  bool overwrite = false;
  bool cut = false;
  DisplayRule rule = EightBitDisplay();
};

// What an editing key did. `changedFrom` is the first answer position whose character
// changed (npos when the characters stayed as they were); `bell` is set when a
// character was refused because the answer would have grown past 255 characters.
struct EditOutcome {
  std::size_t changedFrom = std::string::npos;
  bool bell = false;
};

// Applies one editing key. Enter, Break, Up, Down, WindowResized, Resumed, EndOfInput,
// Paste, Refused and Ignored leave the answer as it is; they are the caller's.
EditOutcome ApplyKey(AnswerEdit& edit, const Key& key);

// The answer replaced by `text`, its first 255 characters (`cut` when it had more),
// with the cursor at its end; the insert/overwrite toggle stays. `changedFrom` is the
// first position where the two differ (npos when they are the same).
//   "51,6416" put over ".0006703" -> "51,6416|", changed from 0
EditOutcome PutAnswer(AnswerEdit& edit, std::string_view text);

}  // namespace orbwrite
