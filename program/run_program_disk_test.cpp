// A whole run in process on the disk: what only the system's own file system shows
// (a confined folder rests on openat2).

#include "program/run_program.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "testing/scratch_folder.h"
#include "testing/scripted_platform.h"

namespace orbwrite {
namespace {

using testing::ScratchFolder;

constexpr char kWorkedAnswers[] =
    "TESTSAT 1\r25544\r98067A\r95123.45678901\r123\r51.6416\r247.4619\r.0006703\r"
    "130.536\r325.0288\r15.72125391\r563\r.00012345\r\r12345-4\r";

class RunProgramDiskTest : public ::testing::Test {
 protected:
  RunProgramDiskTest() : descriptor_(::open(folder_.path().c_str(), O_RDONLY | O_DIRECTORY)) {}
  ~RunProgramDiskTest() override { ::close(descriptor_); }

  ScratchFolder folder_;
  int descriptor_;
};

TEST_F(RunProgramDiskTest, AConfinedRunCannotNameAFileOutsideItsFolder) {
  ScratchFolder outside;
  const std::string escape = (outside / "escaped.tle").string();
  ScriptedPlatform platform(std::string(kWorkedAnswers) + escape + "\r");
  EXPECT_EQ(RunProgram(platform, {descriptor_, true}, SystemFileSystem()), 255);
  EXPECT_TRUE(platform.output.ends_with("Path/File access error in module ORBWRITE at address 000A:0010\r\n"));
  EXPECT_FALSE(outside.Holds("escaped.tle"));
}

}  // namespace
}  // namespace orbwrite
