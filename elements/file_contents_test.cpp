#include "elements/file_contents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orbwrite {
namespace {

constexpr char kLine1[] = "1 25544U 98067A   08264.51782528 -.00002182  00000-0 -11606-4 0  2927\n";
constexpr char kLine2[] = "2 25544  51.6416 247.4629 0006703 130.5360 325.0288 15.72125391563539\n";
const std::string kSet = std::string(kLine1) + kLine2;

// What the readers handed over and what stands.
struct Taken {
  FileContents contents;
  std::vector<std::string> records;        // each record's where
  std::vector<std::string> sets;           // the titles of the reading that stands
};

Taken Take(const std::function<FileContents(const ContentsTakers&)>& read) {
  Taken taken;
  std::vector<std::string> alone, amongText;
  const ContentsTakers takers{[&](const OmmRecord& record) { taken.records.push_back(record.where); },
                              [&](const SetInFile& set) { alone.emplace_back(set.name()); },
                              [&](const SetInFile& set) { amongText.emplace_back(set.name()); }};
  taken.contents = read(takers);
  taken.sets = taken.contents.holds == FileHolds::kSetsAmongText ? amongText : alone;
  if (taken.contents.holds == FileHolds::kRecords || !taken.contents.refusal.empty()) taken.sets.clear();
  return taken;
}

// Whether JSON and XML, KEY = value, CSV and sets are told apart by what the readers
// make of the bytes: a set whose title begins as JSON or XML does is a set, a message
// whose records are read is records, and one that no reader takes is refused by the
// reader its first bytes chose. Whole, and in pieces of one and of five bytes.
TEST(FileContentsTest, TheReadersTellWhatTheBytesHold) {
  const struct {
    std::string bytes;
    FileHolds holds;
    const char* refusalStart;
    std::vector<std::string> records;
    std::vector<std::string> sets;
    std::size_t textLines;
  } cases[] = {
      {"[ISS]\n" + kSet + "<NEW> SAT\n" + kSet, FileHolds::kSets, "", {}, {"[ISS]", "<NEW> SAT"}, 0},
      {"{}\n" + kSet, FileHolds::kSets, "", {}, {"{}"}, 0},
      {" <b>AMSAT</b>\n\n[ISS]\n" + kSet + "/EX\n", FileHolds::kSetsAmongText, "", {}, {"[ISS]"}, 2},
      {"ISS\n" + kSet, FileHolds::kSets, "", {}, {"ISS"}, 0},
      {"ISS\n" + kSet + "/EX\n", FileHolds::kSetsAmongText, "", {}, {"ISS"}, 1},
      {"Dear operator,\n", FileHolds::kSets, "f:1: not an element set", {}, {}, 0},
      // A message whose records are read stands, whatever they hold.
      {"[{\"OBJECT_NAME\": \"ISS\", \"BSTAR\": \"x\"},\n {\"OBJECT_NAME\": \"HST\"}]", FileHolds::kRecords, "",
       {"f:1", "f:2"}, {}, 0},
      {"<omm><body><segment><metadata><OBJECT_NAME>ISS</OBJECT_NAME></metadata></segment></body></omm>",
       FileHolds::kRecords, "", {"f:1"}, {}, 0},
      {"CCSDS_OMM_VERS = 2.0\nOBJECT_NAME = ISS\n", FileHolds::kRecords, "", {"f:1"}, {}, 0},
      {"NORAD_CAT_ID,EPOCH\n25544,2024-01-01T00:00:00\n", FileHolds::kRecords, "", {"f:2"}, {}, 0},
      // Neither a message nor sets: the refusal of the reader the first bytes chose.
      {"[{\"OBJECT_NAME\": \"ISS\",\n", FileHolds::kRecords, "f: not JSON: ", {}, {}, 0},
      {"[ISS]\n" + std::string(kLine1), FileHolds::kRecords, "f: not JSON: ", {}, {}, 0},
      {"<ndm>\n<omm>\n", FileHolds::kRecords, "f:3: not XML: ", {}, {}, 0},
      {"[]", FileHolds::kRecords, "", {}, {}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    std::vector<Taken> ways{Take([&](const ContentsTakers& takers) { return ReadFileContents(c.bytes, "f", takers); })};
    for (const std::size_t piece : {std::size_t{1}, std::size_t{5}}) {
      ways.push_back(Take([&](const ContentsTakers& takers) {
        FileContentsReader reader("f", takers);
        for (std::size_t at = 0; at < c.bytes.size(); at += piece) reader.Read(c.bytes.substr(at, piece));
        return reader.End();
      }));
    }
    for (const Taken& taken : ways) {
      EXPECT_EQ(taken.contents.holds, c.holds);
      EXPECT_TRUE(taken.contents.refusal.starts_with(c.refusalStart)) << taken.contents.refusal;
      EXPECT_EQ(taken.contents.refusal.empty(), std::string_view(c.refusalStart).empty()) << taken.contents.refusal;
      EXPECT_EQ(taken.contents.textLinesSkipped, c.textLines);
      if (c.holds == FileHolds::kRecords) {
        EXPECT_EQ(taken.records, c.records);
      }
      EXPECT_EQ(taken.sets, c.sets);
    }
  }
}

// Without takers of sets, a file that does not begin as records is left to whoever
// judges its sets; one that begins as JSON is read, and its sets counted, all the same.
TEST(FileContentsTest, WithoutTakersOfSetsOnlyRecordsAreRead) {
  const ContentsTakers none{[](const OmmRecord&) {}, {}, {}};
  EXPECT_EQ(ReadFileContents("Dear operator,\n", "f", none).refusal, "");
  const FileContents bracketed = ReadFileContents("[ISS]\n" + kSet, "f", none);
  EXPECT_EQ(bracketed.holds, FileHolds::kSets);
  EXPECT_EQ(bracketed.refusal, "");
}

}  // namespace
}  // namespace orbwrite
