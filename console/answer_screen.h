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
// shown with their control bytes as "?" (terminal_text.h), one column each.
class AnswerScreen {
 public:
  // The prompt begins at `promptColumn` of the current row, where the cursor is; a
  // `promptColumn` equal to `width` means the row is full with its wrap pending.
  AnswerScreen(Platform& platform, int width, int promptColumn, std::string_view prompt);

  // Writes the prompt; the cursor stays behind it.
  void ShowPrompt();

  // Shows an edit: the answer rewritten from `changedFrom` (npos: nothing changed),
  // what is left of a longer `previousLength` erased, and the cursor put at its place.
  void ShowEdit(const AnswerEdit& edit, std::size_t changedFrom, std::size_t previousLength);

  // The window has a new width: the prompt and answer are drawn again from the
  // prompt's first row (terminals that do not rewrap their rows keep it in place).
  void Resize(const AnswerEdit& edit, int width);

  // The program was stopped and has continued: other output (the shell's) may stand
  // where the cursor was left, so the prompt and answer are drawn again from the
  // start of the cursor's row, at the width the window has now.
  void Resume(const AnswerEdit& edit, int width);

  // Enter: the cursor goes to the start of the row after the answer.
  void Finish(const AnswerEdit& edit);

  // Ctrl+C: "*Break*" right behind the answer. Returns the cursor column after it
  // (equal to the width when the row is full with its wrap pending).
  int ShowBreak(const AnswerEdit& edit);

  int width() const { return static_cast<int>(width_); }

 private:
  std::size_t AnswerPosition(std::size_t index) const { return answerStart_ + index; }
  // Shows the prompt or answer text (control bytes as "?") and follows the cursor.
  void Emit(std::string_view text);
  // Erases from the cursor, which `moves` puts at `promptColumn_`, and draws the
  // prompt and answer there.
  void DrawAgain(const AnswerEdit& edit, std::string moves);
  void MoveTo(std::size_t position);

  Platform& platform_;
  std::size_t width_;
  std::size_t promptColumn_;
  std::string prompt_;
  std::size_t answerStart_;
  std::size_t position_;  // where the next character written lands
  bool wrapPending_;      // the cursor is on the last column of the row before `position_`
};

}  // namespace orbwrite
