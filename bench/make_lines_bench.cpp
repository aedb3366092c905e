// Building the two lines of the worked example.

#include <benchmark/benchmark.h>

#include <string>

#include "elements/element_set.h"
#include "elements/make_lines.h"
#include "testing/worked_example.h"

namespace {

void BM_MakeLines(benchmark::State& state) {
  // Built before the loop, so that only MakeLines is timed.
  const orbwrite::ElementSet elements = orbwrite::WorkedExample();
  // Declared outside the loop, so the strings keep their storage between iterations and later
  // passes needn't start from new ones.
  std::string titleLine, line1, line2;
  for (auto _ : state) {
    orbwrite::MakeLines(elements, titleLine, line1, line2);
    benchmark::DoNotOptimize(line2.data());
  }
}
BENCHMARK(BM_MakeLines);

}  // namespace
