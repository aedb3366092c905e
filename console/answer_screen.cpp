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
      answerStart_(PositionAfter(promptColumn_, prompt)),
      position_(promptColumn_),
      wrapPending_(promptColumn_ == width_) {}

void AnswerScreen::ShowPrompt() { Emit(prompt_); }

std::size_t AnswerScreen::PositionAfter(std::size_t position, std::string_view text) const {
  const DisplayRule& rule = platform_.Display();
  for (std::size_t at = 0; at < text.size(); at += CharacterLength(rule, text, at)) {
    const std::size_t columns = CharacterColumns(rule, text, at);
    if (columns == 2 && position % width_ == width_ - 1) ++position;
    position += columns;
  }
  return position;
}

void AnswerScreen::Emit(std::string_view text) {
  if (text.empty()) return;
  const DisplayRule& rule = platform_.Display();
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = CharacterLength(rule, text, at);
    const std::size_t columns = CharacterColumns(rule, text, at);
    // The column a wide character leaves empty gets a blank, so that nothing drawn
    // there before (the "?" of its first byte typed) stays.
    if (columns == 2 && position_ % width_ == width_ - 1) {
      drawn_ += ' ';
      ++position_;
    }
    drawn_ += SafeForTerminal(text.substr(at, length), rule);
    position_ += columns;
    at += length;
  }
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
  std::size_t position = PositionAfter(answerStart_, std::string_view(edit.answer).substr(0, index));
  // A wide character that begins the next row has the cursor there, not in the column
  // left empty before it.
  if (CharacterColumns(platform_.Display(), edit.answer, index) == 2 && position % width_ == width_ - 1) {
    ++position;
  }
  return position;
}

void AnswerScreen::ShowEdit(const AnswerEdit& edit, std::size_t changedFrom) {
  if (changedFrom != std::string::npos) {
    // A byte typed may have finished the character before it: drawn from its start.
    const std::size_t from = CharacterStart(platform_.Display(), edit.answer, changedFrom);
    // To the column a wide character there leaves empty, should it leave one: Emit
    // blanks it.
    MoveTo(PositionAfter(answerStart_, std::string_view(edit.answer).substr(0, from)));
    const std::size_t end = AnswerPosition(edit, edit.answer.size());
    if (end < answerEnd_) drawn_ += kEraseToEndOfScreen;
    answerEnd_ = end;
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
  answerStart_ = PositionAfter(promptColumn_, prompt_);
  answerEnd_ = 0;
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
