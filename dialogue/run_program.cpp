#include "dialogue/run_program.h"

#include <cstdint>
#include <optional>
#include <string>

#include "conversions/fatal_error.h"
#include "console/console.h"
#include "dialogue/enter_elements.h"
#include "dialogue/file_name.h"
#include "dialogue/output_file.h"
#include "dialogue/show_elements.h"
#include "dialogue/starting_set.h"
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
void RunSequence(Console& console, OutputFolder folder, FileSystem& files, const RunOptions& options,
                 const StartingSet* start, RunStep& runStep) {
  ElementSet elements{};
  std::int16_t setsEntered = 0;
  std::string titleLine, line1, line2;

  runStep = kClearScreen;
  ClearScreen(console);
  runStep = kShowBanner;
  for (const char* line : kBanner) ShowLine(console, line);

  runStep = kEnterElements;
  EnterElements(console, setsEntered, elements, start ? &start->answers : nullptr);
  runStep = kShowBlankLine;
  ShowLine(console, "");
  runStep = kShowSummary;
  ShowElements(console, elements);
  runStep = kMakeLines;
  MakeLines(elements, titleLine, line1, line2);
  runStep = kShowLines;
  for (const std::string& line : {std::string(), titleLine, line1, line2, std::string()}) {
    ShowLine(console, line);
  }

  runStep = kReadFileName;
  const std::string fileName =
      options.outputFile ? *options.outputFile
                         : ReadFileName(console, kFileNamePrompt,
                                        options.addsSet && options.fromFile ? *options.fromFile : "");
  runStep = kCheckFileName;
  if (fileName.empty()) return;
  runStep = kWriteFile;
  // The transcript so far goes out first: the file may be the standard output itself.
  console.platform.Flush();
  const ElementFileWrite written =
      WriteElementFile(files, folder, fileName, titleLine, line1, line2, options.addsSet);
  if (!written.warning.empty()) ShowWarning(console, written.warning);
  if (!written.refusal.empty()) {
    ShowWarning(console, written.refusal);
    RaiseFatalError("Path/File access error");
  }
}

}  // namespace

int RunProgram(Platform& platform, OutputFolder folder, FileSystem& files, const RunOptions& options) {
  Console console(platform);
  std::optional<StartingSet> start;
  if (options.fromFile) {
    start = ReadStartingSet(files, folder, *options.fromFile, options.sat);
    if (!start->warning.empty()) ShowWarning(console, start->warning);
    if (!start->refusal.empty()) {
      ShowWarning(console, start->refusal);
      return start->exitStatus;
    }
  }

  RunStep runStep = kNotStarted;
  try {
    int exitStatus = 0;
    try {
      RunSequence(console, folder, files, options, start ? &*start : nullptr, runStep);
    } catch (const FatalError& error) {
      // Unwinding has closed the output file by now.
      exitStatus = ReportFatalError(console, error.message, runStep);
    } catch (const BreakRequested&) {
      AwaitKeyToReturn(console);
    }
    platform.Flush();
    return exitStatus;
  } catch (const OutputLost& lost) {
    ShowWarning(console, LostOutputWarning(lost.error));
    return 255;
  }
}

}  // namespace orbwrite
