#include "console/console.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "base/fatal_error.h"
#include "console/answer_screen.h"
#include "console/key_decoder.h"
#include "console/line_editor.h"
#include "console/redirected_answer_screen.h"
#include "console/terminal_text.h"

namespace orbwrite {

namespace {

constexpr char kLineEnd[] = "\r\n";
constexpr char kBell[] = "\a";
constexpr char kBreak[] = "*Break*";

// Raw keyboard mode for as long as it lives, left again on every way out.
class RawMode {
 public:
  explicit RawMode(Platform& platform) : platform_(platform) { platform_.EnterRawMode(); }
  ~RawMode() { platform_.LeaveRawMode(); }
  RawMode(const RawMode&) = delete;
  RawMode& operator=(const RawMode&) = delete;

 private:
  Platform& platform_;
};

// ---- The cursor column on a terminal --------------------------------------------

// The column after `length` more characters from `column`. A full row (column equal
// to the width) has its wrap pending: the next character begins the next row.
int ColumnAfter(int column, std::size_t length, int width) {
  if (length == 0) return column;
  const std::size_t end = static_cast<std::size_t>(column) + length;
  return static_cast<int>((end - 1) % static_cast<std::size_t>(width)) + 1;
}

// The terminal's width, with the column kept inside it when the window has narrowed.
int CurrentWidth(Console& console) {
  const int width = std::max(console.platform.Columns(), 1);
  console.column = std::min(console.column, width);
  return width;
}

// Begins a text on the next row when its characters do not fit in the rest of a row
// already begun. Only on a terminal: redirected output has no rows.
void MakeRoomFor(Console& console, std::string_view text) {
  if (!console.platform.OutputIsTerminal()) return;
  const std::size_t length = ShownColumns(console.platform.Display(), text);
  const int width = CurrentWidth(console);
  if (console.column > 0 && static_cast<std::size_t>(console.column) + length >
                                static_cast<std::size_t>(width)) {
    console.platform.Write(kLineEnd);
    console.column = 0;
  }
}

// Writes a text and follows the cursor column over it. On a terminal its control
// characters are shown as "?", one column each; redirected output gets every byte as
// it is.
void WriteText(Console& console, std::string_view text) {
  if (!console.platform.OutputIsTerminal()) {
    console.platform.Write(text);
    return;
  }
  ShowOnTerminal(console.platform, text);
  console.column = ColumnAfter(console.column, ShownColumns(console.platform.Display(), text), CurrentWidth(console));
}

void EndLine(Console& console) {
  console.platform.Write(kLineEnd);
  console.column = 0;
}

// ---- Answers from redirected input ------------------------------------------------

// Bytes taken one at a time as keys and echoed as taken: CR ends the answer, an LF
// right after a CR is dropped, an LF on its own ends the answer, Tab gives blanks up
// to the next multiple of eight characters, byte 3 is the break, and every other byte
// is a character. The bell is written where a character is refused, and the answer is
// then cut. The end of the input ends an answer begun as a line end would (a file whose
// last line has no line end); before the answer's first byte it is "Input past end of
// file", or with InputEnd::kEmptyAnswer the empty answer.
TypedAnswer ReadRedirectedAnswer(Console& console, InputEnd atInputEnd) {
  Platform& platform = console.platform;
  TypedAnswer typed;
  std::string& answer = typed.text;
  for (;;) {
    const int key = platform.ReadByte();
    if (key == Platform::kEndOfInput) {
      if (answer.empty() && atInputEnd == InputEnd::kFatal) RaiseFatalError("Input past end of file");
      break;
    }
    const bool lineFeedOfCrLf = key == '\n' && console.afterCarriageReturn;
    console.afterCarriageReturn = key == '\r';
    if (lineFeedOfCrLf) continue;
    if (key == '\r' || key == '\n') break;
    if (key == 3) {
      platform.DiscardTypeAhead();
      WriteText(console, kBreak);
      throw BreakRequested{};
    }
    const std::size_t wanted = key == '\t' ? 8 - answer.size() % 8 : 1;
    for (std::size_t i = 0; i < wanted; ++i) {
      if (answer.size() == kLongestAnswer) {
        platform.Write(kBell);
        typed.cut = true;
        break;
      }
      const char character = key == '\t' ? ' ' : static_cast<char>(key);
      answer.push_back(character);
      WriteText(console, std::string_view(&character, 1));
    }
  }
  EndLine(console);
  return typed;
}

// ---- Answers typed on a terminal ---------------------------------------------------

// Up and Down put the recalled and the initial answer in the editor, when there is an
// answer to recall; every other key is the line editor's.
EditOutcome EditWith(AnswerEdit& edit, const Key& key, const AnswerStart& start) {
  if (start.recalled && key.kind == KeyKind::Up) return PutAnswer(edit, *start.recalled);
  if (start.recalled && key.kind == KeyKind::Down) return PutAnswer(edit, start.initial);
  return ApplyKey(edit, key);
}

constexpr char kPasteRefused[] = "The paste holds no element set: nothing of it was typed.";

// A paste's line ends, CR LF, CR or LF, each as one LF.
std::string WithLineFeeds(std::string_view bytes) {
  std::string text;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != '\r') {
      text.push_back(bytes[i]);
      continue;
    }
    text.push_back('\n');
    if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
  }
  return text;
}

// A paste of one line typed into the answer as its keys would be: characters and
// tabs, other control bytes dropped. One outcome for all: the first position changed
// and whether any character was refused.
EditOutcome TypePastedLine(AnswerEdit& edit, std::string_view line) {
  EditOutcome typed;
  for (const char byte : line) {
    const auto code = static_cast<unsigned char>(byte);
    if (code == 127 || (code < 32 && byte != '\t')) continue;
    const EditOutcome outcome = ApplyKey(edit, byte == '\t' ? Key{KeyKind::Tab} : Key{KeyKind::Character, byte});
    typed.changedFrom = std::min(typed.changedFrom, outcome.changedFrom);
    typed.bell = typed.bell || outcome.bell;
  }
  return typed;
}

// What a paste of several lines is: empty when the run takes it, else the line that
// says why not.
std::string JudgePaste(Console& console, std::string_view lines) {
  if (lines.size() > kLongestPaste || !console.judgePaste) return kPasteRefused;
  return console.judgePaste(lines);
}

// How one showing of the prompt ended: the answer, or a refused paste whose line has
// been shown, the prompt to come again.
using EditEnd = std::optional<TypedAnswer>;

// The keys are read in raw mode and edited with the line editor; `screen` shows the
// prompt and the answer (AnswerScreen on a terminal, RedirectedAnswerScreen when the
// output is redirected). What each key draws is written at once, in one piece.
template <class Screen>
EditEnd EditAnswer(Console& console, Screen& screen, const AnswerStart& start, AnswerEdit& edit) {
  Platform& platform = console.platform;
  screen.ShowPrompt();
  if (!edit.answer.empty()) screen.ShowEdit(edit, 0);
  screen.Flush();
  for (;;) {
    const Key key = ReadKey(platform);
    screen.FollowWindow(edit, key.kind == KeyKind::Resumed);
    switch (key.kind) {
      case KeyKind::EndOfInput:
        screen.Flush();
        RaiseFatalError("Input past end of file");
      case KeyKind::Enter:
        screen.Finish(edit);
        screen.Flush();
        console.column = 0;
        return TypedAnswer{edit.answer, edit.cut};
      case KeyKind::Break:
        platform.DiscardTypeAhead();
        console.column = screen.ShowBreak(edit);
        screen.Flush();
        throw BreakRequested{};
      case KeyKind::Paste: {
        std::string lines = WithLineFeeds(key.text);
        if (lines.ends_with('\n')) lines.pop_back();
        if (lines.find('\n') == std::string::npos && lines.size() <= kLongestPaste) {
          const EditOutcome outcome = TypePastedLine(edit, lines);
          if (outcome.bell) screen.Bell();
          screen.ShowEdit(edit, outcome.changedFrom);
          screen.Flush();
          break;
        }
        // Judged with its last line end, as a file's last line has one.
        const std::string refusal = JudgePaste(console, lines + '\n');
        if (refusal.empty()) {
          screen.Finish(edit);
          screen.Flush();
          console.column = 0;
          throw PastedSet{};
        }
        screen.Bell();
        screen.Finish(edit);
        screen.Flush();
        console.column = 0;
        ShowLine(console, refusal);
        return std::nullopt;
      }
      case KeyKind::Refused:
        screen.Bell();
        screen.Flush();
        break;
      default: {
        const EditOutcome outcome = EditWith(edit, key, start);
        if (outcome.bell) screen.Bell();
        screen.ShowEdit(edit, outcome.changedFrom);
        screen.Flush();
      }
    }
  }
}

// Raw mode, and bracketed paste asked, from the prompt to the answer; a refused paste
// shows the prompt again on a row of its own, the answer as it stood.
TypedAnswer EditAnswerOnKeyboard(Console& console, std::string_view prompt, const AnswerStart& start) {
  const RawMode rawMode(console.platform);
  console.platform.EnterPasteMode();
  AnswerEdit edit;
  edit.rule = console.platform.Display();
  PutAnswer(edit, start.initial);
  for (;;) {
    EditEnd end;
    if (console.platform.OutputIsTerminal()) {
      AnswerScreen screen(console.platform, CurrentWidth(console), console.column, prompt);
      end = EditAnswer(console, screen, start, edit);
    } else {
      RedirectedAnswerScreen screen(console.platform, prompt);
      end = EditAnswer(console, screen, start, edit);
    }
    if (end) return *std::move(end);
  }
}

}  // namespace

void ClearScreen(Console& console) {
  if (!console.platform.OutputIsTerminal()) return;
  console.platform.Write("\x1b[H\x1b[2J");
  console.column = 0;
}

void ShowText(Console& console, std::string_view text) {
  MakeRoomFor(console, text);
  WriteText(console, text);
}

void ShowLine(Console& console, std::string_view text) {
  ShowText(console, text);
  EndLine(console);
}

void ShowField(Console& console, std::string_view text) { WriteText(console, text); }

TypedAnswer ReadTypedAnswer(Console& console, std::string_view prompt, const AnswerStart& start,
                            InputEnd atInputEnd) {
  MakeRoomFor(console, prompt);
  TypedAnswer answer;
  if (console.platform.InputIsTerminal()) {
    answer = EditAnswerOnKeyboard(console, prompt, start);
  } else {
    WriteText(console, prompt);
    answer = ReadRedirectedAnswer(console, atInputEnd);
  }
  ++console.answersTaken;
  return answer;
}

std::string ReadAnswer(Console& console, std::string_view prompt, std::string_view initialAnswer) {
  return ReadTypedAnswer(console, prompt, AnswerStart{initialAnswer}).text;
}

void ShowError(Console& console, std::string_view text) {
  Platform& platform = console.platform;
  std::string line = "orbwrite: ";
  line += platform.ErrorIsTerminal() ? SafeLinesForTerminal(text, platform.Display()) : std::string(text);
  line += '\n';
  platform.WriteError(line);
}

void ShowWarning(Console& console, std::string_view text) {
  ShowError(console, text);
  if (console.stopsAtWarning) throw WarningStop{};
}

void ShowNote(Console& console, std::string_view text) { ShowError(console, text); }

std::string LostOutputWarning(int error) {
  std::string text = "cannot write the standard output";
  if (error != 0) {
    text += ": ";
    text += std::strerror(error);
  }
  return text;
}

int ReportFatalError(Console& console, std::string_view message, std::uint16_t runStep) {
  char address[16];
  std::snprintf(address, sizeof address, "%04X:%04X", static_cast<unsigned>(runStep),
                static_cast<unsigned>(console.answersTaken & 0xFFFF));
  std::string report(kLineEnd);
  report.append(message);
  report.append(" in module ORBWRITE at address ");
  report.append(address);
  report.append(kLineEnd);
  console.platform.Write(report);
  console.column = 0;
  AwaitKeyToReturn(console);
  return 255;
}

void AwaitKeyToReturn(Console& console) {
  Platform& platform = console.platform;
  if (!platform.InputIsTerminal() || !platform.OutputIsTerminal()) return;
  EndLine(console);
  {
    // Raw mode from before the message on, so that Ctrl+C is a key here, not a signal.
    const RawMode rawMode(platform);
    WriteText(console, "Press any key to return to system");
    platform.Pause();
    // The keys typed so far are dropped; a Ctrl+C among them is the key itself.
    bool keyPressed = platform.DiscardTypeAhead().find('\x03') != std::string::npos;
    while (!keyPressed) {
      const int key = platform.ReadByte();
      keyPressed = key != Platform::kWindowResized && key != Platform::kResumed;
    }
    // The rest of a key's sequence (F5 sends ESC [ 1 5 ~) and anything typed behind
    // it would otherwise reach the shell.
    while (platform.ReadByteWithin(kEscapeSequenceMilliseconds) >= 0) {
    }
    platform.DiscardTypeAhead();
  }
  EndLine(console);
}

}  // namespace orbwrite
