#include "console/line_editor.h"

#include <algorithm>

namespace orbwrite {

namespace {

// Where the character before `at` begins.
std::size_t PreviousCharacter(const AnswerEdit& edit, std::size_t at) {
  return CharacterStart(edit.rule, edit.answer, at - 1);
}

// Whether `byte`, typed at the cursor, goes on with an unfinished character just
// before it (the second byte of "é" after its first).
bool JoinsCharacterBefore(const AnswerEdit& edit, char byte) {
  const std::string_view before = std::string_view(edit.answer).substr(0, edit.cursor);
  const std::size_t unfinished = UnfinishedCharacter(edit.rule, before);
  if (unfinished == 0) return false;
  const std::string joined = std::string(before) + byte;
  const std::size_t start = edit.cursor - unfinished;
  return CharacterLength(edit.rule, joined, start) == unfinished + 1 ||
         UnfinishedCharacter(edit.rule, joined) == unfinished + 1;
}

// Types one byte at the cursor: inserted, or in overwrite mode in place of the
// character under the cursor (unless it goes on with the character before it).
// Refused (false) when the answer would grow past its limit.
bool TypeCharacter(AnswerEdit& edit, char character) {
  if (edit.overwrite && edit.cursor < edit.answer.size() && !JoinsCharacterBefore(edit, character)) {
    edit.answer.replace(edit.cursor, CharacterLength(edit.rule, edit.answer, edit.cursor), 1, character);
    ++edit.cursor;
    return true;
  }
  if (edit.answer.size() == kLongestAnswer) return false;
  edit.answer.insert(edit.cursor++, 1, character);
  return true;
}

// The cursor put behind the character it has come to stand in, should the bytes on
// either side of it have joined into one.
void KeepCursorBetweenCharacters(AnswerEdit& edit) {
  const std::size_t start = CharacterStart(edit.rule, edit.answer, edit.cursor);
  if (start != edit.cursor) edit.cursor = start + CharacterLength(edit.rule, edit.answer, start);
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
      const std::size_t blanks = 8 - ShownColumns(edit.rule, std::string_view(answer).substr(0, cursor)) % 8;
      for (std::size_t i = 0; i < blanks; ++i) {
        if (!TypeCharacter(edit, ' ')) {
          return EditOutcome{cursor == start ? std::string::npos : start, true};
        }
      }
      return Changed(start);
    }
    case KeyKind::Left:
      if (cursor > 0) cursor = PreviousCharacter(edit, cursor);
      return {};
    case KeyKind::Right:
      cursor += CharacterLength(edit.rule, answer, cursor);
      return {};
    case KeyKind::Home:
      cursor = 0;
      return {};
    case KeyKind::End:
      cursor = answer.size();
      return {};
    case KeyKind::Backspace:
      if (cursor == 0) return {};
      cursor = PreviousCharacter(edit, cursor);
      answer.erase(cursor, start - cursor);
      return Changed(cursor);
    case KeyKind::Delete:
      if (cursor == answer.size()) return {};
      answer.erase(cursor, CharacterLength(edit.rule, answer, cursor));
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
    case KeyKind::Refused:
    case KeyKind::Ignored:
      return {};
  }
  return {};
}

}  // namespace

EditOutcome ApplyKey(AnswerEdit& edit, const Key& key) {
  const EditOutcome outcome = Apply(edit, key);
  KeepCursorBetweenCharacters(edit);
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
