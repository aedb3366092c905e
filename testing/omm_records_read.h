#pragma once

// Test support: what a reader of OMM files hands over, gathered.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "elements/omm_record.h"

namespace orbwrite {

using OmmValues = std::vector<std::pair<std::string, std::string>>;

// Every record a reader handed over, and its refusal.
struct OmmRead {
  std::vector<OmmRecord> records;
  std::string refusal;
};

// `reader` is one of the form readers (ReadOmmCsv, ReadOmmKvn, ...).
template <class Reader>
OmmRead ReadAllRecords(const Reader& reader, std::string_view bytes, std::string_view fileName) {
  OmmRead read;
  read.refusal = reader(bytes, fileName, [&read](const OmmRecord& record) { read.records.push_back(record); });
  return read;
}

}  // namespace orbwrite
