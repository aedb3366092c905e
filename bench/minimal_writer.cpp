// The least a program can do to produce what a scripted orbwrite run produces: read
// its input, then write the given transcript to the standard output and the given
// file contents to the named file. The yardstick of whole_run_bench.

#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

int main(int argc, char** argv) {
  if (argc != 4) return 2;
  std::string input(std::istreambuf_iterator<char>(std::cin), {});
  std::ifstream transcript(argv[1], std::ios::binary);
  std::ifstream contents(argv[2], std::ios::binary);
  std::cout << transcript.rdbuf() << std::flush;
  std::ofstream(argv[3], std::ios::binary | std::ios::trunc) << contents.rdbuf();
  return 0;
}
