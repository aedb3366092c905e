#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "elements/omm_file.h"
#include "elements/set_file_reader.h"

namespace orbwrite {

// What a file that --from, --check and --list read holds, told from its bytes alone:
// orbit mean-elements records in one of their forms (OmmFormOfStart), element sets
// alone (SetFileReader), or sets among other text (a bulletin: TextBetweenSets::kSkipped).
//
// A file that begins as JSON or XML does (its first byte "[", "{" or "<") is read as
// such first; it is a file of sets after all when that reading is refused (the bytes
// are not such a message: a set titled "[ISS]" or "<NEW> SAT") or finds no record,
// and the set readers then find a set in it. Otherwise the records stand, refused or
// not: a message whose records are read is never read as sets, whatever its records
// hold. A file that begins otherwise is read as sets, and as sets among text only
// when the set file reader refuses it; when that finds no set either, the set file
// reader's refusal stands.
enum class FileHolds { kRecords, kSets, kSetsAmongText };

struct FileContents {
  FileHolds holds = FileHolds::kSets;
  OmmForm form = OmmForm::kNone;   // of the records
  // Records: the refusal of the form's reader. Sets: the set file reader's, when no
  // reading found a set.
  std::string refusal;
  std::size_t textLinesSkipped = 0;   // of sets among text
};

// What the readers hand over: `record` each record read (a message's records, also
// when the file proves to be one of sets); `set` each set as the set file reader reads
// the file, and `setAmongText` each set as it is read with the text skipped. Only the
// reading that `holds` names stands. Without the two set takers, ReadFileContents does
// not read a file that does not begin as records (kSets): its sets are judged
// elsewhere.
struct ContentsTakers {
  TakeOmmRecord record;
  std::function<void(const SetInFile&)> set;
  std::function<void(const SetInFile&)> setAmongText;
};

// The contents of a whole file's bytes.
FileContents ReadFileContents(std::string_view bytes, std::string_view fileName, const ContentsTakers& takers);

// When a file of sets is read among text. kBeside: as its bytes come, beside the set
// file reader, so that a bulletin from a pipe, which the set file reader refuses at
// its first line of text, needs neither its bytes held nor a second read. kLater: not
// at all by this reader; once the set file reader has refused the file,
// AmongTextLeft() says that a second reader (kBeside, without a `set` taker) is to
// read the bytes again: the cheaper way for a file that can be read again, since most
// files of sets are sets alone.
enum class TextReading { kBeside, kLater };

// The same of a file whose bytes come in pieces, each read once: a file of records is
// held whole for its reader; a file of sets is read as it comes.
class FileContentsReader {
 public:
  FileContentsReader(std::string_view fileName, const ContentsTakers& takers,
                     TextReading textReading = TextReading::kBeside);
  FileContentsReader(const FileContentsReader&) = delete;
  FileContentsReader& operator=(const FileContentsReader&) = delete;
  void Read(std::string_view piece);
  FileContents End();
  bool AmongTextLeft() const { return sets_.AmongTextLeft(); }

 private:
  // The readings of a file of sets, as its bytes come.
  class SetReadings {
   public:
    SetReadings(std::string_view fileName, const ContentsTakers& takers, TextReading textReading);
    void Read(std::string_view piece);
    FileContents End();
    bool AmongTextLeft() const { return amongTextLeft_; }

   private:
    SetFileReader alone_;
    SetFileReader amongText_;
    TextReading textReading_;
    bool aloneReads_ = true;
    bool amongTextLeft_ = false;
    std::size_t setsAmongText_ = 0;
  };

  std::string fileName_;
  const ContentsTakers& takers_;
  std::string held_;   // until the first line shows the form, and whole for records
  std::optional<OmmForm> form_;
  SetReadings sets_;
};

}  // namespace orbwrite
