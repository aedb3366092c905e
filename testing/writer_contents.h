#pragma once

// Test support: the new contents the writer's tests give it.

#include <string>
#include <string_view>

#include "base/outcome.h"
#include "files/output_file.h"

namespace orbwrite::testing {

inline constexpr std::string_view kNewLines = "T\r\n1\r\n2\r\n";
inline constexpr std::string_view kOldLines = "OLD\r\n1 old line one\r\n2 old line two\r\n";

// `bytes` whatever the old file, which is not read.
inline NewContents FixedContents(std::string_view bytes = kNewLines) {
  return {false, [bytes = std::string(bytes)](const OldFile&) { return NewBytes{bytes, {}}; }};
}

// New contents that read the old file: its bytes, written from where they were read,
// with kNewLines after them. An old file that does not begin with "OLD" is refused;
// one that is not read gets kNewLines.
inline NewContents AddedToOld() {
  return {true, [](const OldFile& old) {
            if (old.state == OldFileState::kRead && !old.bytes.starts_with("OLD")) {
              return NewBytes{{}, Refusal{"holds no old lines", kExitFatal}};
            }
            return NewBytes{std::string(kNewLines), {}, old.bytes};
          }};
}

}  // namespace orbwrite::testing
