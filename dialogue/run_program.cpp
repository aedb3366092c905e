/*
 * Carries one run from the cleared screen to the written file and turns each way it can end into
 * an exit status. RunSequence hands one element set, then the three lines made from it, from step
 * to step, and sets the caller's `runStep` before each, so the number outlives the unwinding.
 * RunProgram handles fatal errors and breaks in an inner try and lost output in an outer one,
 * which also covers the reporting itself.
 */
#include "dialogue/run_program.h"

#include <cstdint>
#include <string>

#include "conversions/fatal_error.h"
#include "console/console.h"
#include "dialogue/enter_elements.h"
#include "dialogue/file_name.h"
#include "dialogue/output_file.h"
#include "dialogue/show_elements.h"
#include "elements/element_set.h"
#include "elements/make_lines.h"

namespace orbwrite {

namespace {

constexpr const char* kBanner[] = {
    "ORBWRITE - writes NORAD two-line element sets. Free software, no warranty.",
    "          by the ORBWRITE developers",
    "          Version " ORBWRITE_VERSION " ",
    "",
};

constexpr char kFileNamePrompt[] = "Enter FILENAME for 2-Line Elements:  ";

// The steps of the run, in order; the fatal report's address gives the number of the
// one that failed.
enum RunStep : std::uint16_t {
  // The values show in reports as four hexadecimal digits (kWriteFile, 10, as 000A), so
  // renumbering a step changes the messages users and tests see.
  kNotStarted = 0,
  kClearScreen = 1,
  kShowBanner = 2,
  kEnterElements = 3,
  kShowBlankLine = 4,
  kShowSummary = 5,
  kMakeLines = 6,
  kShowLines = 7,
  kReadFileName = 8,
  kCheckFileName = 9,
  kWriteFile = 10,
};

// The run sequence; `runStep` follows it so that a fatal report can say where the
// run stopped.
void RunSequence(Console& console, OutputFolder folder, FileSystem& files, RunStep& runStep) {
  ElementSet elements{};
  std::int16_t setsEntered = 0;
  std::string titleLine, line1, line2;

  runStep = kClearScreen;
  ClearScreen(console);
  runStep = kShowBanner;
  for (const char* line : kBanner) ShowLine(console, line);

  runStep = kEnterElements;
  EnterElements(console, setsEntered, elements);
  runStep = kShowBlankLine;
  ShowLine(console, "");
  runStep = kShowSummary;
  ShowElements(console, elements);
  runStep = kMakeLines;
  MakeLines(elements, titleLine, line1, line2);
  runStep = kShowLines;
  // The empty strings at both ends give a blank row before and after the lines.
  for (const std::string& line : {std::string(), titleLine, line1, line2, std::string()}) {
    ShowLine(console, line);
  }

  runStep = kReadFileName;
  const std::string fileName = ReadFileName(console, kFileNamePrompt);
  runStep = kCheckFileName;
  // An empty name is a normal end: no file, status 0.
  if (fileName.empty()) return;
  runStep = kWriteFile;
  WriteElementFile(files, folder, fileName, titleLine, line1, line2);
}

}  // namespace

int RunProgram(Platform& platform, OutputFolder folder, FileSystem& files) {
  Console console(platform);
  RunStep runStep = kNotStarted;
  try {
    int exitStatus = 0;
    try {
      RunSequence(console, folder, files, runStep);
    } catch (const FatalError& error) {
      // Unwinding has closed the output file by now.
      exitStatus = ReportFatalError(console, error.message, runStep);
    } catch (const BreakRequested&) {
      // `exitStatus` is left at 0, so a break counts as a normal end.
      AwaitKeyToReturn(console);
    }
    // Still inside the outer try, so that output lost only at the flush gives 255 instead of
    // `exitStatus`.
    platform.Flush();
    return exitStatus;
  } catch (const OutputLost& lost) {
    ShowWarning(console, LostOutputWarning(lost.error));
    return 255;
  }
}

}  // namespace orbwrite
