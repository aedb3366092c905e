#include "dialogue/show_elements.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "testing/scripted_platform.h"
#include "elements/element_set.h"
#include "testing/fatal_error_testing.h"
#include "testing/worked_example.h"

namespace orbwrite {
namespace {

std::string Summary(const ElementSet& elements) {
  ScriptedPlatform platform("");
  Console console(platform);
  ShowElements(console, elements);
  return platform.output;
}

std::vector<std::string> Rows(const std::string& output) {
  std::vector<std::string> rows;
  std::size_t start = 0;
  for (std::size_t end; (end = output.find("\r\n", start)) != std::string::npos; start = end + 2) {
    rows.push_back(output.substr(start, end - start));
  }
  EXPECT_EQ(start, output.size()) << "output does not end in CR LF";
  return rows;
}

TEST(ShowElementsTest, WorkedExampleSummary) {
  const std::string expected =
      "Satellite Name (15 chars max):            " "TESTSAT 1      " "\r\n"
      "NORAD Number (NNNNN):                     " "25544" "\r\n"
      "IAU Designation (8 chars max):            " "98067A  " "\r\n"
      "Epoch Time (YYDDD.TTTTTTTT):              " "95123.45678901" "\r\n"
      "Element Set Number (NNN):                 " " 123 " "\r\n"
      "Inclination (DDD.DDDD):                   " " 51.6416" "\r\n"
      "RA of Ascend Node (DDD.DDDD):             " "247.4619" "\r\n"
      "Eccentricity (.NNNNNNN):                  " ".0006703" "\r\n"
      "Arg of Perigee (DDD.DDDD):                " "130.5360" "\r\n"
      "Mean Anomaly (DDD.DDDD):                  " "325.0288" "\r\n"
      "Mean Motion (NN.NNNNNNNN):                 " "15.72125391" "\r\n"
      "Epoch Rev/Orbit (NNN):                    " " 563 " "\r\n"
      "NDOT2 Drag/Decay (.NNNNNNNN):             " ".00012345" "\r\n"
      "NDDOT6 Drag (NNNNN-N):                    " "00000-0" "\r\n"
      "BSTAR (NNNNN-N):                          " "01234-3" "\r\n";
  EXPECT_EQ(Summary(WorkedExample()), expected);
}

TEST(ShowElementsTest, DragTermsOfTheRecordStayUnchanged) {
  ElementSet elements = WorkedExample();
  elements.nddot6 = 1.2345E-8f;   // both in a scaling range of the exponent field
  const std::uint32_t nddot6Bits = std::bit_cast<std::uint32_t>(elements.nddot6);
  const std::uint32_t bstarBits = std::bit_cast<std::uint32_t>(elements.bstar);

  const std::vector<std::string> rows = Rows(Summary(elements));
  ASSERT_EQ(rows.size(), 15u);
  EXPECT_EQ(rows[13].substr(42), "12345-7");
  EXPECT_EQ(rows[14].substr(42), "01234-3");
  EXPECT_EQ(std::bit_cast<std::uint32_t>(elements.nddot6), nddot6Bits);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(elements.bstar), bstarBits);
}

TEST(ShowElementsTest, RowsShowTheFullNumbersAndTheSignedDragTerms) {
  ElementSet elements = WorkedExample();
  elements.noradNumber = 148493;   // written E8493 in the lines
  elements.epochRev = 123456;      // written 23456 in the lines
  elements.nddot6 = -1.161E-5f;
  elements.bstar = 0.0123f;

  const std::vector<std::string> rows = Rows(Summary(elements));
  ASSERT_EQ(rows.size(), 15u);
  EXPECT_EQ(rows[1], "NORAD Number (NNNNN):                     148493");
  EXPECT_EQ(rows[11], "Epoch Rev/Orbit (NNN):                     123456 ");
  EXPECT_EQ(rows[13], "NDDOT6 Drag (NNNNN-N):                    -01161-3");
  EXPECT_EQ(rows[14], "BSTAR (NNNNN-N):                          12300-1");
}

TEST(ShowElementsTest, ADragTermWithoutAFieldEndsTheRunAfterTheRowsBeforeIt) {
  ElementSet elements = WorkedExample();
  elements.nddot6 = -1E9f;
  ScriptedPlatform platform("");
  Console console(platform);
  EXPECT_EQ(FatalMessageOf([&] { ShowElements(console, elements); }), "Overflow");
  const std::vector<std::string> rows = Rows(platform.output);
  ASSERT_EQ(rows.size(), 13u);
  EXPECT_EQ(rows.back(), "NDOT2 Drag/Decay (.NNNNNNNN):             .00012345");
}

// A row given its value as the lines hold it shows that value, and only that row; a
// drag term given so is not made, and so cannot end the run.
TEST(ShowElementsTest, ValuesAsInLinesTakeTheirRowsOnly) {
  ElementSet elements = WorkedExample();
  elements.bstar = 1E9f;
  ValuesAsInLines asInLines;
  asInLines[0] = "NOAA 20 (JPSS-1)";
  asInLines[14] = "-12345-9";
  ScriptedPlatform platform("");
  Console console(platform);
  ShowElements(console, elements, asInLines);
  std::vector<std::string> rows = Rows(platform.output);
  ASSERT_EQ(rows.size(), 15u);
  EXPECT_EQ(rows[0], "Satellite Name (15 chars max):            NOAA 20 (JPSS-1)");
  EXPECT_EQ(rows[14], "BSTAR (NNNNN-N):                          -12345-9");
  elements.bstar = WorkedExample().bstar;
  const std::vector<std::string> plain = Rows(Summary(elements));
  EXPECT_EQ(std::vector<std::string>(rows.begin() + 1, rows.end() - 1),
            std::vector<std::string>(plain.begin() + 1, plain.end() - 1));
}

TEST(ShowElementsTest, ValuesBeginInColumn43AndMeanMotionIn44) {
  // Every value here begins with a non-blank character, so where it begins is where
  // its label ends.
  ElementSet elements = WorkedExample();
  elements.satelliteName = FixedText<15>("X");
  elements.iauDesignation = FixedText<8>("Y");
  elements.elementSetNumber = -1;
  elements.epochTime = -9999.5;
  elements.inclination = -10.5;
  elements.raAscendNode = -10.5;
  elements.eccentricity = 0.5;
  elements.argOfPerigee = -10.5;
  elements.meanAnomaly = -10.5;
  elements.meanMotion = -1.5;
  elements.epochRev = -1;
  elements.ndot2 = 0.5;

  const std::vector<std::string> rows = Rows(Summary(elements));
  ASSERT_EQ(rows.size(), 15u);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::size_t expectedColumn = i == 10 ? 44 : 43;
    const std::size_t colon = rows[i].find(':');
    ASSERT_NE(colon, std::string::npos) << rows[i];
    EXPECT_EQ(rows[i].find_first_not_of(' ', colon + 1) + 1, expectedColumn) << rows[i];
  }
}

TEST(ShowElementsTest, NoradNumberPaddedWithZerosToFiveCharacters) {
  const struct {
    std::int32_t noradNumber;
    const char* text;
  } cases[] = {
      {5, "00005"},   {0, "00000"},       {25544, "25544"},
      {123456, "123456"}, {-5, "000-5"},  {-2147483647 - 1, "-2147483648"},
  };
  for (const auto& c : cases) {
    ElementSet elements = WorkedExample();
    elements.noradNumber = c.noradNumber;
    const std::vector<std::string> rows = Rows(Summary(elements));
    ASSERT_EQ(rows.size(), 15u);
    EXPECT_EQ(rows[1], std::string("NORAD Number (NNNNN):                     ") + c.text);
  }
}

}  // namespace
}  // namespace orbwrite
