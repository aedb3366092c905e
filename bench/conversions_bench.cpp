// The number conversions beside the C library's on the same values.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "conversions/decimal_text.h"
#include "conversions/format_pattern.h"
#include "conversions/format_using.h"
#include "conversions/parse_number.h"

namespace {

// Answers of the shapes the fifteen prompts ask for.
const std::vector<std::string> kAnswers = {
    "25544",      "95123.45678901", "123",     "51.6416",  "247.4619",     ".0006703",
    "130.536",    "325.0288",       "15.72125391", "563",  ".00012345",    ".12345",
    "-4",         "1.00271234",     "-.00000123",  "43013", "24001.50000000", "98.2123",
};

const std::vector<double> kValues = {
    25544,     95123.45678901, 123,     51.6416,  247.4619,     0.0006703, 130.536,
    325.0288,  15.72125391,    563,     0.00012345, 1.00271234, 6702.999999999999,
    98.2123,   1.2345e-5,      359.9999, 0.5,      14.19551234,
};

void BM_ParseNumber(benchmark::State& state) {
  for (auto _ : state) {
    for (const std::string& answer : kAnswers) benchmark::DoNotOptimize(orbwrite::ParseNumber(answer));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kAnswers.size()));
}
BENCHMARK(BM_ParseNumber);

void BM_Strtod(benchmark::State& state) {
  for (auto _ : state) {
    for (const std::string& answer : kAnswers) benchmark::DoNotOptimize(std::strtod(answer.c_str(), nullptr));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kAnswers.size()));
}
BENCHMARK(BM_Strtod);

void BM_DecimalText(benchmark::State& state) {
  for (auto _ : state) {
    for (double value : kValues) benchmark::DoNotOptimize(orbwrite::DecimalText(value));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kValues.size()));
}
BENCHMARK(BM_DecimalText);

void BM_SnprintfG15(benchmark::State& state) {
  char buffer[64];
  for (auto _ : state) {
    for (double value : kValues) {
      benchmark::DoNotOptimize(std::snprintf(buffer, sizeof buffer, "%.15G", value));
      benchmark::DoNotOptimize(std::string(buffer));
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kValues.size()));
}
BENCHMARK(BM_SnprintfG15);

void BM_FormatPattern(benchmark::State& state) {
  for (auto _ : state) {
    for (double value : kValues) benchmark::DoNotOptimize(orbwrite::FormatPattern(value, "00000.00000000 "));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kValues.size()));
}
BENCHMARK(BM_FormatPattern);

void BM_FormatUsing(benchmark::State& state) {
  for (auto _ : state) {
    for (double value : kValues) benchmark::DoNotOptimize(orbwrite::FormatUsing(value, "#####.########"));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kValues.size()));
}
BENCHMARK(BM_FormatUsing);

void BM_SnprintfF8(benchmark::State& state) {
  char buffer[400];
  for (auto _ : state) {
    for (double value : kValues) {
      benchmark::DoNotOptimize(std::snprintf(buffer, sizeof buffer, "%.8f", value));
      benchmark::DoNotOptimize(std::string(buffer));
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kValues.size()));
}
BENCHMARK(BM_SnprintfF8);

}  // namespace
