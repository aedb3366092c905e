#include "dialogue/enter_elements.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "base/plain_text.h"
#include "testing/fatal_error_testing.h"
#include "console/console.h"
#include "testing/emulated_terminal.h"
#include "testing/scripted_platform.h"
#include "dialogue/element_fields.h"
#include "elements/element_set.h"

namespace orbwrite {
namespace {

const std::string kInstructions =
    "Enter 2-LINE ELEMENTS\r\n"
    "\r\n"
    "Enter the required data as prompted. Most essential data is\r\n"
    "so-called Keplerian Orbital Data available to amateur radio\r\n"
    "enthusiasts. Other data may be inserted if available or may\r\n"
    "be omitted if not. Accuracy may be affected, see documentation.\r\n"
    "\r\n";

// The answers of the worked two-line example, in prompt order.
const std::vector<std::string> kWorkedAnswers = {
    "TESTSAT 1", "25544",    "98067A",    "95123.45678901", "123",         "51.6416",
    "247.4619",  ".0006703", "130.536",   "325.0288",       "15.72125391", "563",
    ".00012345", "",         "12345-4",
};

std::uint64_t Bits(double value) { return std::bit_cast<std::uint64_t>(value); }
std::uint32_t Bits(float value) { return std::bit_cast<std::uint32_t>(value); }

// The keys of the answers, each ended by Enter.
std::string Typed(const std::vector<std::string>& answers) {
  std::string keys;
  for (const std::string& answer : answers) keys += answer + "\r";
  return keys;
}

// The program's prompts with their answers echoed, for the first `count` answers.
std::string Transcript(const std::vector<std::string>& answers, std::size_t count) {
  std::string shown;
  for (std::size_t i = 0; i < count; ++i) shown += PromptText(kElementFields[i]) + answers[i] + "\r\n";
  return shown;
}

std::vector<std::string> WorkedWith(std::size_t prompt, const std::string& answer) {
  std::vector<std::string> answers = kWorkedAnswers;
  answers[prompt] = answer;
  return answers;
}

struct Entry {
  ElementSet elements{};
  std::string shown;
};

Entry Enter(const std::vector<std::string>& answers, std::int16_t setsEntered = 0) {
  ScriptedPlatform platform(Typed(answers));
  Console console(platform);
  Entry entry;
  EnterElements(console, setsEntered, entry.elements);
  EXPECT_EQ(platform.inputPosition, platform.input.size()) << "every answer is read";
  entry.shown = platform.output;
  return entry;
}

// An entry that ends in a fatal error: what was stored and shown up to then.
struct Stopped {
  ElementSet elements{};
  std::string message;
  std::string shown;
  std::size_t keysRead = 0;
};

Stopped EnterUntilFatal(const std::string& keys) {
  ScriptedPlatform platform(keys);
  Console console(platform);
  std::int16_t setsEntered = 0;
  Stopped stopped;
  stopped.message = FatalMessageOf([&] { EnterElements(console, setsEntered, stopped.elements); });
  stopped.shown = platform.output;
  stopped.keysRead = platform.inputPosition;
  return stopped;
}

TEST(EnterElementsTest, TheWorkedExampleFillsEveryField) {
  const Entry entry = Enter(kWorkedAnswers);
  EXPECT_EQ(entry.shown, kInstructions + Transcript(kWorkedAnswers, 15));

  const ElementSet& e = entry.elements;
  EXPECT_EQ(FieldText(e.satelliteName), "TESTSAT 1      ");
  EXPECT_EQ(e.noradNumber, 25544);
  EXPECT_EQ(FieldText(e.iauDesignation), "98067A  ");
  EXPECT_EQ(Bits(e.epochTime), Bits(95123.45678901));
  EXPECT_EQ(e.elementSetNumber, 123);
  EXPECT_EQ(Bits(e.inclination), Bits(51.6416));
  EXPECT_EQ(Bits(e.raAscendNode), Bits(247.4619));
  EXPECT_EQ(Bits(e.eccentricity), Bits(0.0006703));
  EXPECT_EQ(Bits(e.argOfPerigee), Bits(130.536));
  EXPECT_EQ(Bits(e.meanAnomaly), Bits(325.0288));
  EXPECT_EQ(Bits(e.meanMotion), Bits(15.72125391));
  EXPECT_EQ(e.epochRev, 563);
  EXPECT_EQ(Bits(e.ndot2), Bits(0.00012345));
  EXPECT_EQ(Bits(e.nddot6), 0u);
  EXPECT_EQ(Bits(e.bstar), 0x374F1D5Fu);
}

TEST(EnterElementsTest, InstructionsOnlyBeforeTheFirstSet) {
  const struct {
    std::int16_t setsEntered;
    bool instructions;
  } cases[] = {{-1, true}, {0, true}, {1, false}, {2, false}};
  for (const auto& c : cases) {
    const Entry entry = Enter(kWorkedAnswers, c.setsEntered);
    EXPECT_EQ(entry.shown, (c.instructions ? kInstructions : "") + Transcript(kWorkedAnswers, 15))
        << c.setsEntered;
  }
}

TEST(EnterElementsTest, AnswersAreConvertedAsTyped) {
  // Text fields: cut, first byte upper-cased, padded.
  EXPECT_EQ(FieldText(Enter(WorkedWith(0, "\x82toile")).elements.satelliteName),
            "\x90toile         ");
  EXPECT_EQ(FieldText(Enter(WorkedWith(0, "\x98ohkoh")).elements.satelliteName),
            "Yohkoh         ");
  EXPECT_EQ(FieldText(Enter(WorkedWith(0, "cubesat number twenty")).elements.satelliteName),
            "Cubesat number ");
  EXPECT_EQ(FieldText(Enter(WorkedWith(0, "")).elements.satelliteName), "               ");
  EXPECT_EQ(FieldText(Enter(WorkedWith(2, "1998-067ab")).elements.iauDesignation), "1998-067");
  EXPECT_EQ(FieldText(Enter(WorkedWith(2, "")).elements.iauDesignation), "        ");

  // Numbers: the whole answer goes to ParseNumber, then to the field's type.
  EXPECT_EQ(Enter(WorkedWith(1, " 2 5 5 4 4 ")).elements.noradNumber, 25544);
  EXPECT_EQ(Enter(WorkedWith(1, "&H63C8")).elements.noradNumber, 25544);
  EXPECT_EQ(Enter(WorkedWith(1, "25544.5")).elements.noradNumber, 25544);
  EXPECT_EQ(Enter(WorkedWith(4, "122.5")).elements.elementSetNumber, 122);
  EXPECT_EQ(Enter(WorkedWith(4, "")).elements.elementSetNumber, 0);
  EXPECT_EQ(Enter(WorkedWith(11, "45678")).elements.epochRev, 45678);
  EXPECT_EQ(Bits(Enter(WorkedWith(5, "51.6416 deg")).elements.inclination), Bits(51.6416));
  EXPECT_EQ(Bits(Enter(WorkedWith(7, "")).elements.eccentricity), Bits(0.0));
  EXPECT_EQ(Bits(Enter(WorkedWith(13, "10000-8")).elements.nddot6), Bits(1E-9f));
  EXPECT_EQ(Bits(Enter(WorkedWith(14, "")).elements.bstar), 0u);
}

TEST(EnterElementsTest, AlphaFiveNumbersAndSignedDragTerms) {
  EXPECT_EQ(Enter(WorkedWith(1, "E8493")).elements.noradNumber, 148493);
  EXPECT_EQ(Enter(WorkedWith(1, " z9999 ")).elements.noradNumber, 339999);
  EXPECT_EQ(Enter(WorkedWith(1, "148493")).elements.noradNumber, 148493);
  EXPECT_EQ(Enter(WorkedWith(1, "I0001")).elements.noradNumber, 0);
  EXPECT_EQ(Enter(WorkedWith(1, "A 0001")).elements.noradNumber, 0);

  const float kBstar = std::bit_cast<float>(0x374F1D5Fu);   // what 12345-4 stores
  EXPECT_EQ(Bits(Enter(WorkedWith(14, "-12345-4")).elements.bstar), Bits(-kBstar));
  EXPECT_EQ(Bits(Enter(WorkedWith(14, " 12345-4")).elements.bstar), Bits(kBstar));
  EXPECT_EQ(Bits(Enter(WorkedWith(14, "12345-4 ")).elements.bstar), Bits(kBstar));
  EXPECT_EQ(Bits(Enter(WorkedWith(14, "+ 12345-4")).elements.bstar), Bits(kBstar));
  EXPECT_EQ(Bits(Enter(WorkedWith(14, "-")).elements.bstar), 0u);
  EXPECT_EQ(Bits(Enter(WorkedWith(13, "-12345-4")).elements.nddot6), Bits(-kBstar));
  EXPECT_EQ(Bits(Enter(WorkedWith(13, "   ")).elements.nddot6), 0u);

  // The echo shows the answers as typed.
  std::vector<std::string> answers = WorkedWith(1, " e8493");
  answers[13] = "- 12345-4";
  answers[14] = "  -11606-4 ";
  EXPECT_EQ(Enter(answers).shown, kInstructions + Transcript(answers, 15));
}

TEST(EnterElementsTest, AFatalConversionEndsTheEntryRightAfterItsAnswer) {
  const struct {
    std::size_t prompt;
    const char* answer;
    const char* message;
  } cases[] = {
      {1, "1E400", "Overflow"},
      {1, "2147483648", "Overflow"},
      {3, "2.5%", "Type mismatch"},
      {4, "40000", "Overflow"},
      {5, "&H-1", "Overflow"},
      {11, "2147483647.5", "Overflow"},
      {13, "1%3-4", "Type mismatch"},
      {14, "12345", "Overflow"},
      {13, " -12345 ", "Overflow"},
  };
  for (const auto& c : cases) {
    const std::vector<std::string> answers = WorkedWith(c.prompt, c.answer);
    const std::vector<std::string> answered(answers.begin(), answers.begin() + c.prompt + 1);
    const Stopped stopped = EnterUntilFatal(Typed(answers));
    EXPECT_EQ(stopped.message, c.message) << c.answer;
    EXPECT_EQ(stopped.shown, kInstructions + Transcript(answers, c.prompt + 1)) << c.answer;
    EXPECT_EQ(stopped.keysRead, Typed(answered).size()) << c.answer;
    EXPECT_EQ(FieldText(stopped.elements.satelliteName), "TESTSAT 1      ") << "stored before";
  }
}

constexpr std::size_t kNone = kElementFieldCount;

// Every answer kept but the one of `changed` (kNone: every one).
std::array<bool, kElementFieldCount> KeptBut(std::size_t changed) {
  std::array<bool, kElementFieldCount> kept;
  kept.fill(true);
  if (changed != kNone) kept[changed] = false;
  return kept;
}

// With a starting set an answer that ends as the set gave it is kept and never
// doubtful; without one, an empty answer is judged as any other.
TEST(EnterElementsTest, AKeptAnswerIsNeverDoubtful) {
  EnteredAnswers starting;
  std::copy(kWorkedAnswers.begin(), kWorkedAnswers.end(), starting.begin());
  starting[0] = "NOAA 20 (JPSS-1)";   // cut to 15: doubtful when typed
  starting[10] = "";                  // a mean motion of 0: doubtful when typed
  const struct {
    const EnteredAnswers* start;
    std::string keys;
    std::array<bool, kElementFieldCount> kept;
    const char* warnings;
  } cases[] = {
      {&starting, std::string(15, '\r'), KeptBut(kNone), ""},
      {&starting, "NOAA 20 (JPSS-1)" + std::string(15, '\r'), KeptBut(kNone), ""},
      {&starting, "NOAA 20 (JPSS-1) X" + std::string(15, '\r'), KeptBut(0),
       "orbwrite: Satellite Name: read as \"NOAA 20 (JPSS-1\" (\") X\" cut off).\n"},
      {nullptr, Typed(WorkedWith(10, "")), {},
       "orbwrite: Mean Motion: read as 0 (expected above 0, up to 20).\n"},
  };
  for (const auto& c : cases) {
    ScriptedPlatform platform(c.keys);
    Console console(platform);
    ElementSet elements{};
    const EnteredElements entered = EnterElements(console, 0, elements, {c.start, false});
    EXPECT_EQ(entered.kept, c.kept) << c.keys;
    EXPECT_EQ(platform.errorOutput, c.warnings) << c.keys;
    EXPECT_FALSE(entered.refusal);
  }
}

// A prompt can start from an answer other than the starting set's: an empty line, or
// the end of the input where it keeps the answers, takes that answer, judged as typed
// and kept only when it is the set's own. The prompts after the end are shown as empty
// lines are.
TEST(EnterElementsTest, APromptStartsFromItsInitialAnswerAndTheEndOfInputKeepsTheRest) {
  EnteredAnswers starting;
  std::copy(kWorkedAnswers.begin(), kWorkedAnswers.end(), starting.begin());
  EnteredAnswers epoch = starting;
  epoch[3] = "24001.5";
  EnteredAnswers comma = starting;
  comma[5] = "51,6416";
  std::vector<std::string> withEpoch = kWorkedAnswers;
  withEpoch[3] = "24001.5";
  const struct {
    const char* what;
    const EnteredAnswers* start;
    const EnteredAnswers* initial;
    std::vector<std::string> typed;   // the first answers, each ended by Enter; then the input ends
    std::array<bool, kElementFieldCount> kept;
    std::vector<std::string> answers;
    const char* warnings;
  } cases[] = {
      {"the end keeps the set's and the initial answers", &starting, &epoch, {}, KeptBut(3), withEpoch, ""},
      {"empty lines and the end alike", &starting, &epoch, {"", "", "", ""}, KeptBut(3), withEpoch, ""},
      {"an initial answer equal to the set's is kept", &starting, &starting, {}, KeptBut(kNone), kWorkedAnswers, ""},
      {"the set's answer typed back is kept", &starting, &epoch, {"", "", "", "95123.45678901"}, KeptBut(kNone),
       kWorkedAnswers, ""},
      {"without a set nothing is kept", nullptr, &epoch, {}, {}, withEpoch, ""},
      {"a doubtful initial answer is a warning", nullptr, &comma, {}, {}, WorkedWith(5, "51,6416"),
       "orbwrite: Inclination: read as 51 (\",6416\" not used).\n"},
  };
  for (const auto& c : cases) {
    ScriptedPlatform platform(Typed(c.typed));
    Console console(platform);
    ElementSet elements{};
    const EnteredElements entered = EnterElements(console, 1, elements, {c.start, false, c.initial, true});
    EXPECT_EQ(std::vector<std::string>(entered.answers.begin(), entered.answers.end()), c.answers) << c.what;
    EXPECT_EQ(entered.kept, c.kept) << c.what;
    EXPECT_EQ(platform.errorOutput, c.warnings) << c.what;
    EXPECT_FALSE(entered.refusal);
    std::string shown;
    for (std::size_t i = 0; i < kElementFieldCount; ++i) {
      shown += PromptText(kElementFields[i]) + (i < c.typed.size() ? c.typed[i] : "") + "\r\n";
    }
    EXPECT_EQ(platform.output, shown) << c.what;
    ElementSet expected{};
    for (std::size_t i = 0; i < kElementFieldCount; ++i) StoreAnswer(kElementFields[i], c.answers[i], expected);
    EXPECT_EQ(Bits(elements.epochTime), Bits(expected.epochTime)) << c.what;
    EXPECT_EQ(Bits(elements.inclination), Bits(expected.inclination)) << c.what;
  }
}

// With --add a name read as a set's line ends a redirected entry at once, refused.
TEST(EnterElementsTest, ANameReadAsASetsLineEndsARedirectedEntryWithAdd) {
  ScriptedPlatform platform(Typed(WorkedWith(0, "1 x")));
  Console console(platform);
  ElementSet elements{};
  const EnteredElements entered = EnterElements(console, 0, elements, {nullptr, true});
  ASSERT_TRUE(entered.refusal);
  EXPECT_EQ(entered.refusal->message,
            R"(Satellite Name: "1 x" would be read as line 1 of a set; --add does not write it)");
  EXPECT_EQ(entered.refusal->exitStatus, kExitFatal);
  EXPECT_EQ(platform.inputPosition, 4u);
  EXPECT_EQ(platform.output, kInstructions + Transcript(WorkedWith(0, "1 x"), 1));
  EXPECT_EQ(platform.errorOutput, "");
}

// On a terminal a doubt with a plain meaning puts the meaning in the editor: Enter
// takes it, and it is judged again; Up brings back the answer as typed, which Enter
// keeps, and Down the meaning. Without a meaning the answer as typed is in the editor,
// and Up does nothing; a cut answer offers none.
TEST(EnterElementsTest, OnATerminalTheSecondChanceOffersWhatWasMeant) {
  constexpr char kUp[] = "\x1b[A";
  constexpr char kDown[] = "\x1bOB";
  const std::string cutEpoch = "24001.5" + std::string(300, ' ');   // blanks after a number are read
  const std::string comma =
      R"(Inclination: read as 51 (",6339" not used); Enter takes 51.6339, Up brings back "51,6339".)";
  const struct {
    std::size_t field;
    std::vector<std::string> bursts;   // key presses
    std::string line;                  // shown under the first answer
    std::string answer;                // as stored at the end
  } cases[] = {
      {5, {"51,6339\r", "\r"}, comma, "51.6339"},
      {5, {"51,6339\r", kUp, "\r"}, comma, "51,6339"},
      {5, {"51,6339\r", kUp, kDown, "\r"}, comma, "51.6339"},
      {5, {"51,6339\r", kUp, kUp, "\r"}, comma, "51,6339"},
      {5, {"51,6339\r", "9\r"}, comma, "51.63399"},
      {3, {"2024001,5\r", "\r", "\r"},
       R"(Epoch Time: read as 2024001 (",5" not used; expected 0 to below 100000); )"
       R"(Enter takes 2024001.5, Up brings back "2024001,5".)",
       "24001.5"},
      {7, {"0006951\r", "\r"},
       R"(Eccentricity: read as 6951 (expected 0 to below 1; "0006951" means .0006951); )"
       R"(Enter takes .0006951, Up brings back "0006951".)",
       ".0006951"},
      {7, {"1.5\r", kUp, "\r"}, "Eccentricity: read as 1.5 (expected 0 to below 1).", "1.5"},
      {3, {cutEpoch, "\r", "\r"}, "Epoch Time: read as 24001.5 (answer cut at 255 characters).",
       cutEpoch.substr(0, 255)},
  };
  for (const auto& c : cases) {
    const ElementField& field = kElementFields[c.field];
    EmulatedTerminal terminal(400);
    for (const std::string& burst : c.bursts) terminal.Type(burst);
    Console console(terminal);
    ElementSet elements{};
    const FieldAnswer answer = EnterField(console, field, elements);
    EXPECT_EQ(answer.text, c.answer) << c.bursts[0];
    ElementSet expected{};
    StoreAnswer(field, c.answer, expected);
    // Each field here holds a double.
    const auto stored = [&field](const ElementSet& set) { return Bits(*static_cast<const double*>(FieldAddress(field, set))); };
    EXPECT_EQ(stored(elements), stored(expected)) << c.bursts[0];
    const std::vector<std::string> rows = terminal.Rows();
    ASSERT_GE(rows.size(), 3u) << c.bursts[0];
    EXPECT_EQ(rows[1], c.line);
    EXPECT_EQ(rows.back(), TrimRight(PromptText(field) + c.answer));   // rows end at their last character
    EXPECT_EQ(terminal.PendingKeys(), "") << c.bursts[0];
    EXPECT_EQ(terminal.errorWritten, "");
  }
}

// Up at a prompt with no answer to bring back does nothing.
TEST(EnterElementsTest, UpIsIgnoredWhereNothingIsOffered) {
  EmulatedTerminal terminal(80);
  for (const char* burst : {"51.6", "\x1b[A", "\x1b[B", "\r"}) terminal.Type(burst);
  Console console(terminal);
  ElementSet elements{};
  EXPECT_EQ(EnterField(console, kElementFields[5], elements).text, "51.6");
  EXPECT_EQ(terminal.Rows(), std::vector<std::string>{PromptText(kElementFields[5]) + "51.6"});
}

TEST(EnterElementsTest, TheEndOfTheInputBeforeTheLastAnswerIsFatal) {
  std::vector<std::string> answers = kWorkedAnswers;
  answers.pop_back();
  const Stopped stopped = EnterUntilFatal(Typed(answers));
  EXPECT_EQ(stopped.message, "Input past end of file");
  EXPECT_EQ(Bits(stopped.elements.ndot2), Bits(0.00012345));
  EXPECT_EQ(Bits(stopped.elements.bstar), 0u);
}

}  // namespace
}  // namespace orbwrite
