// Building the two lines of the worked example.

#include <benchmark/benchmark.h>

#include <bit>
#include <cstring>
#include <string>

#include "elements/element_set.h"
#include "elements/make_lines.h"

namespace {

orbwrite::ElementSet WorkedExample() {
  orbwrite::ElementSet elements{};
  std::memcpy(elements.satelliteName.data(), "TESTSAT 1      ", 15);
  elements.noradNumber = 25544;
  std::memcpy(elements.iauDesignation.data(), "98067A  ", 8);
  elements.epochTime = 95123.45678901;
  elements.ndot2 = 0.00012345;
  elements.nddot6 = 0.0f;
  elements.bstar = std::bit_cast<float>(0x374F1D5Fu);
  elements.elementSetNumber = 123;
  elements.inclination = 51.6416;
  elements.raAscendNode = 247.4619;
  elements.eccentricity = 0.0006703;
  elements.argOfPerigee = 130.536;
  elements.meanAnomaly = 325.0288;
  elements.meanMotion = 15.72125391;
  elements.epochRev = 563;
  return elements;
}

void BM_MakeLines(benchmark::State& state) {
  const orbwrite::ElementSet elements = WorkedExample();
  std::string titleLine, line1, line2;
  for (auto _ : state) {
    orbwrite::MakeLines(elements, titleLine, line1, line2);
    benchmark::DoNotOptimize(line2.data());
  }
}
BENCHMARK(BM_MakeLines);

}  // namespace
