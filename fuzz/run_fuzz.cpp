// A whole run on arbitrary redirected input, in process: no crash, a transcript that
// ends in one of the three ways a run can end, and the terminal never touched. Output
// files stay inside a scratch folder whatever name is typed.

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "dialogue/run_program.h"
#include "console/scripted_platform.h"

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

const std::filesystem::path& ScratchFolder() {
  static const std::filesystem::path folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "orbwrite-fuzz-XXXXXX").string();
    Require(::mkdtemp(pattern.data()) != nullptr);
    return std::filesystem::path(pattern);
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const int folder = ::open(ScratchFolder().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  Require(folder >= 0);

  orbwrite::ScriptedPlatform platform(std::string_view(reinterpret_cast<const char*>(data), size), folder);
  platform.confined = true;
  const int status = orbwrite::RunProgram(platform);

  const std::string& transcript = platform.output;
  if (status == 255) {
    Require(EndsWithFatalReport(transcript));
  } else {
    Require(status == 0);
    Require(transcript.ends_with("*Break*") || EndsAtFileName(transcript));
  }
  Require(platform.rawModeSwitches == 0);

  for (const auto& entry : std::filesystem::directory_iterator(ScratchFolder())) {
    std::filesystem::remove_all(entry.path());
  }
  return 0;
}
