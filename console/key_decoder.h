#pragma once

#include <cstddef>
#include <string>

#include "console/platform.h"

namespace orbwrite {

// The keys of answer editing on a terminal in raw mode, decoded from the bytes the
// terminal sends. Control bytes and the usual xterm/VT escape sequences:
//   13 or 10 -> Enter          3 -> Break             9 -> Tab
//   ESC [ D, ESC O D, 2 -> Left                ESC [ C, ESC O C, 6 -> Right
//   ESC [ A, ESC O A -> Up                     ESC [ B, ESC O B -> Down
//   ESC [ H, ESC O H, ESC [ 1 ~, ESC [ 7 ~, 1 -> Home
//   ESC [ F, ESC O F, ESC [ 4 ~, ESC [ 8 ~, 5 -> End
//   127, 8 -> Backspace        ESC [ 3 ~, 4 -> Delete      ESC [ 2 ~ -> Insert
//   21 (Ctrl+U) -> EraseBefore 11 (Ctrl+K) -> EraseAfter   ESC alone -> EraseAnswer
// Bytes 32-126 and 128-255 are characters; modifiers in a sequence (ESC [ 1 ; 5 C)
// are ignored; any other control byte, sequence or Alt chord (ESC and a byte other
// than "[" or "O") is Ignored, and an Alt chord of a sequence (ESC ESC [ C) is the
// sequence's key. A sequence is read whole, however many parameters it has, up to
// 64 bytes after its ESC "["; a longer one is dropped after 64.
// A bracketed paste, ESC [ 200 ~ ... ESC [ 201 ~ (sent by a terminal asked for it with
// ESC [ ? 2004 h), is one Paste key that holds the bytes between, read whole however
// they arrive: any byte but the closing sequence is the paste's, ESC too. Its first
// kLongestPaste + 1 bytes are kept, so that a longer paste is told by its length.
// From a keyboard that reports keys (Platform::kKeyWithoutByte, kCharacterRefused): a
// key that sends no byte is Ignored, a character the input's encoding cannot hold is
// Refused. A character of several bytes (UTF-8, a code page of two bytes a character)
// comes as one Character key a byte; the line editor puts them together.
enum class KeyKind {
  Character,
  Enter,
  Break,
  Tab,
  Left,
  Right,
  Up,             // only a prompt that offers an answer to bring back uses Up and Down
  Down,
  Home,
  End,
  Backspace,
  Delete,
  Insert,
  EraseBefore,
  EraseAfter,
  EraseAnswer,
  WindowResized,  // the terminal's width may have changed
  Resumed,        // the program was stopped and has continued: the screen is not ours
  EndOfInput,     // the terminal has gone
  Paste,          // the bytes of a bracketed paste, in Key::text
  Refused,        // a character typed that cannot be given: the bell, and nothing typed
  Ignored,
};

struct Key {
  KeyKind kind = KeyKind::Ignored;
  char character = 0;  // for KeyKind::Character
  std::string text{};  // for KeyKind::Paste

  bool operator==(const Key&) const = default;
};

// How long the bytes of an escape sequence may take to follow its ESC; an ESC with
// nothing after it within this time is the Esc key itself.
inline constexpr int kEscapeSequenceMilliseconds = 100;

// The most bytes of a paste that are judged; a longer paste is refused whole.
inline constexpr std::size_t kLongestPaste = 64 * 1024;

// Reads one key from the platform's keyboard.
Key ReadKey(Platform& platform);

}  // namespace orbwrite
