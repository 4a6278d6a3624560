#pragma once
// Windows-1251 <-> UTF-8.
#include <optional>
#include <string>
#include <string_view>

#include "formats/Utf8.h"

namespace tessaril::formats {

// Every byte maps to a character (the unassigned 0x98 becomes U+FFFD).
std::string Cp1251ToUtf8(std::string_view bytes);
// nullopt if some character has no Windows-1251 byte or the UTF-8 is malformed.
std::optional<std::string> Utf8ToCp1251(std::string_view utf8);
// As Utf8ToCp1251, but every character without a Windows-1251 byte, and every malformed byte,
// becomes '?'. For writers that must write something.
std::string Utf8ToCp1251Lossy(std::string_view utf8);
bool IsCp1251Representable(char32_t character);
// A character the records name field accepts: representable and not a control character.
bool IsNameCharacter(char32_t character);
// The same for one character in UTF-8; false unless the text is exactly one valid character.
bool IsNameCharacter(std::string_view utf8Character);

}  // namespace tessaril::formats
