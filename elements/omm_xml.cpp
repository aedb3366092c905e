#include "elements/omm_xml.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>
#include <vector>

#include <boost/property_tree/detail/rapidxml.hpp>

#include "elements/set_file_reader.h"

namespace orbwrite {

namespace {

namespace rapidxml = boost::property_tree::detail::rapidxml;
using XmlNode = rapidxml::xml_node<char>;

// The parser's nodes come from blocks that it asks for as it goes: they are counted
// against what the file may use, so that a file of many small elements is refused
// before its nodes fill the memory. The parser takes a plain function, so the bytes
// left are the thread's.
thread_local std::size_t nodeBytesLeft = 0;

struct TooManyNodes {};

void* AllocateNodes(std::size_t size) {
  if (size > nodeBytesLeft) throw TooManyNodes{};
  nodeBytesLeft -= size;
  return ::operator new(size);
}

void FreeNodes(void* block) { ::operator delete(block); }

// Ten times the file in all: the file held by the caller, its copy that the parser
// works in, and the nodes; a small file has room for a few blocks of them.
constexpr std::size_t kNodeBytesPerFileByte = 8;
constexpr std::size_t kLeastNodeBytes = std::size_t{1} << 20;

// The blanks XML writes around a value: spaces, tabs and line ends.
std::string_view WithoutBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") + 1 - first);
}

std::string_view NameOf(const XmlNode& node) { return {node.name(), node.name_size()}; }

XmlNode* FirstElement(const XmlNode& parent, const char* name = nullptr) {
  for (XmlNode* child = parent.first_node(name); child; child = child->next_sibling(name)) {
    if (child->type() == rapidxml::node_element) return child;
  }
  return nullptr;
}

XmlNode* NextElement(const XmlNode& node, const char* name = nullptr) {
  for (XmlNode* sibling = node.next_sibling(name); sibling; sibling = sibling->next_sibling(name)) {
    if (sibling->type() == rapidxml::node_element) return sibling;
  }
  return nullptr;
}

// The text an element holds, from its data or CDATA nodes.
std::string TextOf(const XmlNode& element) {
  std::string text;
  for (const XmlNode* child = element.first_node(); child; child = child->next_sibling()) {
    if (child->type() == rapidxml::node_data || child->type() == rapidxml::node_cdata) {
      text.append(child->value(), child->value_size());
    }
  }
  return text;
}

class RecordMaker {
 public:
  RecordMaker(const char* text, std::string_view fileName, const TakeOmmRecord& take)
      : name_(fileName), take_(take), base_(text), countedTo_(text) {}

  std::string Read(const XmlNode& document) {
    XmlNode* root = FirstElement(document);
    if (!root) return name_ + ": no root element";
    if (XmlNode* second = NextElement(*root)) return Refuse(*second, "a second root element");
    const std::string_view rootName = NameOf(*root);
    if (rootName == "omm") return Record(*root);
    if (rootName != "ndm") return Refuse(*root, "the root element is " + std::string(rootName) + ", not ndm or omm");
    for (XmlNode* omm = FirstElement(*root, "omm"); omm; omm = NextElement(*omm, "omm")) {
      if (std::string refusal = Record(*omm); !refusal.empty()) return refusal;
    }
    return {};
  }

 private:
  std::string Record(const XmlNode& omm) {
    OmmRecord record{{}, name_ + ":" + std::to_string(LineOf(omm))};
    const std::size_t recordLine = LineOf(omm);
    if (const auto* version = omm.first_attribute("version"); version && version->value_size() > 0) {
      AddOmmValue(record, omm_key::kVersion, WithoutBlanks({version->value(), version->value_size()}));
    }
    std::vector<const XmlNode*> groups;
    for (XmlNode* body = FirstElement(omm, "body"); body; body = NextElement(*body, "body")) {
      for (XmlNode* segment = FirstElement(*body, "segment"); segment; segment = NextElement(*segment, "segment")) {
        if (XmlNode* metadata = FirstElement(*segment, "metadata")) groups.push_back(metadata);
        for (XmlNode* data = FirstElement(*segment, "data"); data; data = NextElement(*data, "data")) {
          for (const char* group : {"meanElements", "tleParameters"}) {
            if (XmlNode* found = FirstElement(*data, group)) groups.push_back(found);
          }
        }
      }
    }
    for (const XmlNode* group : groups) {
      for (XmlNode* element = FirstElement(*group); element; element = NextElement(*element)) {
        if (FirstElement(*element)) continue;   // not a key: it holds elements
        const std::string text = TextOf(*element);
        const std::string_view value = WithoutBlanks(text);
        if (value.empty()) continue;
        if (!AddOmmValue(record, NameOf(*element), value)) {
          return Refuse(*element, std::string(NameOf(*element)) + " stands twice in the record that begins at line " +
                                      std::to_string(recordLine));
        }
      }
    }
    take_(record);
    return {};
  }

  std::string Refuse(const XmlNode& node, const std::string& why) {
    return name_ + ":" + std::to_string(LineOf(node)) + ": " + why;
  }

  // The line of an element's name in the parser's copy; the elements are asked for in
  // the order they stand, so the copy is counted once.
  std::size_t LineOf(const XmlNode& node) {
    const char* at = node.name();
    if (at < countedTo_) {
      countedTo_ = base_;
      line_ = 1;
    }
    line_ += static_cast<std::size_t>(std::count(countedTo_, at, '\n'));
    countedTo_ = at;
    return line_;
  }

  std::string name_;
  const TakeOmmRecord& take_;
  const char* base_;
  const char* countedTo_;
  std::size_t line_ = 1;
};

}  // namespace

std::string ReadOmmXml(std::string_view bytes, std::string_view fileName, const TakeOmmRecord& take) {
  if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
  const std::string name(fileName);
  // The parser stops at a NUL byte, taking it for the end of the text.
  if (const std::size_t nul = bytes.find('\0'); nul != std::string_view::npos) {
    return name + ":" + std::to_string(std::count(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(nul), '\n') + 1) +
           ": a NUL byte, which XML does not hold";
  }
  std::vector<char> text(bytes.begin(), bytes.end());
  text.push_back('\0');
  nodeBytesLeft = std::max(kLeastNodeBytes, bytes.size() * kNodeBytesPerFileByte);
  auto document = std::make_unique<rapidxml::xml_document<char>>();
  document->set_allocator(AllocateNodes, FreeNodes);
  try {
    document->parse<rapidxml::parse_validate_closing_tags>(text.data());
  } catch (const rapidxml::parse_error& error) {
    const char* begin = text.data();
    const char* where = std::clamp<const char*>(error.where<char>(), begin, begin + bytes.size());
    return name + ":" + std::to_string(std::count(begin, where, '\n') + 1) + ": not XML: " + error.what();
  } catch (const TooManyNodes&) {
    return name + ": too many XML elements to be read within ten times the file's size";
  }
  RecordMaker maker(text.data(), name, take);
  return maker.Read(*document);
}

}  // namespace orbwrite
