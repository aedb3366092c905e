#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "console/line_editor.h"
#include "console/platform.h"

namespace orbwrite {

// The rows of a terminal on which a prompt and its answer stand while the answer is
// edited. Positions are counted from the start of the prompt's first row: position p
// is row p / width, column p % width, so at 80 columns a 42-character prompt and 255
// characters take positions 0 to 296, four rows.
//
// The terminal's own rule at the last column is followed: a character written there
// leaves the cursor on it with the wrap pending, and the next character begins the
// next row. Whenever the cursor comes to rest it is put where the next character
// typed will go, so a pending wrap is completed with CR LF first.
//
// Sequences written: CR, LF, BEL, ESC [ n A (up), ESC [ n C (right), ESC [ n D
// (left), ESC [ J (erase to the end of the screen). The prompt and the answer are
// shown with their control characters as "?" (terminal_text.h), one column each, and a
// wide character in two: one that would begin in a row's last column begins the next
// row, as terminals put it, and leaves that column empty.
//
// What the calls draw is collected and written by Flush with one Platform::Write, so
// that a key's redraw reaches the terminal whole and the rows do not flicker.
// RedirectedAnswerScreen (redirected_answer_screen.h) has the same members.
class AnswerScreen {
 public:
  // The prompt begins at `promptColumn` of the current row, where the cursor is; a
  // `promptColumn` equal to `width` means the row is full with its wrap pending.
  AnswerScreen(Platform& platform, int width, int promptColumn, std::string_view prompt);

  // The prompt; the cursor stays behind it.
  void ShowPrompt();

  // Before each key is handled: the window as it is now. After a stop (`resumed`)
  // other output (the shell's) may stand where the cursor was left, so the prompt and
  // answer are drawn again from the start of the cursor's row. A window whose width
  // has changed gets them drawn again from the prompt's first row (terminals that do
  // not rewrap their rows keep it in place). A resize is noticed by its own key
  // (KeyKind::WindowResized) or, should its signal be missed, at the next key.
  void FollowWindow(const AnswerEdit& edit, bool resumed);

  // The bell, for a character refused.
  void Bell();

  // An edit: the answer rewritten from the character that holds byte `changedFrom`
  // (npos: nothing changed), what is left of a longer answer erased, and the cursor put
  // at its place.
  void ShowEdit(const AnswerEdit& edit, std::size_t changedFrom);

  // Enter: the cursor goes to the start of the row after the answer.
  void Finish(const AnswerEdit& edit);

  // Ctrl+C: "*Break*" right behind the answer. Returns the cursor column after it
  // (equal to the width when the row is full with its wrap pending).
  int ShowBreak(const AnswerEdit& edit);

  // Writes what the calls since the last Flush have drawn, in one Platform::Write
  // (nothing when they drew nothing).
  void Flush();

 private:
  // The position of the answer's byte `index`.
  std::size_t AnswerPosition(const AnswerEdit& edit, std::size_t index) const;
  // The position after `text` written from `position`.
  std::size_t PositionAfter(std::size_t position, std::string_view text) const;
  // The prompt or answer text (control characters as "?"), the cursor followed over it.
  void Emit(std::string_view text);
  // Erases from the cursor, which has been put where the prompt begins
  // (`promptColumn_`), and draws the prompt and answer there.
  void DrawAgain(const AnswerEdit& edit);
  void MoveTo(std::size_t position);
  void Resize(const AnswerEdit& edit, std::size_t width);
  void Resume(const AnswerEdit& edit, std::size_t width);

  Platform& platform_;
  std::string drawn_;  // written by the next Flush
  std::size_t width_;
  std::size_t promptColumn_;
  std::string prompt_;
  std::size_t answerStart_;
  std::size_t answerEnd_ = 0;  // the position after the answer as it was drawn last
  std::size_t position_;  // where the next character written lands
  bool wrapPending_;      // the cursor is on the last column of the row before `position_`
};

}  // namespace orbwrite
