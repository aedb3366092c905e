/*
 * Feeds argument lists to ReadCommandLine through one helper and compares the CommandLine that
 * comes back: the run options, the output text, the refusal or the file query. The tests are
 * mostly tables, a row holding the arguments without the program name and what they must give.
 * Refusals are compared word for word, so a changed message has to be changed here too. The rows
 * also fix which rule decides when several apply, such as a refusal over --help or a repeated
 * option's last argument. Nothing here calls AnswerCommandLine: the exit status looked at is the
 * one stored in the refusal.
 */
#include "program/command_line.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "dialogue/element_fields.h"
#include "program/version.h"

namespace orbwrite {
namespace {

// Puts the program name in front, as argv[0], so Read({"--from", "x.tle"}) passes an argc of 3.
// The vector is taken by value, which lets the insertion change a copy and not the table's row. No
// null pointer follows the last argument, unlike in main's argv, so the reading has to stop by
// argc.
CommandLine Read(std::vector<const char*> arguments) {
  arguments.insert(arguments.begin(), "orbwrite");
  return ReadCommandLine(static_cast<int>(arguments.size()), arguments.data());
}

// The end that the refusals in the tables share; their expected texts stop before it and the
// comparison appends it.
constexpr char kHint[] = " (orbwrite --help lists the options)";

// With argc 1 the dialogue is the default, and neither an output nor a refusal may come beside it.
TEST(CommandLineTest, NoArgumentsRunTheDialogue) {
  const CommandLine commandLine = Read({});
  EXPECT_TRUE(commandLine.runsDialogue);
  EXPECT_EQ(commandLine.output, "");
  EXPECT_FALSE(commandLine.refusal);
}

TEST(CommandLineTest, HelpAndVersionAnswerOnTheOutput) {
  // Taken from the program once and then used as the expected output of the help rows below, so
  // those rows show that every way of asking gives the same text, while the checks up to there
  // look at the text itself.
  const std::string usage = Read({"--help"}).output;
  // Rows after the first are indented by 16 columns, the width of "Usage: orbwrite ", so that the
  // options line up.
  EXPECT_TRUE(usage.starts_with("Usage: orbwrite [--from FILE [--sat SET] [--slip MINUTES]] [--add] [-o FILE]\n"
                                "                [--heights] [--line-ends lf|crlf] [--strict]\n"
                                "                [--answer FIELD=TEXT]...\n"))
      << usage;
  EXPECT_NE(usage.find("redirected input"), std::string::npos) << usage;
  for (const char* option : {"--from FILE", "--sat SET", "--add", "-o, --output FILE", "--line-ends lf|crlf", "--strict",
                             "--heights", "--answer FIELD=TEXT", "--slip MINUTES"}) {
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  }
  // Every field's short name, in prompt order, each whole on its row.
  std::size_t at = usage.find("--answer FIELD=TEXT\n");
  for (const ElementField& field : kElementFields) {
    // The search starts where the previous name was found, which is what makes the order count.
    // The space before and the comma or line end after keep a name from matching inside a longer
    // one. The last field is recognised by its address, so the loop must go by reference. After a
    // name that is missing, `at` is npos and the names behind it fail too: the first failure is
    // the one to read.
    at = usage.find(" " + std::string(field.shortName) + (&field == &kElementFields.back() ? "\n" : ","), at);
    EXPECT_NE(at, std::string::npos) << field.shortName;
  }
  // Every row ends by column 80, the field names' rows made from the table too.
  std::istringstream rows(usage);
  // getline drops the line end, so the size is the row's text alone and 80 is still allowed.
  for (std::string row; std::getline(rows, row);) EXPECT_LE(row.size(), 80u) << row;
  EXPECT_TRUE(usage.ends_with("man orbwrite\n")) << usage;

  struct Case {
    std::vector<const char*> arguments;
    std::string output;
  };
  // Short options in one word are read one by one: "-hh" asks twice for the same answer, and in
  // "-ho" the o takes the next argument, "x.tle". Valid options beside --help do not keep it from
  // answering.
  const Case cases[] = {
      {{"--help"}, usage},
      {{"-h"}, usage},
      {{"--version"}, "orbwrite " ORBWRITE_VERSION "\n"},
      {{"--version", "--help"}, "orbwrite " ORBWRITE_VERSION "\n"},  // the first decides
      {{"-h", "--version"}, usage},
      {{"-hh"}, usage},
      {{"-ho", "x.tle"}, usage},
      {{"--from", "x.tle", "--help"}, usage},
  };
  for (const Case& c : cases) {
    const CommandLine commandLine = Read(c.arguments);
    SCOPED_TRACE(c.arguments.front());
    EXPECT_FALSE(commandLine.runsDialogue);
    EXPECT_EQ(commandLine.output, c.output);
    // The message is evaluated only when the expectation fails, that is when there is a refusal to
    // take it from.
    EXPECT_FALSE(commandLine.refusal) << commandLine.refusal->message;
  }
}

TEST(CommandLineTest, AnyOtherArgumentIsRefusedOnTheErrorWithStatus2) {
  struct Case {
    std::vector<const char*> arguments;
    // The whole argument as it was written: for "-hv" that is "-hv", not the unknown letter v
    // alone.
    std::string refused;  // the argument the error names
  };
  // Long names must be complete and in lower case: "--fro" is not taken as a shortened "--from",
  // though GNU programs often allow that. A lone "-" and an empty argument are plain arguments,
  // and those are refused here like unknown options.
  const Case cases[] = {
      {{"iss.tle"}, "iss.tle"},
      {{""}, ""},
      {{"-"}, "-"},
      {{"--", "--help"}, "--help"},  // "--" ends the options
      {{"-v"}, "-v"},
      {{"-hv"}, "-hv"},
      {{"--HELP"}, "--HELP"},
      {{"--fro", "x"}, "--fro"},
      {{"--version", "x"}, "x"},  // an unknown argument wins over a known one
      {{"a", "b"}, "a"},          // the first unknown is named
  };
  for (const Case& c : cases) {
    const CommandLine commandLine = Read(c.arguments);
    SCOPED_TRACE(c.refused);
    EXPECT_FALSE(commandLine.runsDialogue);
    // In the row with --version the version text must not be left in the output once "x" has been
    // refused.
    EXPECT_EQ(commandLine.output, "");
    // An ASSERT, since the next lines read through the optional; a failure here ends the test,
    // with the later rows not tried.
    ASSERT_TRUE(commandLine.refusal);
    EXPECT_EQ(commandLine.refusal->message, "unknown argument '" + c.refused + "'" + kHint);
    EXPECT_EQ(commandLine.refusal->exitStatus, kExitUsage);
  }
}

TEST(CommandLineTest, OptionsTakeTheirArgumentsAsGnuProgramsDo) {
  // Two parts of exactly 255 characters, 511 with the slash: the limit holds for each part and not
  // for the whole path. The string must outlive the table, which keeps only a pointer to its
  // characters.
  const std::string longestName = std::string(255, 'x') + "/" + std::string(255, 'y');
  struct Case {
    std::vector<const char*> arguments;
    RunOptions options;
  };
  // The expected options are filled in by position: file, set, adding, output name, one more flag,
  // line end. A member put between these in RunOptions shifts the values here. The name after
  // --line-ends is read without regard to case and stored as the characters themselves, "Lf" as
  // "\n". An empty "--from=" is no error when a later --from gives a name, so emptiness is judged
  // on the last one only.
  const Case cases[] = {
      {{"--"}, {}},
      {{"--from", "a.tle", "--sat", "ISS (ZARYA)"}, {"a.tle", "ISS (ZARYA)", false, std::nullopt}},
      {{"--from=a.tle", "--sat=25544", "--add"}, {"a.tle", "25544", true, std::nullopt}},
      {{"--from", "a.tle", "--sat="}, {"a.tle", "", false, std::nullopt}},   // given, empty
      {{"-o", "b.tle", "--add"}, {std::nullopt, std::nullopt, true, "b.tle"}},
      {{"-ob.tle"}, {std::nullopt, std::nullopt, false, "b.tle"}},
      {{"--output=b.tle", "--output", "-c.tle"}, {std::nullopt, std::nullopt, false, "-c.tle"}},   // the last wins
      {{"-o", "b.tle", "-oc.tle"}, {std::nullopt, std::nullopt, false, "c.tle"}},
      {{"-o", "-h"}, {std::nullopt, std::nullopt, false, "-h"}},
      {{"-o", longestName.c_str()}, {std::nullopt, std::nullopt, false, longestName}},
      {{"--from", "--add"}, {"--add", std::nullopt, false, std::nullopt}},   // an argument, whatever it is
      {{"--from=", "--from", "a.tle"}, {"a.tle", std::nullopt, false, std::nullopt}},   // the last wins
      {{"--line-ends", "lf"}, {std::nullopt, std::nullopt, false, std::nullopt, false, "\n"}},
      {{"--line-ends=CRLF", "-o", "b.tle"}, {std::nullopt, std::nullopt, false, "b.tle", false, "\r\n"}},
      {{"--line-ends=crlf", "--line-ends", "Lf"}, {std::nullopt, std::nullopt, false, std::nullopt, false, "\n"}},
  };
  for (const Case& c : cases) {
    const CommandLine commandLine = Read(c.arguments);
    SCOPED_TRACE(c.arguments.front());
    // A command line can also fail to run the dialogue without a refusal, as --help does, so the
    // failure text falls back to an empty Refusal instead of reading a missing one.
    EXPECT_TRUE(commandLine.runsDialogue) << commandLine.refusal.value_or(Refusal{}).message;
    EXPECT_EQ(commandLine.options.fromFile, c.options.fromFile);
    // Comparing the optionals keeps "--sat=", an empty string, apart from no --sat at all.
    EXPECT_EQ(commandLine.options.sat, c.options.sat);
    EXPECT_EQ(commandLine.options.addsSet, c.options.addsSet);
    EXPECT_EQ(commandLine.options.outputFile, c.options.outputFile);
    EXPECT_EQ(commandLine.options.lineEnd, c.options.lineEnd);
  }
}

// Each --answer gives one field its text, everything after the first "=" (an empty
// one too), beside the other options.
TEST(CommandLineTest, AnswerGivesAFieldItsTextByTheFieldsShortName) {
  struct Case {
    std::vector<const char*> arguments;
    // The index counts the prompts from 0: the name is 0, the epoch 3.
    std::vector<std::pair<std::size_t, std::string>> answers;   // prompt index, text
  };
  // Only the first "=" divides, so "name=A=B, C " gives field 0 the text "A=B, C ", its last space
  // kept. An empty text is an answer as well and differs from none. The last row names field 14
  // before field 8: the order on the command line need not be that of the prompts.
  const Case cases[] = {
      {{"--answer", "epoch=24001.5"}, {{3, "24001.5"}}},
      {{"--answer=epoch=24001.5"}, {{3, "24001.5"}}},
      {{"--answer", "name=A=B, C "}, {{0, "A=B, C "}}},
      {{"--answer", "nddot6="}, {{13, ""}}},
      {{"--from", "a.tle", "--answer", "bstar=-11606-4", "--add", "--answer", "arg-perigee=130.536", "-o", "b.tle"},
       {{14, "-11606-4"}, {8, "130.536"}}},
  };
  for (const Case& c : cases) {
    const CommandLine commandLine = Read(c.arguments);
    SCOPED_TRACE(c.arguments.back());
    EXPECT_TRUE(commandLine.runsDialogue) << commandLine.refusal.value_or(Refusal{}).message;
    // Starts with no answer for any field and is compared whole, so a text that lands on a field
    // the row does not name fails too.
    std::array<std::optional<std::string>, kElementFieldCount> expected{};
    for (const auto& [index, text] : c.answers) expected[index] = text;
    EXPECT_EQ(commandLine.options.answers, expected);
  }
  // The loop looks at the answers alone; this shows that options before, between and after an
  // --answer keep their values.
  const CommandLine others = Read({"--from", "a.tle", "--answer", "epoch=1", "--add", "-o", "b.tle"});
  EXPECT_EQ(others.options.fromFile, "a.tle");
  EXPECT_TRUE(others.options.addsSet);
  EXPECT_EQ(others.options.outputFile, "b.tle");
}

TEST(CommandLineTest, AMissingOrNeedlessArgumentAndABadOutputNameAreRefusedWithStatus2) {
  // The middle part is 256 characters, one too many, while the last part is short: a check of the
  // last part alone would let this name through.
  const std::string longName = "dir/" + std::string(256, 'x') + "/set.tle";
  struct Case {
    std::vector<const char*> arguments;
    std::string error;   // before the pointer to --help
  };
  // In "-ho" the h is accepted and the o, having nothing behind it, is named alone. An output name
  // is refused under --output even when given with -o. Rows with two faults fix which is reported:
  // an empty --from comes before anything about --sat. A field answered twice is refused even with
  // the same text, or when the first text was empty, whereas a repeated --from or -o just lets the
  // last win.
  const Case cases[] = {
      {{"--from"}, "option '--from' needs an argument"},
      {{"--add", "--sat"}, "option '--sat' needs an argument"},
      {{"-o"}, "option '-o' needs an argument"},
      {{"--add=yes"}, "option '--add' takes no argument"},
      {{"--help=x"}, "option '--help' takes no argument"},
      {{"--sat", "25544"}, "--sat needs --from"},
      {{"--sat="}, "--sat needs --from"},
      {{"--sat", ""}, "--sat needs --from"},
      {{"--from="}, "option '--from' needs a file name"},
      {{"--from", "", "--sat", "25544"}, "option '--from' needs a file name"},
      {{"--output"}, "option '--output' needs an argument"},
      {{"-ho"}, "option '-o' needs an argument"},
      {{"-o", "a*.tle"}, "Bad file name for --output"},
      {{"--output="}, "Bad file name for --output"},
      {{"-o", longName.c_str()}, "Bad file name for --output"},
      {{"--help", "-o", "x\x01"}, "Bad file name for --output"},
      {{"--line-ends"}, "option '--line-ends' needs an argument"},
      {{"--line-ends", "cr"}, "option '--line-ends' takes lf or crlf, not 'cr'"},
      {{"--line-ends="}, "option '--line-ends' takes lf or crlf, not ''"},
      {{"--line-ends", "\\n"}, "option '--line-ends' takes lf or crlf, not '\\n'"},
      {{"--answer"}, "option '--answer' needs an argument"},
      {{"--answer", "epoch"}, "option '--answer' takes FIELD=TEXT, not 'epoch'"},
      {{"--answer="}, "option '--answer' takes FIELD=TEXT, not ''"},
      {{"--answer", "epok=24001.5"}, "unknown field 'epok' for --answer"},
      {{"--answer", "Epoch=24001.5"}, "unknown field 'Epoch' for --answer"},
      {{"--answer", "=24001.5"}, "unknown field '' for --answer"},
      {{"--answer", "epoch =24001.5"}, "unknown field 'epoch ' for --answer"},
      {{"--answer", "epoch=1", "--answer=epoch=1"}, "--answer names field 'epoch' twice"},
      {{"--answer", "name=", "--from", "a.tle", "--answer", "name=X"}, "--answer names field 'name' twice"},
      {{"--answer", "x", "--help"}, "option '--answer' takes FIELD=TEXT, not 'x'"},
      {{"--answer", "--add=1"}, "unknown field '--add' for --answer"},   // the next argument, whatever it is
      {{"--answer", "name=A\nB"}, "--answer gives field 'name' a line end, which no answer holds"},
      {{"--answer", "epoch=24001.5\r"}, "--answer gives field 'epoch' a line end, which no answer holds"},
  };
  for (const Case& c : cases) {
    const CommandLine commandLine = Read(c.arguments);
    SCOPED_TRACE(c.error);
    EXPECT_FALSE(commandLine.runsDialogue);
    // One row asks for --help beside a bad output name: the usage must be gone, not printed along
    // with the refusal.
    EXPECT_EQ(commandLine.output, "");
    ASSERT_TRUE(commandLine.refusal);
    EXPECT_EQ(commandLine.refusal->message, c.error + kHint);
    EXPECT_EQ(commandLine.refusal->exitStatus, kExitUsage);
  }
}

// --heights, before or after the --answer options, makes the heights' short names
// those of prompts 8 and 11; the eccentricity and the mean motion, which it works
// out, are refused with it, and the heights' names without it are unknown.
TEST(CommandLineTest, HeightsNameTheirAnswersAndRefuseThoseOfTheColumnsTheyWorkOut) {
  struct Accepted {
    std::vector<const char*> arguments;
    std::vector<std::pair<std::size_t, std::string>> answers;   // prompt index, text
  };
  // Prompts 8 and 11 are the indexes 7 and 10. In the second row a height is named before
  // --heights appears, so field names can be judged only with the whole command line known. Other
  // fields, such as the inclination at 5, keep their names.
  const Accepted accepted[] = {
      {{"--heights"}, {}},
      {{"--answer", "perigee-height=500", "--heights", "--answer=apogee-height=520"}, {{7, "500"}, {10, "520"}}},
      {{"--answer", "inclination=97.3", "--from", "a.tle", "--heights"}, {{5, "97.3"}}},
  };
  for (const Accepted& c : accepted) {
    const CommandLine commandLine = Read(c.arguments);
    SCOPED_TRACE(c.arguments.front());
    ASSERT_TRUE(commandLine.runsDialogue) << commandLine.refusal.value_or(Refusal{}).message;
    EXPECT_TRUE(commandLine.options.heights);
    std::array<std::optional<std::string>, kElementFieldCount> expected{};
    for (const auto& [index, text] : c.answers) expected[index] = text;
    EXPECT_EQ(commandLine.options.answers, expected);
  }
  EXPECT_FALSE(Read({"--answer", "epoch=1"}).options.heights);

  // Follows straight on the "=" of the field, as in "--answer eccentricity= does not go with
  // --heights, ...".
  const std::string worked = " does not go with --heights, which works it out from the heights";
  struct Refused {
    std::vector<const char*> arguments;
    std::string error;   // before the pointer to --help
  };
  // The first two rows give the two options in either order, and the refusal must not depend on
  // it. Without --heights a height's name gets the same message as a misspelt field.
  const Refused refused[] = {
      {{"--heights", "--answer", "eccentricity=.1"}, "--answer eccentricity=" + worked},
      {{"--answer", "motion=15.2", "--heights"}, "--answer motion=" + worked},
      {{"--answer", "perigee-height=500"}, "unknown field 'perigee-height' for --answer"},
      {{"--answer", "apogee-height=500", "--from", "a.tle"}, "unknown field 'apogee-height' for --answer"},
      {{"--heights", "--answer", "perigee-height=1", "--answer", "perigee-height=2"},
       "--answer names field 'perigee-height' twice"},
      {{"--heights=yes"}, "option '--heights' takes no argument"},
      {{"--check", "s.tle", "--heights"}, "--check takes no option but --max-age, not '--heights'"},
  };
  for (const Refused& c : refused) {
    const CommandLine commandLine = Read(c.arguments);
    SCOPED_TRACE(c.error);
    EXPECT_FALSE(commandLine.runsDialogue);
    ASSERT_TRUE(commandLine.refusal);
    EXPECT_EQ(commandLine.refusal->message, c.error + kHint);
    EXPECT_EQ(commandLine.refusal->exitStatus, kExitUsage);
  }
}

// --check and --list answer about a file and run no dialogue; --max-age goes with
// --check alone.
TEST(CommandLineTest, CheckAndListNameTheFileTheyAnswerAbout) {
  struct Case {
    std::vector<const char*> arguments;
    FileQuery::Kind kind;
    std::string file;
    // Empty when no --max-age was given, which is not the same as an age of 0; that one is
    // refused.
    std::optional<double> maxAgeDays;
  };
  // Digits on one side of the point are enough, so "7." is 7 and ".25" is 0.25. The ages chosen
  // are exact in binary, which lets the test compare doubles for equality. A file name may begin
  // with "-", and --max-age may stand before the --check it belongs to.
  const Case cases[] = {
      {{"--check", "sats.tle"}, FileQuery::Kind::kCheck, "sats.tle", std::nullopt},
      {{"--max-age=0.5", "--check=-x.tle"}, FileQuery::Kind::kCheck, "-x.tle", 0.5},
      {{"--check", "s", "--max-age", "30"}, FileQuery::Kind::kCheck, "s", 30},
      {{"--check", "s", "--max-age", "7."}, FileQuery::Kind::kCheck, "s", 7},
      {{"--check", "s", "--max-age", ".25"}, FileQuery::Kind::kCheck, "s", 0.25},
      {{"--list", "sats.tle"}, FileQuery::Kind::kList, "sats.tle", std::nullopt},
  };
  for (const Case& c : cases) {
    const CommandLine commandLine = Read(c.arguments);
    SCOPED_TRACE(c.arguments.front());
    // A query is a way of not running the dialogue that comes without a refusal, so a caller has
    // to look at `query` as well.
    EXPECT_FALSE(commandLine.runsDialogue);
    EXPECT_FALSE(commandLine.refusal) << commandLine.refusal->message;
    ASSERT_TRUE(commandLine.query);
    EXPECT_EQ(commandLine.query->kind, c.kind);
    EXPECT_EQ(commandLine.query->file, c.file);
    EXPECT_EQ(commandLine.query->maxAgeDays, c.maxAgeDays);
  }
}

TEST(CommandLineTest, CheckAndListWithAnotherOptionOrABadAgeAreRefusedWithStatus2) {
  struct Case {
    std::vector<const char*> arguments;
    std::string error;   // before the pointer to --help
  };
  // The option that does not fit is named as it was typed, "-o" and not "--output". Even --help is
  // refused beside --check. With --list, --max-age is reported as an option too many, not as one
  // lacking --check. An age is plain digits with at most a point: a sign, an exponent, a space, a
  // lone point, an empty text and zero are all turned down.
  const Case cases[] = {
      {{"--check", "s", "--add"}, "--check takes no option but --max-age, not '--add'"},
      {{"-o", "x", "--check", "s"}, "--check takes no option but --max-age, not '-o'"},
      {{"--check", "s", "--help"}, "--check takes no option but --max-age, not '--help'"},
      {{"--list", "s", "--from", "s"}, "--list takes no other option, not '--from'"},
      {{"--check", "s", "--answer", "epoch=1"}, "--check takes no option but --max-age, not '--answer'"},
      {{"--list", "s", "--max-age", "3"}, "--list takes no other option, not '--max-age'"},
      {{"--list", "s", "--check", "s"}, "--check and --list go alone, not together"},
      {{"--check="}, "option '--check' needs a file name"},
      {{"--list", ""}, "option '--list' needs a file name"},
      {{"--check"}, "option '--check' needs an argument"},
      {{"--max-age", "3"}, "--max-age needs --check"},
      {{"--max-age", "3", "--add"}, "--max-age needs --check"},
      {{"--check", "s", "--max-age", "0"}, "--max-age needs a positive number of days, not '0'"},
      {{"--check", "s", "--max-age", "-3"}, "--max-age needs a positive number of days, not '-3'"},
      {{"--check", "s", "--max-age", "1e3"}, "--max-age needs a positive number of days, not '1e3'"},
      {{"--check", "s", "--max-age", "."}, "--max-age needs a positive number of days, not '.'"},
      {{"--check", "s", "--max-age", ""}, "--max-age needs a positive number of days, not ''"},
      {{"--check", "s", "--max-age", " 3"}, "--max-age needs a positive number of days, not ' 3'"},
  };
  for (const Case& c : cases) {
    const CommandLine commandLine = Read(c.arguments);
    SCOPED_TRACE(c.error);
    EXPECT_FALSE(commandLine.runsDialogue);
    // The query must be empty beside a refusal, though a file was named in most rows, so that no
    // answer is given about it.
    EXPECT_FALSE(commandLine.query);
    ASSERT_TRUE(commandLine.refusal);
    EXPECT_EQ(commandLine.refusal->message, c.error + kHint);
    EXPECT_EQ(commandLine.refusal->exitStatus, kExitUsage);
  }
}

}  // namespace
}  // namespace orbwrite
