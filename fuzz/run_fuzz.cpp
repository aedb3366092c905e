// A whole run on arbitrary redirected input, in process: no crash, a transcript that
// ends in one of the three ways a run can end, and the terminal never touched. Lines 1
// and 2, whenever they are shown, have 69 characters; once the summary has begun, a
// run can only fail with "Overflow". Output files stay inside a scratch folder
// whatever name is typed. When no answer that the lines write without a sign can be
// negative, every field of both lines has the format's shape.

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "files/file_system.h"
#include "program/run_program.h"
#include "testing/line_shape.h"
#include "testing/scripted_platform.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

bool IsUpperHex(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

// "... in module ORBWRITE at address XXXX:XXXX" and a line end.
bool EndsWithFatalReport(std::string_view transcript) {
  constexpr std::string_view kTail = " in module ORBWRITE at address ";
  if (transcript.size() < kTail.size() + 11 || !transcript.ends_with("\r\n")) return false;
  const std::string_view address = transcript.substr(transcript.size() - 11, 9);
  for (std::size_t i = 0; i < address.size(); ++i) {
    if (i == 4 ? address[i] != ':' : !IsUpperHex(address[i])) return false;
  }
  return transcript.substr(transcript.size() - 11 - kTail.size(), kTail.size()) == kTail;
}

bool EndsAtFileName(std::string_view transcript) {
  if (!transcript.ends_with("\r\n")) return false;
  const std::size_t lastLine = transcript.rfind("\r\n", transcript.size() - 3);
  const std::string_view last = transcript.substr(lastLine == std::string_view::npos ? 0 : lastLine + 2);
  return last.starts_with("Enter FILENAME for 2-Line Elements:  ");
}

constexpr std::string_view kFileNamePrompt = "\r\n\r\nEnter FILENAME for 2-Line Elements:  ";
constexpr std::string_view kSummaryStart = "\r\nSatellite Name (15 chars max):            ";

// Lines 1 and 2 are the two lines shown just before the empty line and the prompt.
// With `shapesToo`, every field of both has the format's shape.
void RequireShownLinesOf69(std::string_view transcript, std::size_t prompt, bool shapesToo) {
  const std::size_t line2 = transcript.rfind("\r\n", prompt - 1) + 2;
  const std::size_t line1 = transcript.rfind("\r\n", line2 - 3) + 2;
  Require(line2 >= 2 && line1 >= 2);
  Require(prompt - line2 == 69 && line2 - 2 - line1 == 69);
  Require(transcript.substr(line1, 2) == "1 " && transcript.substr(line2, 2) == "2 ");
  if (shapesToo) {
    Require(orbwrite::testing::MisshapenField(transcript.substr(line1, 69), transcript.substr(line2, 69)).empty());
  }
}

// True when none of the answers for the epoch, the set number, the angles and the
// revolution number (the 4th to the 12th line of the input, but for the eccentricity
// in the 8th and the mean motion in the 11th) holds a "-" or an "&" (the radix form,
// which can be negative): then only the fields that can take a sign get one. A
// negative epoch, angle or count is written with a sign the format lacks: those inputs
// are not held to the shapes.
bool SignsOnlyWhereTheFormatHasThem(std::string_view input) {
  constexpr int kEccentricity = 8, kMeanMotion = 11;
  int answer = 1;
  bool afterCarriageReturn = false;
  for (const char c : input) {
    if (c == '\r' || (c == '\n' && !afterCarriageReturn)) ++answer;
    afterCarriageReturn = c == '\r';
    if (answer > 12) return true;
    if (answer >= 4 && answer != kEccentricity && answer != kMeanMotion && (c == '-' || c == '&')) return false;
  }
  return true;
}

// The report is the last line of the transcript.
bool LastLineStartsWith(std::string_view transcript, std::string_view start) {
  const std::size_t lineEnd = transcript.rfind("\r\n", transcript.size() - 3);
  return transcript.substr(lineEnd == std::string_view::npos ? 0 : lineEnd + 2).starts_with(start);
}

const std::filesystem::path& ScratchFolder() {
  static const std::filesystem::path folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "orbwrite-fuzz-XXXXXX").string();
    Require(::mkdtemp(pattern.data()) != nullptr);
    return std::filesystem::path(pattern);
  }();
  // The folder goes when the fuzzer exits at the end of its time or runs.
  static const bool removedAtExit = std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }) == 0;
  (void)removedAtExit;
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const int folder = ::open(ScratchFolder().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  Require(folder >= 0);

  orbwrite::ScriptedPlatform platform(std::string_view(reinterpret_cast<const char*>(data), size));
  const int status = orbwrite::RunProgram(platform, {folder, true}, orbwrite::SystemFileSystem());

  const std::string& transcript = platform.output;
  if (status == 255) {
    Require(EndsWithFatalReport(transcript));
  } else {
    Require(status == 0);
    Require(transcript.ends_with("*Break*") || EndsAtFileName(transcript));
  }
  Require(platform.rawModeSwitches == 0);

  const std::size_t prompt = transcript.find(kFileNamePrompt);
  if (prompt != std::string::npos) {
    RequireShownLinesOf69(transcript, prompt, SignsOnlyWhereTheFormatHasThem(platform.input));
  }
  if (status == 255 && prompt == std::string::npos && transcript.find(kSummaryStart) != std::string::npos) {
    Require(LastLineStartsWith(transcript, "Overflow in module ORBWRITE"));
  }

  for (const auto& entry : std::filesystem::directory_iterator(ScratchFolder())) {
    std::filesystem::remove_all(entry.path());
  }
  return 0;
}
