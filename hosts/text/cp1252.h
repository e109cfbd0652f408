// Windows-1252, the platform's text, and the Unicode of the desktops around
// it: UTF-8 on Linux and the web, UTF-16 on Windows.
#pragma once

#include <string>
#include <string_view>

namespace host {

// The Windows-1252 byte of a Unicode code point, or -1 when it has none.
int cp1252FromCodePoint(char32_t cp);

// UTF-8 to Windows-1252. Characters that have no Windows-1252 code and
// malformed UTF-8 bytes are dropped.
std::string utf8ToCp1252(std::string_view utf8);

// Windows-1252 to UTF-8. The five bytes Windows-1252 leaves undefined become
// the control characters of the same number, as Windows converts them, so
// that every byte survives a round trip through utf8ToCp1252.
std::string cp1252ToUtf8(std::string_view text);

// UTF-16 to Windows-1252. Characters that have no Windows-1252 code (those
// of surrogate pairs among them) and unpaired surrogates are dropped.
std::string utf16ToCp1252(std::u16string_view utf16);

// Windows-1252 to UTF-16, the undefined bytes as in cp1252ToUtf8.
std::u16string cp1252ToUtf16(std::string_view text);

}  // namespace host
