/*
 * Cuts UTF-8 text into characters and decodes single ones. Both public functions rely on
 * ValidLengthAt, which checks only the lead byte, the remaining length and the continuation bytes.
 * Overlong three-byte forms or surrogates therefore stay whole when split, and Decode turns them
 * down by value.
 */
#include "game/platform/Utf8.h"

namespace tessaril::utf8 {
namespace {

// Length of the sequence a lead byte announces; 0 for a byte that cannot start one.
std::size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  // C0 and C1 could only start overlong forms of ASCII, so Decode needs no range check for two
  // bytes.
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Length of the well-formed sequence at text[i], or 0.
std::size_t ValidLengthAt(std::string_view text, std::size_t i) {
  const std::size_t length = SequenceLength(static_cast<unsigned char>(text[i]));
  // The length test must come first, as it keeps the loop below inside text.
  if (length == 0 || i + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k)
    if (!IsContinuation(static_cast<unsigned char>(text[i + k]))) return 0;
  return length;
}

}  // namespace

std::vector<std::string> SplitCharacters(std::string_view text) {
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t length = ValidLengthAt(text, i);
    // Advancing one byte guarantees progress: E2 82 41 splits into three strings, the last being
    // "A".
    if (length == 0) length = 1;
    out.emplace_back(text.substr(i, length));
    i += length;
  }
  return out;
}

char32_t Decode(std::string_view character) {
  constexpr char32_t kReplacement = 0xFFFD;
  // Also refuses several characters at once: "ab" has valid length 1 but size 2.
  if (character.empty() || ValidLengthAt(character, 0) != character.size()) return kReplacement;
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(character[k]); };
  switch (character.size()) {
    case 1:
      return byte(0);
    case 2:
      return (char32_t{byte(0)} & 0x1F) << 6 | (byte(1) & 0x3F);
    case 3: {
      // E2 82 AC gives 0x2000 | 0x80 | 0x2C = U+20AC.
      const char32_t cp =
          (char32_t{byte(0)} & 0x0F) << 12 | (char32_t{byte(1)} & 0x3F) << 6 | (byte(2) & 0x3F);
      return (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF)) ? kReplacement : cp;
    }
    default: {
      const char32_t cp = (char32_t{byte(0)} & 0x07) << 18 | (char32_t{byte(1)} & 0x3F) << 12 |
                          (char32_t{byte(2)} & 0x3F) << 6 | (byte(3) & 0x3F);
      return (cp < 0x10000 || cp > 0x10FFFF) ? kReplacement : cp;
    }
  }
}

}  // namespace tessaril::utf8
