#include "files/windows_names.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <map>
#include <set>
#include <vector>

#include "base/windows_error_numbers.h"
#include "files/windows_path.h"

namespace orbwrite {

namespace {

// One character of an argument: a code point's UTF-16 units, its bytes in the names'
// code page, and whether those bytes give it back.
struct ArgumentCharacter {
  std::wstring wide;
  std::string bytes;
  bool lost = false;
};

using ArgumentText = std::vector<ArgumentCharacter>;

// The arguments as they came; filled before the run starts, only read after.
std::vector<ArgumentText>& Arguments() {
  static std::vector<ArgumentText> arguments;
  return arguments;
}

// The names among them that hold a character the code page cannot hold.
std::vector<ArgumentText>& KeptNames() {
  static std::vector<ArgumentText> names;
  return names;
}

bool PlainWidened(std::string_view bytes, std::wstring& wide) {
  wide.clear();
  if (bytes.empty()) return true;
  const UINT codePage = NameCodePage();
  const DWORD flags = codePage == CP_UTF8 ? MB_ERR_INVALID_CHARS : 0;
  const int size = static_cast<int>(bytes.size());
  const int length = ::MultiByteToWideChar(codePage, flags, bytes.data(), size, nullptr, 0);
  if (length <= 0) return false;
  wide.resize(static_cast<std::size_t>(length));
  ::MultiByteToWideChar(codePage, flags, bytes.data(), size, wide.data(), length);
  return true;
}

// The bytes of the character at `at`: two for a lead byte of a double-byte code page,
// a whole sequence in UTF-8.
std::size_t CharacterLength(std::string_view bytes, std::size_t at) {
  const UINT codePage = NameCodePage();
  const auto lead = static_cast<unsigned char>(bytes[at]);
  std::size_t length = 1;
  if (codePage == CP_UTF8) {
    length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  } else if (::IsDBCSLeadByteEx(codePage, lead)) {
    length = 2;
  }
  return std::min(length, bytes.size() - at);
}

bool IsSeparator(std::wstring_view character) { return character == L"\\" || character == L"/"; }

// The longest stretch of whole parts of a kept name (between its separators, after
// its drive), one lost character among them, that `bytes` starts with at `at`: its
// length in bytes (0 for none) and its UTF-16. The stretch starts where a part of a
// name may start in `bytes`: at the start, after a separator or drive, or after the
// "." that starts a temporary name; elsewhere ("a??.tle") the bytes are what they say.
std::size_t KeptStretchAt(std::string_view bytes, std::size_t at, std::wstring& wide) {
  if (at > 0 && std::string_view("\\/:.").find(bytes[at - 1]) == std::string_view::npos) return 0;
  const std::string_view rest = bytes.substr(at);
  std::size_t longest = 0;
  for (const ArgumentText& name : KeptNames()) {
    const bool drive = name.size() >= 2 && name[1].wide == L":";
    for (std::size_t first = 0; first < name.size(); ++first) {
      const bool partStarts = first == 0 || IsSeparator(name[first - 1].wide) || (drive && first == 2);
      if (!partStarts) continue;
      std::size_t length = 0;
      bool lost = false;
      std::wstring stretch;
      for (std::size_t next = first; next < name.size(); ++next) {
        const ArgumentCharacter& character = name[next];
        if (rest.substr(length, character.bytes.size()) != character.bytes) break;
        length += character.bytes.size();
        stretch += character.wide;
        lost = lost || character.lost;
        const bool partEnds = next + 1 == name.size() || IsSeparator(name[next + 1].wide);
        if (lost && partEnds && length > longest) {
          longest = length;
          wide = stretch;
        }
      }
    }
  }
  return longest;
}

std::string BytesOf(const ArgumentText& text) {
  std::string bytes;
  for (const ArgumentCharacter& character : text) bytes += character.bytes;
  return bytes;
}

// The stretches of whole parts of a kept name that KeptStretchAt finds (one lost
// character among them), by their bytes: the characters those bytes stand for there.
using StretchMeanings = std::map<std::string, std::set<std::wstring>>;

StretchMeanings LostStretches(const ArgumentText& name) {
  StretchMeanings meanings;
  const bool drive = name.size() >= 2 && name[1].wide == L":";
  for (std::size_t first = 0; first < name.size(); ++first) {
    const bool partStarts = first == 0 || IsSeparator(name[first - 1].wide) || (drive && first == 2);
    if (!partStarts) continue;
    std::string bytes;
    std::wstring wide;
    bool lost = false;
    for (std::size_t next = first; next < name.size(); ++next) {
      bytes += name[next].bytes;
      wide += name[next].wide;
      lost = lost || name[next].lost;
      const bool partEnds = next + 1 == name.size() || IsSeparator(name[next + 1].wide);
      if (lost && partEnds) meanings[bytes].insert(wide);
    }
  }
  return meanings;
}

}  // namespace

// Best-fit mappings ("ł" as "l") are not taken: they would name another file.
bool Narrowed(std::wstring_view wide, std::string& bytes) {
  bytes.clear();
  if (wide.empty()) return true;
  const UINT codePage = NameCodePage();
  const DWORD flags = codePage == CP_UTF8 ? 0 : WC_NO_BEST_FIT_CHARS;
  const int size = static_cast<int>(wide.size());
  BOOL lost = FALSE;
  BOOL* const lostIfAsked = codePage == CP_UTF8 ? nullptr : &lost;   // UTF-8 loses nothing, and may not be asked
  const int length = ::WideCharToMultiByte(codePage, flags, wide.data(), size, nullptr, 0, nullptr, nullptr);
  if (length <= 0) return false;
  bytes.resize(static_cast<std::size_t>(length));
  ::WideCharToMultiByte(codePage, flags, wide.data(), size, bytes.data(), length, nullptr, lostIfAsked);
  return !lost;
}

UINT NameCodePage() {
  const UINT console = ::GetConsoleCP();
  return console != 0 ? console : CP_ACP;
}

std::string ArgumentBytes(std::size_t index, std::wstring_view argument) {
  ArgumentText characters;
  std::string bytes;
  for (std::size_t at = 0; at < argument.size();) {
    const bool pair = IS_HIGH_SURROGATE(argument[at]) && at + 1 < argument.size() &&
                      IS_LOW_SURROGATE(argument[at + 1]);
    ArgumentCharacter character;
    character.wide = argument.substr(at, pair ? 2 : 1);
    Narrowed(character.wide, character.bytes);   // a character the code page lacks as "?"
    std::wstring back;
    character.lost = !PlainWidened(character.bytes, back) || back != character.wide;
    bytes += character.bytes;
    characters.push_back(std::move(character));
    at += pair ? 2 : 1;
  }
  if (Arguments().size() <= index) Arguments().resize(index + 1);
  Arguments()[index] = std::move(characters);
  return bytes;
}

bool KeepArgumentName(std::size_t index, std::string_view name) {
  if (index >= Arguments().size()) return true;
  const ArgumentText& argument = Arguments()[index];
  std::size_t length = 0;
  std::size_t first = argument.size();
  while (first > 0 && length < name.size()) length += argument[--first].bytes.size();
  const ArgumentText kept(argument.begin() + static_cast<std::ptrdiff_t>(first), argument.end());
  if (length != name.size() || BytesOf(kept) != name) return true;
  if (std::none_of(kept.begin(), kept.end(), [](const ArgumentCharacter& c) { return c.lost; })) return true;
  const StretchMeanings meanings = LostStretches(kept);
  for (const ArgumentText& before : KeptNames()) {
    const StretchMeanings meaningsBefore = LostStretches(before);
    for (const auto& [bytes, characters] : meanings) {
      const auto found = meaningsBefore.find(bytes);
      if (found != meaningsBefore.end() && found->second != characters) return false;
    }
  }
  KeptNames().push_back(kept);
  return true;
}

bool Widened(std::string_view bytes, std::wstring& wide) {
  if (KeptNames().empty()) return PlainWidened(bytes, wide);
  // The bytes between kept stretches are widened together, as a whole name would be.
  wide.clear();
  std::size_t plainStart = 0;
  auto widenPlain = [&](std::size_t end) {
    std::wstring plain;
    if (!PlainWidened(bytes.substr(plainStart, end - plainStart), plain)) return false;
    wide += plain;
    return true;
  };
  for (std::size_t at = 0; at < bytes.size();) {
    std::wstring stretch;
    const std::size_t length = KeptStretchAt(bytes, at, stretch);
    if (length == 0) {
      at += CharacterLength(bytes, at);
      continue;
    }
    if (!widenPlain(at)) return false;
    wide += stretch;
    at += length;
    plainStart = at;
  }
  return widenPlain(bytes.size());
}

int FileCallPath(std::string_view bytes, std::wstring& path) {
  constexpr int kBadName = ENAMETOOLONG;   // its open message is "Bad file name"
  std::wstring wide;
  if (!Widened(bytes, wide) || HoldsCharacterNoWindowsNameHolds(std::u16string(wide.begin(), wide.end()))) {
    return kBadName;
  }
  path = wide;
  if (wide.empty()) return 0;
  const DWORD length = ::GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (length == 0) return ErrorNumberOfWindowsError(::GetLastError(), EINVAL);
  std::wstring full(length, L'\0');
  const DWORD written = ::GetFullPathNameW(wide.c_str(), length, full.data(), nullptr);
  if (written == 0 || written >= length) return ErrorNumberOfWindowsError(::GetLastError(), EINVAL);
  full.resize(written);
  if (const std::optional<std::u16string> prefixed = LongPathForm(std::u16string(full.begin(), full.end()))) {
    path.assign(prefixed->begin(), prefixed->end());
  }
  return 0;
}

}  // namespace orbwrite
