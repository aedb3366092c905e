/*
 * Cuts CSV text into rows and hands each data row to a callback as a record of named values.
 * ReadOmmCsv calls ReadCsvRow on what is left of the bytes, drops the part it used and adds up its
 * line ends, so messages can give the line where a row begins. The first row that isn't blank
 * names the columns. The first refusal ends the reading and is returned as text; records already
 * handed over stay so, and an empty text means success.
 */
#include "elements/omm_csv.h"

#include <algorithm>

#include "base/plain_text.h"
#include "elements/set_file_reader.h"

namespace orbwrite {

CsvRow ReadCsvRow(std::string_view bytes) {
  CsvRow row;
  std::string field;
  bool quoted = false;
  std::size_t at = 0;
  auto endField = [&] {
    // Blanks around a plain field are dropped; those inside quotes are kept.
    row.fields.push_back(quoted ? field : Trim(field));
    field.clear();
    quoted = false;
  };
  while (at < bytes.size()) {
    const char c = bytes[at];
    if (c == '"' && TrimmedView(field).empty() && !quoted) {
      // A quoted field, to its closing quote; "" is a quote in it.
      field.clear();
      quoted = true;
      for (++at;; ++at) {
        if (at >= bytes.size()) {
          row.refusal = "a quoted field is never closed";
          // `used` is not set on a refusal, so a caller must look at `refusal` first.
          return row;
        }
        if (bytes[at] == '"') {
          if (at + 1 < bytes.size() && bytes[at + 1] == '"') {
            field += '"';
            ++at;
            continue;
          }
          ++at;
          break;
        }
        // A quoted field may span lines; counting them keeps the line numbers of later rows right.
        if (bytes[at] == '\n') ++row.lines;
        field += bytes[at];
      }
      while (at < bytes.size() && bytes[at] == ' ') ++at;
      if (at < bytes.size() && bytes[at] != ',' && bytes[at] != '\n' && bytes[at] != '\r') {
        row.refusal = "a quoted field has more after its closing quote";
        return row;
      }
      continue;
    }
    if (c == ',') {
      endField();
      ++at;
      continue;
    }
    if (c == '\n' || (c == '\r' && at + 1 < bytes.size() && bytes[at + 1] == '\n')) {
      at += c == '\r' ? 2 : 1;
      ++row.lines;
      break;
    }
    if (c == '"' || quoted) {
      row.refusal = "a quote inside a field that does not begin with one";
      return row;
    }
    field += c;
    ++at;
  }
  // The last field has no comma after it. An empty line thus yields one empty field, which
  // ReadOmmCsv takes as a blank line.
  endField();
  row.used = at;
  return row;
}

std::string ReadOmmCsv(std::string_view bytes, std::string_view fileName, const TakeOmmRecord& take) {
  if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
  const std::string name(fileName);
  std::size_t lineNumber = 1;   // where the next row begins
  std::vector<std::string> header;
  auto refuse = [&](std::size_t line, const std::string& why) { return name + ":" + std::to_string(line) + ": " + why; };
  while (!bytes.empty()) {
    const CsvRow row = ReadCsvRow(bytes);
    const std::size_t rowLine = lineNumber;
    if (!row.refusal.empty()) return refuse(rowLine, row.refusal);
    bytes.remove_prefix(row.used);
    lineNumber += row.lines;
    if (row.fields.size() == 1 && row.fields[0].empty()) continue;   // a blank line
    if (header.empty()) {
      for (const std::string& key : row.fields) {
        if (key.empty()) return refuse(rowLine, "a column of the header has no name");
        if (std::find(header.begin(), header.end(), key) != header.end()) {
          return refuse(rowLine, "the header names " + key + " twice");
        }
        header.push_back(key);
      }
      continue;
    }
    if (row.fields.size() != header.size()) {
      return refuse(rowLine, std::to_string(row.fields.size()) + (row.fields.size() == 1 ? " field" : " fields") +
                                 ", but the header names " +
                                 std::to_string(header.size()) + " columns");
    }
    OmmRecord record{{}, name + ":" + std::to_string(rowLine), rowLine};
    for (std::size_t i = 0; i < header.size(); ++i) {
      // An empty field leaves its key out of the record.
      if (!row.fields[i].empty()) AddOmmValue(record, header[i], row.fields[i]);
    }
    take(record);
  }
  return {};
}

}  // namespace orbwrite
