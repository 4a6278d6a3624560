#pragma once
// UTF-8: the one decoder of the project. Text inside the programs is UTF-8; the files hold
// Windows-1251 (formats/Cp1251.h converts), and the game's key handlers take one character at a
// time.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tessaril::formats {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Decodes one well-formed character at `pos` and moves past it; false (pos unchanged) for a
// malformed sequence: a stray continuation byte, a truncated sequence, an overlong form, a
// surrogate or a value above U+10FFFF. `pos` must lie inside the text.
bool DecodeUtf8(std::string_view text, std::size_t& pos, char32_t& out);

// Appends one character (up to U+10FFFF, not a surrogate) as UTF-8.
void AppendUtf8(std::string& out, char32_t character);

// The characters of text, each as its own UTF-8 string. A malformed byte becomes a one-byte
// piece of its own, so nothing is lost and nothing reads past the end.
std::vector<std::string> SplitUtf8(std::string_view text);

// The code point of a text that is exactly one well-formed character; U+FFFD otherwise.
char32_t DecodeUtf8Character(std::string_view character);

// Number of characters (code points) of a UTF-8 string; a malformed byte counts as one, as
// SplitUtf8 counts it.
std::size_t Utf8Length(std::string_view utf8);

}  // namespace tessaril::formats
