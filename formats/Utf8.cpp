/*
 * Converts between UTF-8 bytes and code points, and splits and counts text by character. The
 * splitting and counting loops rest on the decoder's promise to leave the position alone on
 * failure: they then step over one byte themselves, so they always advance and agree on malformed
 * text.
 */
#include "formats/Utf8.h"

namespace tessaril::formats {

bool DecodeUtf8(std::string_view text, std::size_t& pos, char32_t& out) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(pos);
  int length = 0;
  char32_t c = 0;
  if (lead < 0x80) {
    out = lead;
    ++pos;
    return true;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    c = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    c = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    c = lead & 0x07;
  } else {
    // 80 to BF only continue a character, C0 and C1 could only start overlong forms, and F5 to FF
    // lie beyond U+10FFFF.
    return false;
  }
  if (text.size() - pos < static_cast<std::size_t>(length)) return false;
  for (int i = 1; i < length; ++i) {
    const unsigned char b = byte(pos + static_cast<std::size_t>(i));
    if ((b & 0xC0) != 0x80) return false;
    // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
    c = (c << 6) | (b & 0x3F);
  }
  // Well-shaped bytes can still be wrong: E0 80 80 gives 0, which belongs in one byte.
  if ((length == 3 && c < 0x800) || (length == 4 && c < 0x10000) || c > 0x10FFFF ||
      (c >= 0xD800 && c <= 0xDFFF)) {
    return false;
  }
  out = c;
  pos += static_cast<std::size_t>(length);
  return true;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::vector<std::string> SplitUtf8(std::string_view text) {
  std::vector<std::string> out;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t start = pos;
    char32_t c = 0;
    if (!DecodeUtf8(text, pos, c)) ++pos;  // a malformed byte stands alone
    out.emplace_back(text.substr(start, pos - start));
  }
  return out;
}

char32_t DecodeUtf8Character(std::string_view character) {
  std::size_t pos = 0;
  char32_t c = 0;
  // The last test refuses longer text: "ab" decodes its first letter but leaves `pos` at 1 of 2.
  if (character.empty() || !DecodeUtf8(character, pos, c) || pos != character.size())
    return kReplacementCharacter;
  return c;
}

std::size_t Utf8Length(std::string_view utf8) {
  std::size_t count = 0;
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    char32_t c = 0;
    if (!DecodeUtf8(utf8, pos, c)) ++pos;  // a malformed byte counts as one character
    ++count;
  }
  return count;
}

}  // namespace tessaril::formats
