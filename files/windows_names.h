#pragma once

// Windows: names as the program holds them (bytes in the console's code page, as
// they are typed) and the UTF-16 paths the file calls take.

#include <windows.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace orbwrite {

// The code page of the names' bytes: the console's input code page, or the system's
// when there is no console.
UINT NameCodePage();

// The argument at `index` of the command line (argv's index), which Windows gives in
// UTF-16, as the bytes of a typed name (NameCodePage), the argument remembered for
// KeepArgumentName. A character that the code page cannot hold becomes its default
// character, "?" (no best fit: "ł" is not taken for "l").
std::string ArgumentBytes(std::size_t index, std::wstring_view argument);

// A name that the argument at `index` ends with (the whole argument, or what follows
// "=" or a short option's letter) keeps that argument's own characters: where a name
// holds the bytes of whole parts of it again (the name itself, its folder, the
// temporary name beside it, the same name typed at a prompt), Widened gives them back
// as those characters, "?" included, and they are judged as such. False, nothing
// kept, when whole parts of it and of a name kept before have the same bytes for other
// characters ("衛星.tle" and "中国.tle" are both "??.tle" in code page 437): those
// bytes could not be widened to the one name they stand for.
bool KeepArgumentName(std::size_t index, std::string_view name);

// `wide` as bytes in the names' code page, a character the code page has not as its
// default character "?"; false when there was such a character.
bool Narrowed(std::wstring_view wide, std::string& bytes);

// `bytes` in UTF-16, with the kept names' characters where the bytes show them;
// false for bytes that are no text in the code page.
bool Widened(std::string_view bytes, std::wstring& wide);

// The path the file calls take for the name `bytes`: the name in UTF-16 as it is
// given (Windows resolves it: drive-relative "C:x", "\x", "..\", either slash), or the
// full path with the "\\?\" prefix when that is longer than the calls take without
// it. 0, ENAMETOOLONG (whose open message is "Bad file name") for bytes that are no
// text or that hold what no Windows name holds, or the error number of the refusal.
int FileCallPath(std::string_view bytes, std::wstring& path);

}  // namespace orbwrite
