/*
 * Judges, joins and lengthens Windows names as text alone, with no call to the system. The three
 * public functions share no state and do not call one another. They rest on the same small tests
 * for a separator and a drive, which are templates because joining works on bytes while the other
 * two read UTF-16.
 */
#include "files/windows_path.h"

namespace orbwrite {

namespace {

template <typename Character>
bool IsSeparator(Character character) {
  return character == '/' || character == '\\';
}

template <typename Character>
bool IsAsciiLetter(Character character) {
  return (character >= 'A' && character <= 'Z') || (character >= 'a' && character <= 'z');
}

// "C:" and the like at the start.
template <typename Text>
bool HasDrive(const Text& path) {
  return path.size() >= 2 && path[1] == ':' && IsAsciiLetter(path[0]);
}

char16_t Upper(char16_t character) {
  return character >= u'a' && character <= u'z' ? static_cast<char16_t>(character - u'a' + u'A') : character;
}

// The names Windows keeps for devices in every folder, in any case: CON, PRN, AUX,
// NUL, and COM or LPT with a digit 1 to 9 or a superscript one, two or three.
bool IsDeviceName(std::u16string_view part) {
  std::u16string upper;
  for (const char16_t character : part) upper.push_back(Upper(character));
  if (upper == u"CON" || upper == u"PRN" || upper == u"AUX" || upper == u"NUL") return true;
  // The length is checked first, so "COM10" is no device and `upper[3]` below exists.
  if (upper.size() != 4 || (upper.substr(0, 3) != u"COM" && upper.substr(0, 3) != u"LPT")) return false;
  const char16_t number = upper[3];
  return (number >= u'1' && number <= u'9') || number == u'\u00B9' || number == u'\u00B2' || number == u'\u00B3';
}

}  // namespace

bool HoldsCharacterNoWindowsNameHolds(std::u16string_view name) {
  // Only the last part can be a device's name, and it starts after the drive or the last
  // separator: in "x:NUL:" at index 2, so that the colon at index 5 ends "NUL".
  std::size_t lastPart = HasDrive(name) ? 2 : 0;
  for (std::size_t i = lastPart; i < name.size(); ++i) {
    if (IsSeparator(name[i])) lastPart = i + 1;
  }
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char16_t character = name[i];
    if (character < 32 || character == 127) return true;
    switch (character) {
      case u'*': case u'?': case u'<': case u'>': case u'"': case u'|':
        return true;
      case u':':
        if (i == 1 && HasDrive(name)) break;
        if (i + 1 == name.size() && i > lastPart && IsDeviceName(name.substr(lastPart, i - lastPart))) break;
        return true;
      default:
        break;
    }
  }
  return false;
}

std::string JoinedName(std::string_view folder, std::string_view name) {
  const bool nameIsItself = HasDrive(name) || (!name.empty() && IsSeparator(name[0]));
  if (folder.empty() || nameIsItself) return std::string(name);
  std::string joined(folder);
  const bool driveAlone = folder.size() == 2 && HasDrive(folder);
  if (!driveAlone && !IsSeparator(folder.back())) joined += '\\';
  joined += name;
  return joined;
}

std::optional<std::u16string> LongPathForm(std::u16string_view fullPath) {
  // Tested before the share below, because "\\?\" and "\\.\" also start with two separators and
  // would get a second prefix as if a server's name followed.
  const bool prefixed = fullPath.starts_with(u"\\\\?\\") || fullPath.starts_with(u"\\\\.\\") ||
                        fullPath.starts_with(u"\\??\\");
  if (prefixed || fullPath.size() <= kLongestPlainPath) return std::nullopt;
  if (fullPath.size() > 2 && IsSeparator(fullPath[0]) && IsSeparator(fullPath[1])) {
    // The share's own two separators are dropped, since the prefix already ends with one.
    return u"\\\\?\\UNC\\" + std::u16string(fullPath.substr(2));
  }
  if (fullPath.size() > 2 && HasDrive(fullPath) && IsSeparator(fullPath[2])) {
    return u"\\\\?\\" + std::u16string(fullPath);
  }
  // A long path that is neither a share nor rooted on a drive gets no prefix.
  return std::nullopt;
}

}  // namespace orbwrite
