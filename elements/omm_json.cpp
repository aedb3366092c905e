#include "elements/omm_json.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>

#include <nlohmann/json.hpp>

#include "elements/set_file_reader.h"

namespace orbwrite {

namespace {

// Walks the bytes for the parser and notes the last byte it has read, so that an
// integer's text can be taken from the file: the parser hands over the text of a
// number with a fraction or an exponent, but of an integer only its value (and "-0"
// would come back as 0).
class NotedByte {
 public:
  using iterator_category = std::forward_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  NotedByte() = default;
  NotedByte(const char* at, const char** lastRead) : at_(at), lastRead_(lastRead) {}
  reference operator*() const {
    *lastRead_ = at_;
    return *at_;
  }
  NotedByte& operator++() {
    ++at_;
    return *this;
  }
  NotedByte operator++(int) {
    NotedByte before = *this;
    ++at_;
    return before;
  }
  bool operator==(const NotedByte& other) const { return at_ == other.at_; }

 private:
  const char* at_ = nullptr;
  const char** lastRead_ = nullptr;
};

bool IsIntegerByte(char c) { return c == '-' || (c >= '0' && c <= '9'); }

using Json = nlohmann::json;

// The parser's events, made into records.
class RecordMaker : public nlohmann::json_sax<Json> {
 public:
  RecordMaker(std::string_view bytes, std::string_view fileName, const TakeOmmRecord& take)
      : bytes_(bytes), name_(fileName), take_(take), lastRead_(bytes.data()), countedTo_(bytes.data()) {}

  const char** LastRead() { return &lastRead_; }
  const std::string& Refusal() const { return refusal_; }

  // A key of the record that holds an object or an array is none of the record's
  // values (the sources add such keys of their own): everything inside it is passed by.
  bool null() override { return Value(""); }
  bool boolean(bool value) override { return Value(value ? "true" : "false"); }
  bool number_integer(number_integer_t) override { return Value(IntegerText()); }
  bool number_unsigned(number_unsigned_t) override { return Value(IntegerText()); }
  bool number_float(number_float_t, const string_t& text) override { return Value(text); }
  bool string(string_t& text) override { return Value(text); }
  bool binary(binary_t&) override { return Refuse("binary data is not a value of a record"); }

  bool start_object(std::size_t) override {
    if (record_) {
      ++passedDepth_;
      return true;
    }
    ++depth_;
    record_ = OmmRecord{{}, name_ + ":" + std::to_string(LineOfLastRead())};
    recordLine_ = LineOfLastRead();
    return true;
  }
  bool key(string_t& key) override {
    key_ = key;
    return true;
  }
  bool end_object() override {
    if (passedDepth_ > 0) {
      --passedDepth_;
      return true;
    }
    --depth_;
    take_(*record_);
    record_.reset();
    return true;
  }
  bool start_array(std::size_t) override {
    if (record_) {
      ++passedDepth_;
      return true;
    }
    if (depth_ > 0) return Refuse("an array inside the array of records");
    ++depth_;
    return true;
  }
  bool end_array() override {
    if (passedDepth_ > 0) {
      --passedDepth_;
      return true;
    }
    --depth_;
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) override {
    // "[json.exception.parse_error.101] parse error at line 2, column 1: ...": the
    // message without the parser's own name for it.
    std::string_view message = error.what();
    if (message.starts_with('[')) {
      const std::size_t end = message.find("] ");
      if (end != std::string_view::npos) message.remove_prefix(end + 2);
    }
    refusal_ = name_ + ": not JSON: " + std::string(message);
    return false;
  }

 private:
  bool Value(std::string_view text) {
    if (passedDepth_ > 0) return true;
    if (!record_) {
      return Refuse(depth_ == 0 ? "not an array of orbit mean-elements records"
                                : "an element of the array is not an object of a record's keys");
    }
    if (text.empty()) return true;
    if (!AddOmmValue(*record_, key_, text)) {
      return Refuse(key_ + " stands twice in the record that begins at line " + std::to_string(recordLine_));
    }
    return true;
  }

  // The integer the parser has just read ends before the byte it looked at next (or
  // with the last byte, where the file ends with it).
  std::string IntegerText() const {
    const char* end = lastRead_;
    if (IsIntegerByte(*end)) ++end;
    const char* begin = end;
    while (begin > bytes_.data() && IsIntegerByte(begin[-1])) --begin;
    return std::string(begin, end);
  }

  bool Refuse(const std::string& why) {
    refusal_ = name_ + ":" + std::to_string(LineOfLastRead()) + ": " + why;
    return false;
  }

  // The line of the byte read last; the bytes are counted once, as the parser reads on.
  std::size_t LineOfLastRead() {
    for (; countedTo_ < lastRead_; ++countedTo_) {
      if (*countedTo_ == '\n') ++line_;
    }
    return line_;
  }

  std::string_view bytes_;
  std::string name_;
  const TakeOmmRecord& take_;
  const char* lastRead_;
  const char* countedTo_;
  std::size_t line_ = 1;
  std::size_t depth_ = 0;
  std::size_t passedDepth_ = 0;   // within an object or array a key of the record holds
  std::optional<OmmRecord> record_;
  std::size_t recordLine_ = 0;
  std::string key_;
  std::string refusal_;
};

}  // namespace

std::string ReadOmmJson(std::string_view bytes, std::string_view fileName, const TakeOmmRecord& take) {
  if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
  RecordMaker maker(bytes, fileName, take);
  const char* begin = bytes.data();
  Json::sax_parse(NotedByte(begin, maker.LastRead()), NotedByte(begin + bytes.size(), maker.LastRead()), &maker);
  return maker.Refusal();
}

}  // namespace orbwrite
