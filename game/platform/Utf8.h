#pragma once
// Splitting UTF-8 text into characters, as the game's key handlers take one character at a time.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tessaril::utf8 {

// The characters of text, each as its own UTF-8 string. A malformed byte becomes a
// one-byte "character" of its own, so nothing is lost and nothing reads past the end.
std::vector<std::string> SplitCharacters(std::string_view text);

// The code point of one character as SplitCharacters gives it; U+FFFD when malformed.
char32_t Decode(std::string_view character);

}  // namespace tessaril::utf8
