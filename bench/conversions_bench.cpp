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

// Held as doubles, so no parsing enters the formatting times. 6702.999999999999 has 16 significant
// digits, one more than "%.15G" keeps, so that format has to round it up to 6703.
const std::vector<double> kValues = {
    25544,     95123.45678901, 123,     51.6416,  247.4619,     0.0006703, 130.536,
    325.0288,  15.72125391,    563,     0.00012345, 1.00271234, 6702.999999999999,
    98.2123,   1.2345e-5,      359.9999, 0.5,      14.19551234,
};

// Converts every input once per iteration; items are the single conversions.
template <typename Input, typename Convert>
void ConvertAll(benchmark::State& state, const std::vector<Input>& inputs, Convert convert) {
  for (auto _ : state) {
    // Without DoNotOptimize the compiler could drop a conversion whose result nobody reads, and
    // the loop would time nothing.
    for (const Input& input : inputs) benchmark::DoNotOptimize(convert(input));
  }
  // With 18 inputs, 1000 iterations count as 18000 items, so the rates stay per conversion even if
  // the lists come to differ in length.
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(inputs.size()));
}

// The C library's text of a value, as a std::string like ours.
std::string Printed(const char* format, double value) {
  // Roomy enough for every finite double in the formats used here: in "%.8f" the largest takes 309
  // digits, a sign, the point, 8 decimals and the final null, 320 in all.
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, format, value);
  return std::string(buffer);
}

void BM_ParseNumber(benchmark::State& state) {
  ConvertAll(state, kAnswers, [](const std::string& answer) { return orbwrite::ParseNumber(answer); });
}
BENCHMARK(BM_ParseNumber);

void BM_Strtod(benchmark::State& state) {
  // The null end pointer means that strtod doesn't report where it stopped, so text left unread
  // would go unnoticed.
  ConvertAll(state, kAnswers, [](const std::string& answer) { return std::strtod(answer.c_str(), nullptr); });
}
BENCHMARK(BM_Strtod);

void BM_DecimalText(benchmark::State& state) {
  ConvertAll(state, kValues, [](double value) { return orbwrite::DecimalText(value); });
}
BENCHMARK(BM_DecimalText);

void BM_SnprintfG15(benchmark::State& state) {
  ConvertAll(state, kValues, [](double value) { return Printed("%.15G", value); });
}
BENCHMARK(BM_SnprintfG15);

void BM_FormatPattern(benchmark::State& state) {
  // This picture, the one in BM_FormatUsing and the "%.8f" in BM_SnprintfF8 all have eight places
  // after the point, which keeps the three comparable.
  ConvertAll(state, kValues, [](double value) { return orbwrite::FormatPattern(value, "00000.00000000 "); });
}
BENCHMARK(BM_FormatPattern);

void BM_FormatUsing(benchmark::State& state) {
  ConvertAll(state, kValues, [](double value) { return orbwrite::FormatUsing(value, "#####.########"); });
}
BENCHMARK(BM_FormatUsing);

void BM_SnprintfF8(benchmark::State& state) {
  ConvertAll(state, kValues, [](double value) { return Printed("%.8f", value); });
}
BENCHMARK(BM_SnprintfF8);

}  // namespace
