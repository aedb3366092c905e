#include "console/answer_screen.h"

#include <algorithm>

#include "console/terminal_text.h"

namespace orbwrite {

namespace {

constexpr char kEraseToEndOfScreen[] = "\x1b[J";

// ESC [ n <final>, a cursor movement by n > 0 cells.
std::string CursorMove(std::size_t count, char direction) {
  return "\x1b[" + std::to_string(count) + direction;
}

}  // namespace

AnswerScreen::AnswerScreen(Platform& platform, int width, int promptColumn,
                           std::string_view prompt)
    : platform_(platform),
      width_(static_cast<std::size_t>(std::max(width, 1))),
      promptColumn_(static_cast<std::size_t>(std::clamp(promptColumn, 0, std::max(width, 1)))),
      prompt_(prompt),
      answerStart_(promptColumn_ + ShownColumns(platform.Display(), prompt)),
      position_(promptColumn_),
      wrapPending_(promptColumn_ == width_) {}

void AnswerScreen::ShowPrompt() { Emit(prompt_); }

void AnswerScreen::Emit(std::string_view text) {
  if (text.empty()) return;
  const DisplayRule& rule = platform_.Display();
  drawn_ += SafeForTerminal(text, rule);
  position_ += ShownColumns(rule, text);
  wrapPending_ = position_ % width_ == 0;
}

void AnswerScreen::MoveTo(std::size_t position) {
  if (wrapPending_) {
    // Completes the wrap: the cursor goes to the start of the row of `position_`.
    drawn_ += "\r\n";
    wrapPending_ = false;
  }
  if (position == position_) return;
  const std::size_t row = position_ / width_, column = position_ % width_;
  const std::size_t targetRow = position / width_, targetColumn = position % width_;
  if (targetRow == row) {
    drawn_ += targetColumn > column ? CursorMove(targetColumn - column, 'C')
                                    : CursorMove(column - targetColumn, 'D');
  } else {
    drawn_ += '\r';
    if (targetRow < row) drawn_ += CursorMove(row - targetRow, 'A');
    // LF rather than a cursor movement: it scrolls when the row is not there yet.
    if (targetRow > row) drawn_.append(targetRow - row, '\n');
    if (targetColumn > 0) drawn_ += CursorMove(targetColumn, 'C');
  }
  position_ = position;
}

void AnswerScreen::FollowWindow(const AnswerEdit& edit, bool resumed) {
  const auto width = static_cast<std::size_t>(std::max(platform_.Columns(), 1));
  if (resumed) {
    Resume(edit, width);
  } else if (width != width_) {
    Resize(edit, width);
  }
}

void AnswerScreen::Bell() { drawn_ += '\a'; }

std::size_t AnswerScreen::AnswerPosition(const AnswerEdit& edit, std::size_t index) const {
  return answerStart_ + ShownColumns(platform_.Display(), std::string_view(edit.answer).substr(0, index));
}

void AnswerScreen::ShowEdit(const AnswerEdit& edit, std::size_t changedFrom) {
  if (changedFrom != std::string::npos) {
    // A byte typed may have finished the character before it: drawn from its start.
    const std::size_t from = CharacterStart(platform_.Display(), edit.answer, changedFrom);
    MoveTo(AnswerPosition(edit, from));
    const std::size_t columns = ShownColumns(platform_.Display(), edit.answer);
    if (columns < answerColumns_) drawn_ += kEraseToEndOfScreen;
    answerColumns_ = columns;
    Emit(std::string_view(edit.answer).substr(from));
  }
  MoveTo(AnswerPosition(edit, edit.cursor));
}

void AnswerScreen::Resize(const AnswerEdit& edit, std::size_t width) {
  // Back to the prompt's first row, counted in the rows of the old width.
  const std::size_t row = wrapPending_ ? (position_ - 1) / width_ : position_ / width_;
  drawn_ += '\r';
  if (row > 0) drawn_ += CursorMove(row, 'A');
  width_ = width;
  promptColumn_ = std::min(promptColumn_, width_ - 1);
  if (promptColumn_ > 0) drawn_ += CursorMove(promptColumn_, 'C');
  DrawAgain(edit);
}

void AnswerScreen::Resume(const AnswerEdit& edit, std::size_t width) {
  width_ = width;
  promptColumn_ = 0;
  drawn_ += '\r';
  DrawAgain(edit);
}

void AnswerScreen::DrawAgain(const AnswerEdit& edit) {
  drawn_ += kEraseToEndOfScreen;
  position_ = promptColumn_;
  wrapPending_ = false;
  answerStart_ = promptColumn_ + ShownColumns(platform_.Display(), prompt_);
  answerColumns_ = 0;
  Emit(prompt_);
  ShowEdit(edit, 0);
}

void AnswerScreen::Finish(const AnswerEdit& edit) {
  const std::size_t end = AnswerPosition(edit, edit.answer.size());
  if (end > 0 && end % width_ == 0) {
    // The answer fills its last row: the cursor at rest there is already at the
    // start of the next row.
    MoveTo(end);
    return;
  }
  MoveTo(end);
  drawn_ += "\r\n";
}

int AnswerScreen::ShowBreak(const AnswerEdit& edit) {
  MoveTo(AnswerPosition(edit, edit.answer.size()));
  Emit("*Break*");
  return static_cast<int>(wrapPending_ ? width_ : position_ % width_);
}

void AnswerScreen::Flush() {
  if (drawn_.empty()) return;
  platform_.Write(drawn_);
  drawn_.clear();
}

}  // namespace orbwrite
