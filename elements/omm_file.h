#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "elements/omm_record.h"

namespace orbwrite {

// The forms of orbit mean-elements messages that files of them are known by, from
// their first line that is not blank (a UTF-8 byte-order mark aside), whatever the
// file's name: JSON begins with [ or {, and XML with <, as their first byte that is
// not blank (so may a set's title: ReadFileContents reads such a file as sets when it
// is no such message); KEY = value lines begin with CCSDS_OMM_VERS; a
// CSV file with a header row that names two of the keys the program reads or more.
// Anything else is no such message (a file of element sets, say).
enum class OmmForm { kNone, kKvn, kCsv, kJson, kXml };

// The form of a file from its first bytes, or nothing while they end before the end
// of its first line that is not blank and `wholeFile` is false (more bytes are needed).
std::optional<OmmForm> OmmFormOfStart(std::string_view start, bool wholeFile);

// Reads a file of that form (not kNone), each record handed to `take`; the refusal,
// empty when the file is such a message.
std::string ReadOmmFile(std::string_view bytes, OmmForm form, std::string_view fileName, const TakeOmmRecord& take);

// The record that `--sat` chooses (`sat` empty when it was not given), as for files of
// element sets: a catalogue number (CatalogueNumberNamed) chooses the first record of
// that NORAD_CAT_ID, named in a warning when another has it too; an OBJECT_ID
// ("1998-067A", or "98067A" as the designation); else the OBJECT_NAME
// (SameSatelliteName), or when no record has it, the one whose name starts with it,
// named in a note. Without --sat a file of one record gives it; a file of several, a
// name several share, or none that matches are refused with a list of the first few:
//   "gp.csv holds 3 records: choose one with --sat NUMBER, --sat 1998-067A or --sat NAME"
//   "  5 1958-002B VANGUARD 1" ...
struct ChosenRecord {
  std::optional<OmmRecord> record;
  std::string refusal;
  bool noneInFile = false;   // the refusal of a file without records
  std::string warning;
  std::string note;
};

// Chooses among the records of a file as a reader hands them over, keeping only the
// few that the choice or its message needs.
class OmmRecordChooser {
 public:
  OmmRecordChooser(std::string_view sat, std::string_view fileName);
  void Take(const OmmRecord& record);
  ChosenRecord Choose() const;

 private:
  // The records that match, counted, the first few held.
  struct Matches {
    std::vector<OmmRecord> held;
    std::size_t count = 0;
    void Hold(const OmmRecord& record);
  };
  bool IsWanted(const OmmRecord& record) const;
  std::string List(const Matches& matches) const;

  std::string fileName_;
  std::string wanted_;
  std::optional<std::int32_t> number_;
  std::optional<std::string> designation_;
  Matches matches_;          // by number, OBJECT_ID or the whole name, or every record without --sat
  Matches startsWithName_;   // while no record matches
  std::size_t recordCount_ = 0;
};

// The choice among `records`.
ChosenRecord ChooseOmmRecord(const std::vector<OmmRecord>& records, std::string_view sat, std::string_view fileName);

}  // namespace orbwrite
