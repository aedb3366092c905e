#include "program/run_program.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/fatal_error.h"
#include "base/outcome.h"
#include "console/console.h"
#include "dialogue/element_fields.h"
#include "dialogue/enter_elements.h"
#include "dialogue/height_answers.h"
#include "files/output_file.h"
#include "dialogue/show_elements.h"
#include "program/add_set.h"
#include "program/file_step.h"
#include "program/lock_wait.h"
#include "program/run_step.h"
#include "program/starting_set.h"
#include "program/version.h"
#include "program/way_back.h"
#include "dialogue/set_answers.h"
#include "elements/element_set.h"
#include "elements/kept_lines.h"
#include "elements/make_lines.h"

namespace orbwrite {

namespace {

constexpr const char* kBanner[] = {
    "ORBWRITE - writes NORAD two-line element sets. Free software, no warranty.",
    "          by the ORBWRITE developers",
    "          Version " ORBWRITE_VERSION " ",
    "",
};


// A field of the record set to a value the line builder always writes: 0, or blanks.
void ClearField(const ElementField& field, ElementSet& elements) {
  std::visit(
      [&](auto member) {
        auto& value = elements.*member;
        if constexpr (std::is_arithmetic_v<std::remove_cvref_t<decltype(value)>>) {
          value = 0;
        } else {
          value.fill(' ');
        }
      },
      field.member);
}

// The lines the run writes: MakeLines' lines of the record; with a starting set, the
// set's own lines with only the changed answers' fields written in (KeptLines). The
// kept fields are built from cleared values, since their columns come from the set:
// a kept value the builder has no text for (a mean motion of 100 in the set's columns)
// cannot stop the lines, and only a changed field can overflow, named in `elements`.
// A UTC date answer's columns are written as their text (DateAnswerColumns). `kept`
// is which of the set's columns are kept, by field in prompt order.
SetLineTexts LinesToWrite(const ElementSet& elements, const StartingSet* start, const EnteredElements& entered,
                          const std::array<bool, kElementFieldCount>& kept) {
  const auto writeDateColumns = [&entered, &kept](SetLineTexts& lines) {
    for (std::size_t i = 0; i < kElementFields.size(); ++i) {
      if (kept[i]) continue;
      if (const std::optional<std::string> columns = DateAnswerColumns(kElementFields[i], entered.answers[i])) {
        WriteColumnsText(lines, kElementFields[i].inSet, *columns);
      }
    }
  };
  SetLineTexts made;
  if (start == nullptr) {
    MakeLines(elements, made.title, made.line1, made.line2);
    writeDateColumns(made);
    return made;
  }
  ElementSet changedOnly = elements;
  std::vector<LineColumns> changed;
  for (std::size_t i = 0; i < kElementFields.size(); ++i) {
    if (kept[i]) {
      ClearField(kElementFields[i], changedOnly);
    } else {
      changed.push_back(kElementFields[i].inSet);
    }
  }
  try {
    MakeLines(changedOnly, made.title, made.line1, made.line2);
  } catch (const FieldOverflow& overflow) {
    const ElementField* field = FieldAt(changedOnly, overflow.field);
    throw FieldOverflow{{overflow.message}, field ? FieldAddress(*field, elements) : nullptr};
  }
  writeDateColumns(made);
  return KeptLines(start->lines, made, changed);
}

// The prompts of the run.
const FieldTable& FieldsOfRun(const RunOptions& options) { return options.heights ? kHeightFields : kElementFields; }

// Asks the answer of `index` (prompt order) again on a terminal keyboard, from its
// answer as it stands, judged as in the entry: kept when it ends as the starting set
// gave it; a height against the other height. Nothing is refused there: a refused
// name is asked again.
void AskAnswerAgain(Console& console, std::size_t index, ElementSet& elements, EnteredElements& entered,
                    const StartingSet* start, const RunOptions& options) {
  const FieldTable& fields = FieldsOfRun(options);
  const std::optional<std::size_t> otherHeight = OtherHeightIndex(fields, index);
  FieldAnswer again = EnterField(console, fields[index], elements, entered.answers[index],
                                 {start ? &start->answers[index] : nullptr, options.addsSet,
                                  start ? &start->unusable[index] : nullptr,
                                  otherHeight ? &entered.answers[*otherHeight] : nullptr});
  entered.answers[index] = std::move(again.text);
  entered.kept[index] = again.kept;
}

// Whether the name answer is kept (`kept`, in prompt order).
bool NameKept(const std::array<bool, kElementFieldCount>& kept) {
  for (std::size_t i = 0; i < kElementFields.size(); ++i) {
    if (kElementFields[i].inSet.kind == ColumnsKind::kTitle) return kept[i];
  }
  return false;
}

// The summary, then the three lines. On a terminal keyboard a value too wide for its
// columns (or a drag term without a field, found by the summary) names its field,
// that field is asked again with its answer in the editor, and the summary and the
// lines are made anew; the answer given there is kept or changed as in the entry.
// With a starting set, the rows of a kept name and of kept drag terms show what the
// lines hold. On a terminal keyboard the epoch's row is followed by its date and its
// age at `now`. With --heights the eccentricity and the mean motion are worked out
// from the final heights and inclination (PutShapeOfHeights), and on a terminal
// keyboard the summary is followed by the heights the lines stand for.
void ShowSummaryAndMakeLines(Console& console, ElementSet& elements, EnteredElements& entered,
                             const StartingSet* start, const RunOptions& options, SetLineTexts& lines,
                             RunStep& runStep, std::chrono::system_clock::time_point now) {
  for (;;) {
    runStep = kShowBlankLine;
    ShowLine(console, "");
    try {
      runStep = kShowSummary;
      const std::array<bool, kElementFieldCount> kept =
          options.heights ? PutShapeOfHeights(entered.answers, entered.kept, start ? &start->lines : nullptr, elements)
                          : entered.kept;
      ShowElements(console, elements, start ? KeptValuesAsInLines(start->lines, kept) : ValuesAsInLines{},
                   console.platform.InputIsTerminal() ? std::optional(now) : std::nullopt);
      runStep = kMakeLines;
      lines = LinesToWrite(elements, start, entered, kept);
      if (options.heights && console.platform.InputIsTerminal()) ShowLine(console, HeightsLine(lines));
      return;
    } catch (const FieldOverflow& overflow) {
      const ElementField* field = FieldAt(elements, overflow.field);
      if (field == nullptr) throw;
      if (!console.platform.InputIsTerminal()) throw FieldFatalError{{overflow.message}, field};
      ShowLine(console, "");
      ShowLine(console, std::string(FieldName(*field)) + ": " + overflow.message +
                            " (too wide for its columns in line 1 or 2)");
      runStep = kEnterElements;
      AskAnswerAgain(console, static_cast<std::size_t>(field - kElementFields.data()), elements, entered, start,
                     options);
    }
  }
}

// The summary, the lines, and on a terminal keyboard the way back to any answer
// (AnswerToChange): the answer chosen is asked again, and the summary and the lines
// are shown anew, until Enter goes on.
void ShowLinesWithWayBack(Console& console, ElementSet& elements, EnteredElements& entered,
                          const StartingSet* start, const RunOptions& options, SetLineTexts& lines, RunStep& runStep,
                          std::chrono::system_clock::time_point now) {
  for (;;) {
    ShowSummaryAndMakeLines(console, elements, entered, start, options, lines, runStep, now);
    runStep = kShowLines;
    for (const std::string& line : {std::string(), lines.title, lines.line1, lines.line2, std::string()}) {
      ShowLine(console, line);
    }
    if (!console.platform.InputIsTerminal()) return;
    runStep = kChangeAnswers;
    const std::optional<std::size_t> index = AnswerToChange(console);
    if (!index) return;
    runStep = kEnterElements;
    AskAnswerAgain(console, *index, elements, entered, start, options);
  }
}

// The entry, the summary, the lines and the file, from `start` (null: none). With
// `named`, --answer's texts take the place of the set's answers (or of empty ones)
// where each prompt starts; kept or changed is still judged against the set. With
// either, every prompt has an answer to keep, and the end of redirected input keeps
// the rest. `offersFromFile`: --add's file name starts as the --from file's
// (WriteToNamedFile).
MaybeRefusal EnterAndWrite(Console& console, OutputFolder folder, FileSystem& files, const RunOptions& options,
                           const StartingSet* start, bool named, std::int16_t setsEntered, bool offersFromFile,
                           RunStep& runStep, std::chrono::system_clock::time_point now) {
  ElementSet elements{};
  SetLineTexts lines;
  runStep = kEnterElements;
  EnteredAnswers initial;
  if (start) initial = start->answers;
  bool answersNamed = false;
  for (std::size_t i = 0; named && i < initial.size(); ++i) {
    if (!options.answers[i]) continue;
    initial[i] = *options.answers[i];
    answersNamed = true;
  }
  EnteredElements entered = EnterElements(
      console, setsEntered, elements,
      {start ? &start->answers : nullptr, options.addsSet, &initial, start != nullptr || answersNamed,
       start ? &start->unusable : nullptr, &FieldsOfRun(options)});
  if (entered.refusal) return entered.refusal;
  ShowLinesWithWayBack(console, elements, entered, start, options, lines, runStep, now);
  // A record's name stood in no title line: it takes the style of the file's titles.
  const SetLines written{lines.title, lines.line1, lines.line2,
                         start != nullptr && start->fromSetFile && NameKept(entered.kept),
                         options.lineEnd ? std::string_view(*options.lineEnd) : std::string_view()};
  WriteToNamedFile(console, folder, files, options, written, runStep, offersFromFile);
  return std::nullopt;
}

// What the starting set has to say before the dialogue: the --sat note, the set's
// warnings, and at a terminal what --slip moved.
struct StartMessages {
  std::vector<std::string> notes;
  std::vector<std::string> warnings;
};

// The notes, then the warnings (ShowWarning: --strict stops at the first).
void ShowStartMessages(Console& console, const StartMessages& messages) {
  for (const std::string& note : messages.notes) ShowNote(console, note);
  for (const std::string& warning : messages.warnings) ShowWarning(console, warning);
}

// The run sequence; `runStep` follows it so that a fatal report can say where the
// run stopped. A refusal ends it before the file is touched (a name that --add
// refuses, redirected). A set pasted at any prompt (PastedSet) is the starting set
// from then on, as --from's would be, and --slip does not move it: the entry starts
// again at the first prompt with its values in the editor, --answer's texts no more.
// `afterBanner` is shown after the banner.
MaybeRefusal RunSequence(Console& console, OutputFolder folder, FileSystem& files, const RunOptions& options,
                         const StartingSet* start, const StartMessages& afterBanner, RunStep& runStep,
                         std::chrono::system_clock::time_point now) {
  runStep = kClearScreen;
  ClearScreen(console);
  runStep = kShowBanner;
  for (const char* line : kBanner) ShowLine(console, line);
  ShowStartMessages(console, afterBanner);

  std::optional<StartingSet> pasted, taken;
  console.judgePaste = [&taken](std::string_view bytes) {
    StartingSet set = StartingSetOfBytes(bytes, "paste", NameAnswer::kNameAlone);
    if (!set.refusal) {
      taken = std::move(set);
      return std::string();
    }
    if (set.holdsNone) return std::string("The paste holds no element set: nothing of it was typed.");
    if (set.refusal->exitStatus == kExitUsage) {
      return std::string("The paste holds more than one element set: nothing of it was typed.");
    }
    return "The paste's set is refused (" + set.refusal->message + "): nothing of it was typed.";
  };
  // Whether --add's file name starts as the --from file's is the --from file's to say,
  // whatever set a paste puts in its place.
  const bool offersFromFile = start == nullptr || (start->fromSetFile && !start->amongText);
  // No set before the first: the instructions show; after a paste they stand already.
  std::int16_t setsEntered = 0;
  for (;;) {
    try {
      return EnterAndWrite(console, folder, files, options, start, !pasted, setsEntered, offersFromFile, runStep,
                           now);
    } catch (const PastedSet&) {
      pasted = std::move(taken);
      if (options.heights) PutHeightAnswers(pasted->answers, pasted->unusable);
      start = &*pasted;
      setsEntered = 1;
      if (!pasted->note.empty()) ShowNote(console, pasted->note);
      for (const std::string& warning : pasted->warnings) ShowWarning(console, warning);
    }
  }
}

// The fatal error's line on the standard error, "<what>: <message>", so that a run
// whose standard output goes where nobody reads it (/dev/null, a file) still shows
// why it ended. Not when the standard error is the standard output: the report is
// there already.
void ShowFatalErrorLine(Console& console, std::string_view line) {
  if (!console.platform.ErrorIsSameAsOutput()) ShowNote(console, line);
}

}  // namespace

int RunProgram(Platform& platform, OutputFolder folder, FileSystem& files, const RunOptions& options,
               std::chrono::system_clock::time_point now) {
  Console console(platform);
  console.stopsAtWarning = options.strict && !platform.InputIsTerminal();
  std::optional<StartingSet> start;
  StartMessages startMessages;
  if (options.fromFile) {
    // Redirected, an answer is kept as it always was: the same as the title line.
    start = ReadStartingSet(files, folder, *options.fromFile, options.sat.value_or(""),
                            platform.InputIsTerminal() ? NameAnswer::kNameAlone : NameAnswer::kTitleWhole);
    if (start->refusal) {
      ShowError(console, start->refusal->message);
      return start->refusal->exitStatus;
    }
    if (options.slip) {
      // Before the dialogue, so that the prompts start from the moved values. Redirected,
      // no note: the standard error stays as a plain run's with those answers.
      const SlipOutcome slip = SlipStartingSet(*start, *options.slip);
      if (slip.refusal) {
        ShowError(console, slip.refusal->message);
        return slip.refusal->exitStatus;
      }
      // A slip that moves nothing (0, or less than the columns' last digits) has no note.
      if (platform.InputIsTerminal() && !slip.note.empty()) startMessages.notes.push_back(slip.note);
    }
    if (options.heights) PutHeightAnswers(start->answers, start->unusable);
    if (!start->note.empty()) startMessages.notes.insert(startMessages.notes.begin(), start->note);
    startMessages.warnings = start->warnings;
  }
  // A terminal's screen is cleared before the banner: what is said about the starting
  // set waits until after it, where it is still seen. Where a warning can stop the run
  // (--strict, redirected), it stops it here, before the dialogue shows anything.
  if (!platform.OutputIsTerminal() || console.stopsAtWarning) {
    try {
      ShowStartMessages(console, startMessages);
    } catch (const WarningStop&) {
      return kExitStrict;
    }
    startMessages = {};
  }
  // A file named by -o that the write would refuse now is refused before the dialogue,
  // as an unusable --from file is, so that no answers are typed in vain.
  if (options.outputFile) {
    LockWait lockWait(console, *options.outputFile, false);
    // A file that --from has just read whole, refused had it held anything but sets,
    // needs only the write's plan checked, not its sets judged a second time.
    const bool setsJudged = options.fromFile == options.outputFile && start->fromSetFile && !start->amongText;
    const MaybeRefusal refusal = CheckOutputFile(
        files, folder, *options.outputFile, ContentsOfAnySet(*options.outputFile, options.addsSet && !setsJudged),
        [&lockWait](std::chrono::milliseconds waited, WaitingFor cause) { lockWait.Waited(waited, cause); });
    if (refusal) {
      ShowError(console, refusal->message);
      return refusal->exitStatus;
    }
  }

  RunStep runStep = kNotStarted;
  try {
    int exitStatus = kExitNormal;
    try {
      if (const MaybeRefusal refusal =
              RunSequence(console, folder, files, options, start ? &*start : nullptr, startMessages, runStep, now)) {
        platform.Flush();   // the transcript so far, then the refusal
        ShowError(console, refusal->message);
        exitStatus = refusal->exitStatus;
      }
    } catch (const FieldFatalError& error) {
      // Unwinding has closed the output file by now.
      ShowFatalErrorLine(console, std::string(FieldName(*error.field)) + ": " + error.message);
      exitStatus = ReportFatalError(console, error.message, runStep);
    } catch (const FileFatalError& error) {
      if (!error.reasonShown) ShowFatalErrorLine(console, error.fileName + ": " + error.message);
      exitStatus = ReportFatalError(console, error.message, runStep);
    } catch (const FatalError& error) {
      if (!error.reasonShown) ShowFatalErrorLine(console, error.message);
      exitStatus = ReportFatalError(console, error.message, runStep);
    } catch (const BreakRequested&) {
      AwaitKeyToReturn(console);
    } catch (const WarningStop&) {
      // --strict: the warning is on the standard error, the file untouched.
      exitStatus = kExitStrict;
    }
    platform.Flush();
    return exitStatus;
  } catch (const OutputLost& lost) {
    ShowError(console, LostOutputWarning(lost.error));
    return kExitFatal;
  }
}

}  // namespace orbwrite
