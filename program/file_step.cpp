#include "program/file_step.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "base/fatal_error.h"
#include "base/outcome.h"
#include "dialogue/file_name.h"
#include "files/output_file.h"
#include "program/file_questions.h"
#include "program/file_sets.h"
#include "program/lock_wait.h"

namespace orbwrite {

namespace {

constexpr char kFileNamePrompt[] = "Enter FILENAME for 2-Line Elements:  ";

// The line after the file is written, on a terminal keyboard.
std::string WrittenLine(const std::string& fileName, FileWritten written, bool addsSet, const SetsWritten& sets,
                        std::string_view titleLine, std::string_view line1) {
  if (written == FileWritten::kCreated) return "Written to new file " + fileName + ".";
  if (written == FileWritten::kNotAFile) return "Written to " + fileName + ".";   // a device: nothing replaced
  if (!addsSet) return "Written to " + fileName + ", replacing the file that was there.";
  // A device or a stream is not read: there are no sets to speak of.
  return sets.oldFileRead ? AddedSetLine(fileName, sets, titleLine, line1) : "Written to " + fileName + ".";
}

// The questions about the file `fileName` (AskAboutFile), then the file written: true
// once it is, false when the name is to be asked again (the answers want another, or a
// terminal keyboard has been shown a refusal). When the file has changed since the
// questions were answered, the write is refused under its lock and they are asked
// again, from what it holds now.
bool AskThenWrite(Console& console, OutputFolder folder, FileSystem& files, const RunOptions& options,
                  const std::string& fileName, const SetLines& lines, RunStep& runStep) {
  const bool keyboard = console.platform.InputIsTerminal();
  // Read where a question or a warning may come of it; redirected, --add names what it
  // finds in the make, under the lock.
  std::optional<SetsFound> found;
  if (keyboard || !options.addsSet) found = ReadSetsBeforeWrite(files, folder, fileName, lines.line1);
  for (;;) {
    if (keyboard) runStep = kAskAboutFile;
    const FileAnswers answers = AskAboutFile(console, fileName, found, options.addsSet, lines.titleLine);
    if (answers.anotherName) return false;
    runStep = kWriteFile;
    std::string refusal;
    try {
      WriteWarnings warnings{console.stopsAtWarning, {}};
      SetsWritten sets;
      LockWait lockWait(console, fileName, true);
      const FileWrite written = WriteOutputFile(
          files, folder, fileName,
          SetContents(fileName, lines, answers.addsSet, warnings, &sets, keyboard ? &answers.answered : nullptr),
          [&lockWait](std::chrono::milliseconds waited, WaitingFor cause) { lockWait.Waited(waited, cause); });
      if (written.refusal && written.refusal->exitStatus == kExitStrict) {
        ShowWarning(console, written.refusal->message);   // which stops the run here
        throw WarningStop{};
      }
      for (const std::string& warning : warnings.texts) ShowWarning(console, warning);
      if (!written.refusal) {
        if (keyboard) ShowLine(console, WrittenLine(fileName, written.written, answers.addsSet, sets, lines.titleLine, lines.line1));
        return true;
      }
      if (sets.changedSinceAnswered) {
        ShowLine(console, written.refusal->message);
        found = sets.found;
        continue;
      }
      refusal = written.refusal->message;
    } catch (const ExplainedFileError& error) {
      // The reason goes to the standard error, beside the fatal message.
      ShowError(console, fileName + ": " + error.reason);
      if (!keyboard) throw FileFatalError{{error.message, true}, fileName};
      ShowLine(console, error.message);
    } catch (const FatalError& error) {
      if (!keyboard) throw FileFatalError{{error.message}, fileName};
      ShowLine(console, error.message);
    }
    // A file that holds anything but element sets is left as it is.
    if (!refusal.empty()) {
      if (!keyboard) {
        ShowError(console, refusal);
        throw FileFatalError{{"Path/File access error", true}, fileName};
      }
      ShowLine(console, refusal);
    }
    return false;
  }
}

}  // namespace

void WriteToNamedFile(Console& console, OutputFolder folder, FileSystem& files, const RunOptions& options,
                      const SetLines& lines, RunStep& runStep, bool fromFileHoldsSets) {
  std::optional<std::string> namedFile = options.outputFile;
  std::string startingAnswer = options.addsSet && options.fromFile && fromFileHoldsSets
                                   ? FileNameAnswer(*options.fromFile)
                                   : std::string();
  for (;;) {
    runStep = kReadFileName;
    const std::string fileName = namedFile ? *std::exchange(namedFile, std::nullopt)
                                           : ReadFileName(console, kFileNamePrompt, startingAnswer);
    runStep = kCheckFileName;
    if (fileName.empty()) return;
    runStep = kWriteFile;
    // The transcript so far goes out first: the file may be the standard output itself.
    console.platform.Flush();
    if (AskThenWrite(console, folder, files, options, fileName, lines, runStep)) return;
    startingAnswer = FileNameAnswer(fileName);
  }
}

}  // namespace orbwrite
