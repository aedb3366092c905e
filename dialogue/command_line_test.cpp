/*
 * Checks what ReadCommandLine returns for no arguments, for the known ones and for unknown ones.
 * Each test builds its argument list through Read and compares the fields of the result, so
 * nothing is printed and AnswerCommandLine is not run.
 */
#include "dialogue/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orbwrite {
namespace {

// Puts the program name in front, as argv[0], so that a case lists only what a user types. The
// vector is taken by value, so the insertion leaves the case's own list as it was.
CommandLine Read(std::vector<const char*> arguments) {
  arguments.insert(arguments.begin(), "orbwrite");
  return ReadCommandLine(static_cast<int>(arguments.size()), arguments.data());
}

constexpr char kHint[] = "Try 'orbwrite --help' for more information.\n";

TEST(CommandLineTest, NoArgumentsRunTheDialogue) {
  const CommandLine commandLine = Read({});
  EXPECT_TRUE(commandLine.runsDialogue);
  // The joined text is empty only when both parts are.
  EXPECT_EQ(commandLine.output + commandLine.error, "");
  EXPECT_EQ(commandLine.exitStatus, 0);
}

TEST(CommandLineTest, HelpAndVersionAnswerOnTheOutput) {
  // The text checked here by its start, its end and two phrases then serves as the expected output
  // of the -h and --help cases below.
  const std::string usage = Read({"--help"}).output;
  EXPECT_TRUE(usage.starts_with("Usage: orbwrite\n")) << usage;
  EXPECT_NE(usage.find("no arguments"), std::string::npos) << usage;
  EXPECT_NE(usage.find("redirected input"), std::string::npos) << usage;
  EXPECT_TRUE(usage.ends_with("man orbwrite\n")) << usage;

  struct Case {
    std::vector<const char*> arguments;
    std::string output;
  };
  const Case cases[] = {
      {{"--help"}, usage},
      {{"-h"}, usage},
      {{"--version"}, "orbwrite 9512\n"},
      {{"--version", "--help"}, "orbwrite 9512\n"},  // the first decides
      {{"-h", "--version"}, usage},
  };
  for (const Case& c : cases) {
    const CommandLine commandLine = Read(c.arguments);
    SCOPED_TRACE(c.arguments.front());
    EXPECT_FALSE(commandLine.runsDialogue);
    EXPECT_EQ(commandLine.output, c.output);
    EXPECT_EQ(commandLine.error, "");
    EXPECT_EQ(commandLine.exitStatus, 0);
  }
}

TEST(CommandLineTest, AnyOtherArgumentIsRefusedOnTheErrorWithStatus2) {
  struct Case {
    std::vector<const char*> arguments;
    std::string refused;  // the argument the error names
  };
  // Arguments match whole and in exact case: a longer spelling such as --help=x, another case such
  // as --HELP, and even an empty argument are all unknown.
  const Case cases[] = {
      {{"iss.tle"}, "iss.tle"},
      {{""}, ""},
      {{"-"}, "-"},
      {{"--"}, "--"},
      {{"-v"}, "-v"},
      {{"--help=x"}, "--help=x"},
      {{"--HELP"}, "--HELP"},
      {{"-hh"}, "-hh"},
      {{"--version", "x"}, "x"},  // an unknown argument wins over a known one
      {{"a", "b"}, "a"},          // the first unknown is named
  };
  for (const Case& c : cases) {
    const CommandLine commandLine = Read(c.arguments);
    SCOPED_TRACE(c.refused);
    EXPECT_FALSE(commandLine.runsDialogue);
    EXPECT_EQ(commandLine.output, "");
    EXPECT_EQ(commandLine.error, "orbwrite: unknown argument '" + c.refused + "'\n" + kHint);
    EXPECT_EQ(commandLine.exitStatus, 2);
  }
}

}  // namespace
}  // namespace orbwrite
