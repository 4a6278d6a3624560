/*
 * Checks the conversion between Windows-1251 bytes and UTF-8 in both directions. Going to the code
 * page, the strict call gives no value when the text is malformed or has a character the page
 * lacks, while the lossy one puts a question mark in its place. The high half of the table is also
 * compared with iconv where its header is found; elsewhere a skipped test of the same name stands
 * in.
 */
#include <gtest/gtest.h>

#include <string>

#include "formats/Cp1251.h"

#if __has_include(<iconv.h>)
#include <iconv.h>
#define TESSARIL_HAVE_ICONV 1
#endif

namespace tessaril::formats {
namespace {

const std::string kReplacementUtf8 = "\xEF\xBF\xBD";

TEST(Cp1251Test, CyrillicLettersAndSigns) {
  EXPECT_EQ(Cp1251ToUtf8("\xC0\xDF\xE0\xFF\xA8\xB8\xB9"), "АЯаяЁё№");
  // The final "1" is a literal of its own because a hex escape takes every hex digit after it, so
  // \xB91 would be one escape.
  EXPECT_EQ(Utf8ToCp1251("Привет, Ёжик №1"),
            std::optional<std::string>("\xCF\xF0\xE8\xE2\xE5\xF2, \xA8\xE6\xE8\xEA \xB9"
                                       "1"));
  EXPECT_EQ(Cp1251ToUtf8("plain ASCII\t\r\n"), "plain ASCII\t\r\n");
}

TEST(Cp1251Test, EveryAssignedByteRoundTrips) {
  for (int b = 0; b < 256; ++b) {
    const std::string byte(1, static_cast<char>(b));
    const std::string utf8 = Cp1251ToUtf8(byte);
    // 0x98 is the one byte without a character. It decodes to U+FFFD, which has no byte to return
    // to.
    if (b == 0x98) {
      EXPECT_EQ(utf8, kReplacementUtf8);
      EXPECT_FALSE(Utf8ToCp1251(utf8).has_value());
    } else {
      EXPECT_EQ(Utf8ToCp1251(utf8), std::optional<std::string>(byte)) << b;
      EXPECT_EQ(Utf8Length(utf8), 1u) << b;
    }
  }
}

#ifdef TESSARIL_HAVE_ICONV
// Our table against the C library's own converter, byte by byte.
TEST(Cp1251Test, HighHalfAgreesWithIconv) {
  iconv_t cd = iconv_open("UTF-8", "CP1251");
  if (cd == reinterpret_cast<iconv_t>(-1)) GTEST_SKIP() << "iconv has no CP1251";
  for (int b = 0x80; b < 0x100; ++b) {
    if (b == 0x98) continue;
    char in = static_cast<char>(b);
    char out[8] = {};
    char* inPtr = &in;
    char* outPtr = out;
    std::size_t inLeft = 1, outLeft = sizeof out;
    // iconv moves outPtr past what it wrote, so out to outPtr is the converted character.
    ASSERT_NE(iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft), static_cast<std::size_t>(-1)) << b;
    EXPECT_EQ(Cp1251ToUtf8(std::string(1, in)), std::string(out, outPtr)) << b;
  }
  iconv_close(cd);
}
#else
TEST(Cp1251Test, HighHalfAgreesWithIconv) {
  GTEST_SKIP() << "this C library has no iconv to compare the table with";
}
#endif

TEST(Cp1251Test, RejectsMalformedAndUnrepresentableText) {
  const char* bad[] = {
      "\x80",              // stray continuation byte
      "\xD0",              // truncated
      "\xC0\x80",          // overlong NUL
      "\xE0\x80\xAF",      // overlong '/'
      "\xED\xA0\x80",      // surrogate
      "\xF4\x90\x80\x80",  // above U+10FFFF
      "\xFF",              // never a UTF-8 byte
      "ë",                 // Latin letter the code page lacks
      "日本",              // CJK
      "\xEF\xBF\xBD",      // the replacement character itself
  };
  for (const char* text : bad) {
    // The good "ok " in front shows that one bad sequence refuses the whole text.
    EXPECT_FALSE(Utf8ToCp1251(std::string("ok ") + text).has_value()) << text;
  }
  // Each bad character costs one mark whatever its length: two bytes of ë, a lone lead byte, three
  // bytes of 日. The space after the lead byte survives.
  EXPECT_EQ(Utf8ToCp1251Lossy("Zoë \xD0 日"), "Zo? ? ?");
}

TEST(Cp1251Test, NameCharacters) {
  const std::pair<char32_t, bool> cases[] = {
      {U'A', true},   {U' ', true},     {U'Ж', true},   {U'ё', true},    {U'№', true},
      {U'€', true},   {0x00A0, true},   {U'\t', false}, {U'\n', false},  {0x1F, false},
      {0x7F, false},  {0x85, false},    {0x9F, false},  {0xFFFD, false}, {U'ë', false},
      {U'日', false}, {0x1F600, false},
  };
  for (const auto& [c, expected] : cases) {
    EXPECT_EQ(IsNameCharacter(c), expected) << static_cast<std::uint32_t>(c);
  }
  // Tab is in the code page yet refused in names. 0x85 here is a code point, a control character,
  // not the page's byte 0x85.
  EXPECT_TRUE(IsCp1251Representable(U'\t'));
  EXPECT_FALSE(IsCp1251Representable(0x85));
}

}  // namespace
}  // namespace tessaril::formats
