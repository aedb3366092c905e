#pragma once

// Test support: the element sets and answers that many of the program's tests start
// from, each as those tests write it.

#include <string_view>

namespace orbwrite {

// Two three-line sets of the public catalogue, with CR LF line ends.
inline constexpr char kIss[] =
    "ISS (ZARYA)\r\n"
    "1 25544U 98067A   08264.51782528 -.00002182  00000-0 -11606-4 0  2927\r\n"
    "2 25544  51.6416 247.4629 0006703 130.5360 325.0288 15.72125391563539\r\n";
inline constexpr char kVanguard[] =
    "VANGUARD 1\r\n"
    "1 00005U 58002B   00179.78495062  .00000023  00000-0  28098-3 0    06\r\n"
    "2 00005  34.2682 348.7242 1859667 331.7664  19.3264 10.82419157  4135\r\n";

// The fifteen answers of the worked example (testing/worked_example.h), each ended by
// CR as a terminal's Enter ends it, and one a line (LF) as an answers file holds them.
inline constexpr char kWorkedAnswers[] =
    "TESTSAT 1\r25544\r98067A\r95123.45678901\r123\r51.6416\r247.4619\r.0006703\r"
    "130.536\r325.0288\r15.72125391\r563\r.00012345\r\r12345-4\r";
inline constexpr std::string_view kWorkedAnswerLines =
    "TESTSAT 1\n25544\n98067A\n95123.45678901\n123\n51.6416\n247.4619\n.0006703\n"
    "130.536\n325.0288\n15.72125391\n563\n.00012345\n\n12345-4\n";

}  // namespace orbwrite
