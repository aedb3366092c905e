/*
 * Runs the dialogue's screen and keyboard through console.platform. ReadAnswer echoes and collects
 * one answer and counts the finished ones in answersTaken; ReportFatalError prints that count as
 * the second half of its address, then waits for a key through AwaitKeyToReturn. Functions that
 * finish a line set console.column back to 0.
 */
#include "dialogue/console.h"

#include <cstdio>

#include "conversions/fatal_error.h"

namespace orbwrite {

namespace {

constexpr std::size_t kLongestAnswer = 255;
constexpr char kLineEnd[] = "\r\n";

}  // namespace

void ClearScreen(Console& console) {
  if (!console.platform.OutputIsTerminal()) return;
  console.platform.Write("\x1b[H\x1b[2J");
  console.column = 0;
}

void ShowText(Console& console, std::string_view text) { console.platform.Write(text); }

void ShowLine(Console& console, std::string_view text) {
  ShowText(console, text);
  console.platform.Write(kLineEnd);
  console.column = 0;
}

void ShowField(Console& console, std::string_view text) { console.platform.Write(text); }

std::string ReadAnswer(Console& console, std::string_view prompt) {
  Platform& platform = console.platform;
  ShowText(console, prompt);
  std::string answer;
  bool afterCarriageReturn = false;
  for (;;) {
    const int key = platform.ReadByte();
    // Input that ends before a CR or LF raises the error even when part of an answer has been
    // read.
    if (key == Platform::kEndOfInput) RaiseFatalError("Input past end of file");
    const bool lineFeedOfCrLf = key == '\n' && afterCarriageReturn;
    afterCarriageReturn = key == '\r';
    if (lineFeedOfCrLf) continue;
    if (key == '\r' || key == '\n') break;
    if (key == 3) {
      platform.DiscardTypeAhead();
      platform.Write("*Break*");
      throw BreakRequested{};
    }
    // A tab becomes blanks up to the next multiple of 8, counted from the start of the answer and
    // not of the screen line: after 5 characters it adds 3, after 8 it adds 8.
    const std::size_t wanted = key == '\t' ? 8 - answer.size() % 8 : 1;
    for (std::size_t i = 0; i < wanted; ++i) {
      // A full answer drops further keys with a bell, yet reading goes on until a line end. A tab
      // at 253 characters stores two of its three blanks and rings once.
      if (answer.size() == kLongestAnswer) {
        platform.Write("\a");
        break;
      }
      const char typed = key == '\t' ? ' ' : static_cast<char>(key);
      answer.push_back(typed);
      platform.Write(std::string_view(&typed, 1));
    }
  }
  platform.Write(kLineEnd);
  console.column = 0;
  ++console.answersTaken;
  return answer;
}

int ReportFatalError(Console& console, std::string_view message, std::uint16_t runStep) {
  char address[16];
  // Run step 0x12 after 3 answers gives 0012:0003; the mask keeps the count within four digits.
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
  // With either side redirected there is no wait, so a scripted run ends by itself.
  if (!platform.InputIsTerminal() || !platform.OutputIsTerminal()) return;
  platform.Write(kLineEnd);
  platform.Write("Press any key to return to system");
  platform.Pause();
  platform.EnterRawMode();
  platform.DiscardTypeAhead();
  platform.ReadByte();
  platform.LeaveRawMode();
  platform.Write(kLineEnd);
  console.column = 0;
}

}  // namespace orbwrite
