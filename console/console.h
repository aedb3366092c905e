#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "console/platform.h"

namespace orbwrite {

// The screen and keyboard of one run. On a terminal the cursor column is followed so
// that a text which does not fit in what is left of the row begins on the next one;
// on redirected output there is no row width and nothing is moved or wrapped, and no
// cursor-control sequence is ever written. Every line end written is CR LF. On a
// terminal, texts are shown with their control characters as "?", by how the terminal
// reads bytes (Platform::Display, terminal_text.h);
// redirected output gets every byte as it is.
//
// Answers typed on a terminal are edited in raw mode (line_editor.h for the keys,
// answer_screen.h for the rows they are shown on). When the keyboard is a terminal
// but the output is redirected, the keys are edited the same way, nothing is shown
// while typing, and the answer as it stands at Enter is written behind its prompt.
// What the run makes of a paste of several lines (ReadAnswer), its line ends LF: the
// empty text when it takes the paste, or the line that says why it does not.
using PasteJudge = std::function<std::string(std::string_view lines)>;

struct Console {
  explicit Console(Platform& platformOfRun) : platform(platformOfRun) {}

  Platform& platform;
  // Cursor column on a terminal: 0 at the start of a row, the width when the row is
  // full and the terminal's wrap is pending (the next character begins the next row).
  int column = 0;
  int answersTaken = 0;       // answers completed so far, for the fatal report's address
  // The last byte of redirected input was a CR: an LF right after it belongs to that
  // line end, also when the CR ended the answer before.
  bool afterCarriageReturn = false;
  // --strict with redirected input: the first warning ends the run (ShowWarning).
  bool stopsAtWarning = false;
  // Takes a paste of several lines at a prompt; none refuses them all.
  PasteJudge judgePaste;
};

// Clears a terminal screen and puts the cursor top left; writes nothing when the
// output is redirected.
void ClearScreen(Console& console);

// The text at the cursor; the cursor stays behind it on the same row. A text that
// does not fit in the rest of a row already begun starts on the next row.
void ShowText(Console& console, std::string_view text);

// ShowText, then a line end (CR LF).
void ShowLine(Console& console, std::string_view text);

// A field at the cursor as it is, never moved to the next row for want of room.
void ShowField(Console& console, std::string_view text);

// Shows the prompt, lets the operator type and edit an answer of up to 255
// characters, ends the line at Enter and returns the answer unchanged (blanks,
// commas and quotation marks kept). Ctrl+C discards the keys typed ahead, shows
// "*Break*" behind the answer and throws BreakRequested. The end of the input throws
// FatalError "Input past end of file", except that redirected input ending after
// one byte of an answer or more ends that answer as its line end would (and
// ReadTypedAnswer can take the end as an empty answer, InputEnd). The terminal
// is back in the modes it was found in on every way out.
//
// On a terminal that sends pastes bracketed (Platform::EnterPasteMode), a paste is
// judged whole, its line ends (CR, LF or CR LF) taken as LF. A paste of one line
// (no line end, or one at its end) is typed into the answer: its characters and tabs,
// its other control bytes dropped. A paste of several lines that Console::judgePaste
// takes throws PastedSet, the answer's row ended. Any other (refused there, or longer
// than kLongestPaste) rings the bell and shows the line that says why, or "The paste
// holds no element set: nothing of it was typed.", and the prompt comes again with
// the answer as it stood.
//
// On a terminal keyboard the answer starts as `initialAnswer` (its first 255
// characters), shown behind the prompt with the cursor at its end, and is edited
// from there; Enter returns it as it then stands. Redirected input starts from an
// empty answer: the initial answer is not typed for it.
//   redirected "ab\tc\r"      -> "ab      c", written "<prompt>ab      c\r\n"
//   typed "abc" Left "X" Enter -> "abXc"
//   initial "51,6416", typed Backspace x5 ".6416" Enter -> "51.6416"
std::string ReadAnswer(Console& console, std::string_view prompt,
                       std::string_view initialAnswer = {});

// Where an answer starts on a terminal keyboard: `initial` in the editor, as for
// ReadAnswer. With `recalled`, Up puts it in the editor in place of what stands there
// and Down puts `initial` back, each whole, with the cursor at its end; without it Up
// and Down do nothing. Redirected input uses neither.
struct AnswerStart {
  std::string_view initial{};
  std::optional<std::string_view> recalled{};
};

// An answer, and whether it is cut: characters past the 255 it holds were refused
// (typed, pasted or redirected bytes, or an initial answer longer than 255), and it
// still held 255 at Enter, so that it is not all that was given.
struct TypedAnswer {
  std::string text;
  bool cut = false;
};

// What redirected input that has ended before an answer's first byte gives: the fatal
// error "Input past end of file" (ReadAnswer), or an empty answer, shown as an empty
// line shows it (the prompt and the line end), for a dialogue whose prompts keep what
// they start from at an empty answer. A terminal's end is fatal either way.
enum class InputEnd { kFatal, kEmptyAnswer };

// ReadAnswer, starting from `start`, with the cut told. ReadAnswer is its text.
//   redirected 300 "x" and CR -> 255 "x", cut (and 45 bells written)
//   initial ".0006703", recalled "0006703", typed Up Enter -> "0006703"
TypedAnswer ReadTypedAnswer(Console& console, std::string_view prompt, const AnswerStart& start = {},
                            InputEnd atInputEnd = InputEnd::kFatal);

// A line on the standard error, for whoever runs the program: "orbwrite: ", the text
// and LF (the standard error has no column of the console's to follow, and a terminal
// in its usual modes makes the LF a line end). When the standard error is a terminal
// the text's control characters are shown as "?" (terminal_text.h); otherwise every byte is
// written as it is. A text of several lines (an LF between them, as in a list of sets)
// is drawn line by line on a terminal too, the lines after the first without
// "orbwrite: ". Standard output is not touched. For refusals, reasons and errors.
//   "x.tle: Path not found" -> "orbwrite: x.tle: Path not found\n"
void ShowError(Console& console, std::string_view text);

// A warning: an answer or a file the run goes on with, though it may not be what was
// meant (a doubtful answer, a duplicate catalogue number). Shown as ShowError shows
// it; when the run stops at warnings (Console::stopsAtWarning), it then throws
// WarningStop.
//   "NORAD Number: read as 25 (\"x\" not used)."
//     -> "orbwrite: NORAD Number: read as 25 (\"x\" not used).\n"
void ShowWarning(Console& console, std::string_view text);

// A note: what the run did or waits for, never a reason to stop (a wait for a lock).
// Shown as ShowError shows it.
void ShowNote(Console& console, std::string_view text);

// Thrown by ShowWarning when the run stops at its first warning, which has been shown.
struct WarningStop {};

// The warning's text for a standard output that cannot be written, naming the errno:
//   ENOSPC -> "cannot write the standard output: No space left on device"
//   0      -> "cannot write the standard output"
std::string LostOutputWarning(int error);

// A paste that Console::judgePaste took, at a prompt whose row has been ended.
struct PastedSet {};

// Ctrl+C or Ctrl+Break while an answer was edited: "*Break*" has been shown.
struct BreakRequested {};

// The fatal report: a line end, "<message> in module ORBWRITE at address SSSS:AAAA",
// a line end, and on an interactive console the wait for a key. SSSS is the step of
// the run sequence that failed and AAAA the number of answers taken before it, both
// in upper-case hexadecimal. The caller has closed every file already. Returns the
// exit status, 255.
int ReportFatalError(Console& console, std::string_view message, std::uint16_t runStep);

// After a fatal error or a break, on an interactive console only (neither side
// redirected): a line end, "Press any key to return to system", a short pause, the
// keys typed so far discarded, one key awaited (not shown), the rest of its sequence
// and any type-ahead discarded, a line end. The keyboard is in raw mode from the
// message to the key, so Ctrl+C is a key like any other, also during the pause.
void AwaitKeyToReturn(Console& console);

}  // namespace orbwrite
