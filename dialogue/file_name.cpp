#include "dialogue/file_name.h"

#include "base/fatal_error.h"
#include "console/console.h"
#include "console/line_editor.h"
#include "dialogue/starting_answer.h"

namespace orbwrite {

namespace {

constexpr char kBadFileName[] = "Bad file name";
constexpr char kCutNameLine[] = "file name longer than 255 characters: refused, not cut";
static_assert(kLongestAnswer == 255, "the line names the longest answer");

}  // namespace

std::optional<std::string> TakeFileNameItem(std::string_view answer) {
  std::size_t position = answer.find_first_not_of(' ');
  if (position == std::string_view::npos) return std::string();

  if (answer[position] == '"') {
    // Quoted: everything up to the closing mark (or the end), commas and blanks kept;
    // only blanks may follow the closing mark.
    const std::size_t close = answer.find('"', position + 1);
    if (close == std::string_view::npos) return std::string(answer.substr(position + 1));
    if (answer.find_first_not_of(' ', close + 1) != std::string_view::npos) return std::nullopt;
    return std::string(answer.substr(position + 1, close - position - 1));
  }

  // Unquoted: up to the end, without trailing blanks; a comma means a second item.
  const std::string_view item = answer.substr(position);
  if (item.find(',') != std::string_view::npos) return std::nullopt;
  return std::string(item.substr(0, item.find_last_not_of(' ') + 1));
}

std::string FileNameAnswer(std::string_view name) {
  const bool plain = name.empty() || (name.find(',') == std::string_view::npos &&
                                      name.front() != ' ' && name.back() != ' ');
  return plain ? std::string(name) : '"' + std::string(name) + '"';
}

std::string ReadFileName(Console& console, std::string_view prompt,
                         std::string_view initialAnswer) {
  TypedAnswer answer = ReadAnswerStartingAt(console, prompt, initialAnswer);
  for (;;) {
    if (answer.cut) {
      // Its first 255 characters would name another file: refused, not cut.
      ShowError(console, kCutNameLine);
      if (!console.platform.InputIsTerminal()) throw FatalError{kBadFileName, true};
      ShowLine(console, kBadFileName);
    } else if (std::optional<std::string> item = TakeFileNameItem(answer.text)) {
      return *std::move(item);
    } else {
      ShowLine(console, "");
      ShowLine(console, "Redo from start");
    }
    answer = ReadTypedAnswer(console, prompt);
  }
}

}  // namespace orbwrite
