#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "console/line_editor.h"
#include "console/platform.h"

namespace orbwrite {

// Where an answer typed on a terminal keyboard goes when the output is redirected: no
// rows, no cursor and no bell, only the transcript a file or pipe should hold. The
// prompt is written as it is shown; while the answer is edited nothing is written;
// Enter writes the answer as it stands and CR LF, Ctrl+C the answer and "*Break*".
// Every byte is written as it is. The members are AnswerScreen's, so that one editing
// loop serves both.
class RedirectedAnswerScreen {
 public:
  RedirectedAnswerScreen(Platform& platform, std::string_view prompt)
      : platform_(platform), prompt_(prompt) {}

  void ShowPrompt() { written_ += prompt_; }
  void FollowWindow(const AnswerEdit&, bool) {}
  void Bell() {}
  void ShowEdit(const AnswerEdit&, std::size_t) {}
  void Finish(const AnswerEdit& edit) { written_ += edit.answer + "\r\n"; }
  // Returns the column after "*Break*": 0, as redirected output has no rows to count.
  int ShowBreak(const AnswerEdit& edit) {
    written_ += edit.answer + "*Break*";
    return 0;
  }
  void Flush() {
    if (written_.empty()) return;
    platform_.Write(written_);
    written_.clear();
  }

 private:
  Platform& platform_;
  std::string prompt_;
  std::string written_;  // written by the next Flush
};

}  // namespace orbwrite
