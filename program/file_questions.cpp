/*
 * Settles before a write what becomes of a file that already holds sets, and turns the keys
 * pressed into a FileAnswers. AskAboutFile works from what an earlier read found, and puts its
 * questions through AskForKey, which keeps raw mode only while it waits. With redirected input no
 * key is read.
 */
#include "program/file_questions.h"

#include <string>

#include "base/fatal_error.h"
#include "base/plain_text.h"
#include "console/key_decoder.h"
#include "elements/set_file_reader.h"

namespace orbwrite {

namespace {

// Raw keyboard mode for as long as it lives.
class RawKeys {
 public:
  explicit RawKeys(Platform& platform) : platform_(platform) { platform_.EnterRawMode(); }
  // Runs on the way out by exception too, so a Ctrl+C does not leave the terminal raw.
  ~RawKeys() { platform_.LeaveRawMode(); }
  RawKeys(const RawKeys&) = delete;
  RawKeys& operator=(const RawKeys&) = delete;

 private:
  Platform& platform_;
};

// "13 element sets", "1 element set".
std::string SetCount(std::size_t sets) {
  return std::to_string(sets) + (sets == 1 ? " element set" : " element sets");
}

}  // namespace

char AskForKey(Console& console, std::string_view question) {
  Platform& platform = console.platform;
  ShowText(console, question);
  platform.Flush();
  Key key;
  {
    const RawKeys raw(platform);
    for (;;) {
      key = ReadKey(platform);
      if (key.kind == KeyKind::WindowResized) continue;
      if (key.kind == KeyKind::Resumed) {
        // The screen is not as it was left: the question once more, on a row of its own.
        ShowLine(console, "");
        ShowText(console, question);
        platform.Flush();
        continue;
      }
      if (key.kind == KeyKind::EndOfInput) RaiseFatalError("Input past end of file");
      if (key.kind == KeyKind::Break) {
        // Keys typed ahead would otherwise answer the wait for a key that follows a break.
        platform.DiscardTypeAhead();
        ShowText(console, "*Break*");
        throw BreakRequested{};
      }
      break;
    }
  }
  // Shows 33 to 126 only. A space is returned without being shown, and bytes from 128 up fail one
  // bound or the other, whether char is signed or not.
  const bool shown = key.kind == KeyKind::Character && key.character > ' ' && key.character < 127;
  ShowLine(console, shown ? std::string_view(&key.character, 1) : std::string_view());
  return key.kind == KeyKind::Character ? key.character : '\0';
}

FileAnswers AskAboutFile(Console& console, std::string_view fileName, const std::optional<SetsFound>& found,
                         bool addsSet, std::string_view titleLine) {
  FileAnswers answers;
  answers.addsSet = addsSet;
  if (!found) return answers;
  const std::string file(fileName);
  const bool keyboard = console.platform.InputIsTerminal();
  if (!addsSet && found->HoldsOtherSets()) {
    const bool one = found->sets == 1;
    if (!keyboard) {
      ShowWarning(console, file + " holds " + SetCount(found->sets) + "; the file is replaced by this one alone (--add keeps " +
                               (one ? "it)" : "them)"));
      // Both flags are still false here, which means that the file is replaced.
      return answers;
    }
    const char key = AskForKey(console, file + " holds " + SetCount(found->sets) +
                                            ". r replaces the file, a adds this set " + (one ? "beside it" : "among them") +
                                            " (as --add), any other key gives another name: ");
    if (key == 'r' || key == 'R') return answers;
    if (key != 'a' && key != 'A') {
      answers.anotherName = true;
      return answers;
    }
    answers.addsSet = true;
    // Kept for the comparison under the lock: an answer given about 1 set does not hold for a file
    // that has 2 by then.
    answers.answered.sets = found->sets;
  }
  // Tests the answer and not the parameter, so "a" above can lead straight to this second
  // question. Reading `sameNumber` below relies on NamedOtherwise being true only when there is
  // such a set.
  if (answers.addsSet && keyboard && NamedOtherwise(*found, titleLine)) {
    const NamedSet& replaced = *found->sameNumber;
    const char key = AskForKey(console, file + " holds " + Trim(replaced.number) + " as " +
                                            std::string(NameInTitle(replaced.title)) + ", not " +
                                            std::string(NameInTitle(titleLine)) +
                                            ". y replaces it, any other key gives another name: ");
    if (key != 'y' && key != 'Y') {
      answers.anotherName = true;
      return answers;
    }
    answers.answered.replacedTitle = replaced.title;
  }
  return answers;
}

}  // namespace orbwrite
