#include "console/line_editor.h"

#include <algorithm>

namespace orbwrite {

namespace {

// Types one character at the cursor: inserted, or over the character under the cursor
// in overwrite mode. Refused (false) when the answer would grow past its limit.
bool TypeCharacter(AnswerEdit& edit, char character) {
  if (edit.overwrite && edit.cursor < edit.answer.size()) {
    edit.answer[edit.cursor++] = character;
    return true;
  }
  if (edit.answer.size() == kLongestAnswer) return false;
  edit.answer.insert(edit.cursor++, 1, character);
  return true;
}

EditOutcome Changed(std::size_t from) { return EditOutcome{from, false}; }

// The edit of one key, before `cut` is followed.
EditOutcome Apply(AnswerEdit& edit, const Key& key) {
  std::string& answer = edit.answer;
  std::size_t& cursor = edit.cursor;
  const std::size_t start = cursor;
  switch (key.kind) {
    case KeyKind::Character:
      if (!TypeCharacter(edit, key.character)) return EditOutcome{std::string::npos, true};
      return Changed(start);
    case KeyKind::Tab: {
      const std::size_t blanks = 8 - cursor % 8;
      for (std::size_t i = 0; i < blanks; ++i) {
        if (!TypeCharacter(edit, ' ')) {
          return EditOutcome{cursor == start ? std::string::npos : start, true};
        }
      }
      return Changed(start);
    }
    case KeyKind::Left:
      if (cursor > 0) --cursor;
      return {};
    case KeyKind::Right:
      if (cursor < answer.size()) ++cursor;
      return {};
    case KeyKind::Home:
      cursor = 0;
      return {};
    case KeyKind::End:
      cursor = answer.size();
      return {};
    case KeyKind::Backspace:
      if (cursor == 0) return {};
      answer.erase(--cursor, 1);
      return Changed(cursor);
    case KeyKind::Delete:
      if (cursor == answer.size()) return {};
      answer.erase(cursor, 1);
      return Changed(cursor);
    case KeyKind::Insert:
      edit.overwrite = !edit.overwrite;
      return {};
    case KeyKind::EraseBefore:
      if (cursor == 0) return {};
      answer.erase(0, cursor);
      cursor = 0;
      return Changed(0);
    case KeyKind::EraseAfter:
      if (cursor == answer.size()) return {};
      answer.erase(cursor);
      return Changed(cursor);
    case KeyKind::EraseAnswer:
      if (answer.empty()) return {};
      answer.clear();
      cursor = 0;
      return Changed(0);
    case KeyKind::Enter:
    case KeyKind::Break:
    case KeyKind::Up:
    case KeyKind::Down:
    case KeyKind::WindowResized:
    case KeyKind::Resumed:
    case KeyKind::EndOfInput:
    case KeyKind::Paste:
    case KeyKind::Ignored:
      return {};
  }
  return {};
}

}  // namespace

EditOutcome ApplyKey(AnswerEdit& edit, const Key& key) {
  const EditOutcome outcome = Apply(edit, key);
  if (outcome.bell) edit.cut = true;
  if (edit.answer.size() < kLongestAnswer) edit.cut = false;
  return outcome;
}

EditOutcome PutAnswer(AnswerEdit& edit, std::string_view text) {
  const std::string_view kept = text.substr(0, kLongestAnswer);
  const bool changed = kept != edit.answer;
  const auto differs = std::mismatch(edit.answer.begin(), edit.answer.end(), kept.begin(), kept.end()).first;
  const auto changedFrom = static_cast<std::size_t>(differs - edit.answer.begin());
  edit.answer = kept;
  edit.cursor = edit.answer.size();
  edit.cut = text.size() > kLongestAnswer;
  return EditOutcome{changed ? changedFrom : std::string::npos, false};
}

}  // namespace orbwrite
