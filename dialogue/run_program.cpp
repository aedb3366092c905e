#include "dialogue/run_program.h"

#include <cstdint>
#include <string>

#include "conversions/fatal_error.h"
#include "console/console.h"
#include "dialogue/enter_elements.h"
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

// The run sequence; `runStep` follows it so that a fatal report can say where the
// run stopped.
void RunSequence(Console& console, std::uint16_t& runStep) {
  ElementSet elements{};
  std::int16_t setsEntered = 0;
  std::string titleLine, line1, line2;

  runStep = 1;
  ClearScreen(console);
  runStep = 2;
  for (const char* line : kBanner) ShowLine(console, line);

  runStep = 3;
  EnterElements(console, setsEntered, elements);
  runStep = 4;
  ShowLine(console, "");
  runStep = 5;
  ShowElements(console, elements);
  runStep = 6;
  MakeLines(elements, titleLine, line1, line2);
  runStep = 7;
  for (const std::string& line : {std::string(), titleLine, line1, line2, std::string()}) {
    ShowLine(console, line);
  }

  runStep = 8;
  const std::string fileName = ReadFileName(console, kFileNamePrompt);
  runStep = 9;
  if (fileName.empty()) return;
  runStep = 10;
  const OutputFolder folder{console.platform.FolderDescriptor(), console.platform.ConfinesOutputToFolder()};
  WriteElementFile(folder, fileName, titleLine, line1, line2);
}

}  // namespace

int RunProgram(Platform& platform) {
  Console console(platform);
  std::uint16_t runStep = 0;
  try {
    try {
      RunSequence(console, runStep);
      return 0;
    } catch (const FatalError& error) {
      // Unwinding has closed the output file by now.
      return ReportFatalError(console, error.message, runStep);
    } catch (const BreakRequested&) {
      AwaitKeyToReturn(console);
      return 0;
    }
  } catch (const OutputLost&) {
    return 255;
  }
}

}  // namespace orbwrite
