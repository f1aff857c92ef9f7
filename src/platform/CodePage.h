#pragma once
// Code-page conversions with the program's own tables. Inside the program every
// text is single-byte CP1251; these functions are the only way in and out, and
// none of them depends on the system's ANSI or OEM code page.
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// CP1251 to UTF-16 and back (every Windows call). Characters that CP1251 cannot
// hold become '?'.
std::u16string Cp1251ToUtf16(std::string_view text);
std::string Utf16ToCp1251(std::u16string_view text);
// The same for text that must come through unchanged (a path the system gives
// that is to be opened again): empty when some character has no place in
// CP1251.
std::optional<std::string> Utf16ToCp1251Exact(std::u16string_view text);

// CP1251 to UTF-8 and back (file names and terminal output on Linux).
// Malformed UTF-8 and characters CP1251 cannot hold become '?'.
std::string Cp1251ToUtf8(std::string_view text);
std::string Utf8ToCp1251(std::string_view text);
// The same for text that must come through unchanged (names of files to be
// archived): empty when the UTF-8 is malformed or holds a character CP1251
// cannot represent.
std::optional<std::string> Utf8ToCp1251Exact(std::string_view text);
// True when the bytes are well-formed UTF-8 (the empty text and ASCII are).
bool IsUtf8(std::string_view text);

// OEM (CP866) to ANSI (CP1251), as a Russian Windows converts archive names:
// one byte in, one byte out, so the length never changes. Characters with no
// CP1251 equivalent (most box-drawing characters) become the nearest look-alike.
std::string Cp866ToCp1251(std::string_view text);
void Cp866ToCp1251InPlace(std::string& text);

// ANSI (CP1251) to OEM (CP866), the way back for archive names: the result
// reads as the same text through Cp866ToCp1251. Empty when the text holds a
// character CP866 lacks (such as the dashes, quotes and the letters of other
// Cyrillic alphabets that CP1251 has), since no byte would come back as it.
std::optional<std::string> Cp1251ToCp866(std::string_view text);

} // namespace platform
