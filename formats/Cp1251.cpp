/*
 * Converts text between UTF-8 and Windows-1251 and decides which characters a name may hold.
 * Decoding looks up bytes from 0x80 in a table; encoding takes UTF-8 a character at a time and
 * searches the same table backwards. Both encoders and the name checks go through EncodeChar, so
 * they agree on what the code page can hold.
 */
#include "formats/Cp1251.h"

#include <array>

#include "formats/Utf8.h"

namespace tessaril::formats {

namespace {

constexpr char32_t kReplacement = kReplacementCharacter;

// Windows-1251, bytes 0x80 to 0xFF. 0x98 is unassigned in the code page.
constexpr std::array<char32_t, 128> kHighHalf = {
    // 0x80
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  //
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  //
    // 0x90
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,        //
    kReplacement, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  //
    // 0xA0
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  //
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  //
    // 0xB0
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  //
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  //
    // 0xC0 .. 0xFF: А .. я
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,  //
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,  //
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,  //
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,  //
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,  //
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,  //
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,  //
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,  //
};

// The table holds the replacement character in this slot, so the encoder skips it; otherwise that
// character would encode as byte 0x98.
constexpr int kUnassigned = 0x98;

// The byte for a character, or -1 when the code page has none.
int EncodeChar(char32_t c) {
  if (c < 0x80) return static_cast<int>(c);
  // These letters form one unbroken run in both sets, so an offset is enough: U+0430 gives 0x20 +
  // 0xC0 = 0xE0.
  if (c >= 0x0410 && c <= 0x044F) return static_cast<int>(c - 0x0410 + 0xC0);
  // Only 0x80 to 0xBF need searching, as the run above covers the rest of the table. U+0401 is
  // found at i = 0x28 and gives 0xA8.
  for (int i = 0; i < 0x40; ++i) {
    if (0x80 + i != kUnassigned && kHighHalf[static_cast<std::size_t>(i)] == c) return 0x80 + i;
  }
  return -1;
}

}  // namespace

std::string Cp1251ToUtf8(std::string_view bytes) {
  std::string out;
  // Two bytes suit a Cyrillic letter; U+20AC takes three, so the string may still grow.
  out.reserve(bytes.size() * 2);
  for (const char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    AppendUtf8(out, b < 0x80 ? char32_t{b} : kHighHalf[b - 0x80u]);
  }
  return out;
}

std::optional<std::string> Utf8ToCp1251(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    char32_t c = 0;
    // One malformed sequence or unencodable character rejects the whole text, so a caller never
    // gets part of it. Empty input gives an empty string, not nullopt.
    if (!DecodeUtf8(utf8, pos, c)) return std::nullopt;
    const int b = EncodeChar(c);
    if (b < 0) return std::nullopt;
    out += static_cast<char>(b);
  }
  return out;
}

std::string Utf8ToCp1251Lossy(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    char32_t c = 0;
    if (!DecodeUtf8(utf8, pos, c)) {
      out += '?';
      // Steps past one byte after a failed decode, so that malformed input cannot hold the loop in
      // place.
      ++pos;
      continue;
    }
    const int b = EncodeChar(c);
    out += b < 0 ? '?' : static_cast<char>(b);
  }
  return out;
}

bool IsCp1251Representable(char32_t character) { return EncodeChar(character) >= 0; }

bool IsNameCharacter(char32_t character) {
  // The C1 controls (U+0080 .. U+009F) have no byte in the code page, so the check below
  // only has to rule out the C0 controls and DEL.
  return character >= 0x20 && character != 0x7F && IsCp1251Representable(character);
}

bool IsNameCharacter(std::string_view utf8Character) {
  std::size_t pos = 0;
  char32_t c = 0;
  // The decode must end exactly at the end of the text, so "ab" is refused: pos stops at 1 of 2.
  return !utf8Character.empty() && DecodeUtf8(utf8Character, pos, c) &&
         pos == utf8Character.size() && IsNameCharacter(c);
}

}  // namespace tessaril::formats
