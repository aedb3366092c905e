/*
 * Splits the text into lines in one pass and gathers their pairs into one record at a time. A
 * version line hands over the record begun and opens the next; the end of the text hands over the
 * last. A refusal stops the pass at once, so earlier records have already reached `take` while the
 * one in progress never does.
 */
#include "elements/omm_kvn.h"

#include <optional>
#include <string>

#include "base/plain_text.h"
#include "elements/set_file_reader.h"

namespace orbwrite {

namespace {

bool IsKeyCharacter(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'; }

bool IsKey(std::string_view text) {
  // The loop alone would accept an empty key, as in "= 5".
  if (text.empty()) return false;
  for (const char c : text) {
    if (!IsKeyCharacter(c)) return false;
  }
  return true;
}

// A COMMENT line: the word, then a blank or nothing.
bool IsComment(std::string_view line) {
  constexpr std::string_view kComment = "COMMENT";
  return line.starts_with(kComment) && (line.size() == kComment.size() || line[kComment.size()] == ' ');
}

// The value without a unit in brackets at its end.
std::string_view WithoutUnit(std::string_view value) {
  if (value.ends_with(']')) {
    // The last '[' counts: "A [B] [km]" gives "A [B]".
    const std::size_t open = value.rfind('[');
    if (open != std::string_view::npos) return TrimmedView(value.substr(0, open));
  }
  return value;
}

}  // namespace

std::string ReadOmmKvn(std::string_view bytes, std::string_view fileName, const TakeOmmRecord& take) {
  if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
  const std::string name(fileName);
  std::optional<OmmRecord> record;   // the one begun
  std::size_t recordLine = 0;
  std::size_t lineNumber = 0;
  auto refuse = [&](const std::string& why) { return name + ":" + std::to_string(lineNumber) + ": " + why; };
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    // A last line without '\n' takes all that is left; npos + 1 would wrap to 0 and the loop would
    // never end.
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    ++lineNumber;
    if (line.ends_with('\r')) line.remove_suffix(1);
    line = TrimmedView(line);
    // Tested before the search for '=', so a comment may hold one.
    if (line.empty() || IsComment(line)) continue;
    const std::size_t equals = line.find('=');
    const std::string_view key = equals == std::string_view::npos ? line : TrimmedView(line.substr(0, equals));
    if (equals == std::string_view::npos || !IsKey(key)) {
      return refuse("not a KEY = value line of an orbit mean-elements message");
    }
    // The version line itself is stored below like any other key, and never counts as given twice.
    if (key == omm_key::kVersion) {
      if (record) take(*record);
      record = OmmRecord{{}, name + ":" + std::to_string(lineNumber), lineNumber};
      recordLine = lineNumber;
    } else if (!record) {
      return refuse(std::string(key) + " comes before the " + std::string(omm_key::kVersion) + " line of its record");
    }
    const std::string_view value = WithoutUnit(TrimmedView(line.substr(equals + 1)));
    // Skipped before it is added, so "EPOCH =" followed by "EPOCH = 1" is no repeat.
    if (value.empty()) continue;
    if (!AddOmmValue(*record, key, value)) {
      return refuse(std::string(key) + " stands twice in the record that begins at line " +
                    std::to_string(recordLine));
    }
  }
  if (record) take(*record);
  return {};
}

}  // namespace orbwrite
