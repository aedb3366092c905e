// A whole scripted run of orbwrite (the worked example on redirected input, the
// output to a file) beside minimal_writer producing the same bytes: wall time and
// peak resident memory of each, over many runs.

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Each run is a child process started in a fresh temporary folder, with answers.txt as its input
// and transcript.out as its output. A first, unmeasured orbwrite run supplies the reference bytes,
// which are copied aside before the measured runs overwrite them. The two programs then alternate,
// and their figures are reduced to a median, a minimum and a peak.
constexpr char kAnswers[] =
    "TESTSAT 1\n25544\n98067A\n95123.45678901\n123\n51.6416\n247.4619\n.0006703\n"
    "130.536\n325.0288\n15.72125391\n563\n.00012345\n\n12345-4\nout.tle\n";

struct Measure {
  double seconds;
  long peakKilobytes;
};

// The time spans fork to reaped child, so process start and the redirections count equally for
// both programs. `argv` must end with a null pointer, as execv requires.
Measure RunOnce(const std::filesystem::path& folder, const std::vector<const char*>& argv) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = ::fork();
  if (child == 0) {
    // Only the child changes directory. _exit keeps it from flushing stdio buffers copied from the
    // parent.
    if (::chdir(folder.c_str()) != 0) ::_exit(120);
    const int input = ::open("answers.txt", O_RDONLY);
    const int output = ::open("transcript.out", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(input, STDIN_FILENO);
    ::dup2(output, STDOUT_FILENO);
    ::execv(argv[0], const_cast<char* const*>(argv.data()));
    ::_exit(121);
  }
  int status = 0;
  // wait4 fills in the usage of this one child, whereas RUSAGE_CHILDREN would give a maximum over
  // all children so far.
  rusage usage{};
  ::wait4(child, &status, 0, &usage);
  const auto end = std::chrono::steady_clock::now();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "%s failed\n", argv[0]);
    std::exit(1);
  }
  return {std::chrono::duration<double>(end - start).count(), usage.ru_maxrss};
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// Sorts its own copy by time. The median is the element at size / 2: of 300 runs, index 150, the
// upper of the two middle ones.
void Report(const char* name, std::vector<Measure> runs) {
  std::sort(runs.begin(), runs.end(), [](const Measure& a, const Measure& b) { return a.seconds < b.seconds; });
  long peak = 0;
  for (const Measure& run : runs) peak = std::max(peak, run.peakKilobytes);
  std::printf("%-16s median %7.1f us   min %7.1f us   peak RSS %5ld KiB\n", name,
              runs[runs.size() / 2].seconds * 1e6, runs.front().seconds * 1e6, peak);
}

}  // namespace

int main(int argc, char** argv) {
  const int count = argc > 1 ? std::atoi(argv[1]) : 300;
  // A writable array, because mkdtemp replaces the X's in place.
  char pattern[] = "/tmp/orbwrite-bench-XXXXXX";
  const std::filesystem::path folder = ::mkdtemp(pattern);
  // The temporary stream closes at the end of this statement, so the answers are on file before a
  // child opens them.
  std::ofstream(folder / "answers.txt", std::ios::binary) << kAnswers;

  // One run of orbwrite gives the bytes the yardstick must write.
  RunOnce(folder, {ORBWRITE_BINARY, nullptr});
  std::filesystem::copy_file(folder / "transcript.out", folder / "transcript.expected");
  std::filesystem::copy_file(folder / "out.tle", folder / "out.expected");
  // Named strings, since the argument lists below hold only their c_str() pointers.
  const std::string transcriptPath = (folder / "transcript.expected").string();
  const std::string contentsPath = (folder / "out.expected").string();

  std::vector<Measure> orbwriteRuns, minimalRuns;
  for (int i = 0; i < count; ++i) {
    orbwriteRuns.push_back(RunOnce(folder, {ORBWRITE_BINARY, nullptr}));
    minimalRuns.push_back(
        RunOnce(folder, {MINIMAL_WRITER, transcriptPath.c_str(), contentsPath.c_str(), "out.tle", nullptr}));
  }
  // Compares what the last run left behind.
  const bool same = ReadFile(folder / "transcript.out") == ReadFile(folder / "transcript.expected") &&
                    ReadFile(folder / "out.tle") == ReadFile(folder / "out.expected");
  std::printf("%d runs each, the same bytes written: %s\n", count, same ? "yes" : "NO");
  Report("orbwrite", orbwriteRuns);
  Report("minimal_writer", minimalRuns);
  std::filesystem::remove_all(folder);
  return same ? 0 : 1;
}
