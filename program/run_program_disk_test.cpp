// A whole run in process on the disk: what only the system's own file system shows
// (a confined folder rests on openat2).

#include "program/run_program.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "testing/known_sets.h"
#include "testing/scratch_folder.h"
#include "testing/scripted_platform.h"

namespace orbwrite {
namespace {

using testing::ScratchFolder;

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
