// The project's one UTF-8 decoder: characters one at a time, malformed bytes kept apart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/Utf8.h"

namespace tessaril::formats {
namespace {

using Pieces = std::vector<std::string>;

TEST(Utf8Test, SplitsCharactersAndKeepsMalformedBytesApart) {
  EXPECT_EQ(SplitUtf8("pЖ\xE2\x82\xAC\xFFz\xD0"),
            (Pieces{"p", "Ж", "€", "\xFF", "z", "\xD0" /* cut short at the end */}));
  EXPECT_EQ(SplitUtf8("a😀"), (Pieces{"a", "😀"}));
  EXPECT_EQ(SplitUtf8(""), Pieces{});
  // Forms the decoder refuses come apart byte by byte, so each piece is one character or one
  // byte and the pieces always join back to the text.
  EXPECT_EQ(SplitUtf8("\xC0\x80"), (Pieces{"\xC0", "\x80"}));              // overlong NUL
  EXPECT_EQ(SplitUtf8("\xED\xA0\x80"), (Pieces{"\xED", "\xA0", "\x80"}));  // surrogate
  EXPECT_EQ(SplitUtf8("\xE2\x82z"), (Pieces{"\xE2", "\x82", "z"}));        // truncated
  EXPECT_EQ(SplitUtf8("\xF4\x90\x80\x80").size(), 4u);                     // > U+10FFFF
}

TEST(Utf8Test, DecodesExactlyOneCharacter) {
  const std::pair<std::string, char32_t> cases[] = {
      {"A", U'A'},
      {"Ж", U'Ж'},
      {"€", U'€'},
      {"😀", 0x1F600},
      {"\xF4\x8F\xBF\xBF", 0x10FFFF},
      {"", kReplacementCharacter},
      {"\xFF", kReplacementCharacter},
      {"\xD0", kReplacementCharacter},          // truncated
      {"\xE0\x80\xAF", kReplacementCharacter},  // overlong '/'
      {"\xED\xA0\x80", kReplacementCharacter},  // surrogate
      {"ab", kReplacementCharacter},            // two characters
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(DecodeUtf8Character(text), expected) << text;
}

TEST(Utf8Test, AppendIsTheInverseOfDecode) {
  for (const char32_t c :
       {char32_t{0}, char32_t{0x7F}, char32_t{0x80}, char32_t{0x7FF}, char32_t{0x800},
        char32_t{0xFFFF}, char32_t{0x10000}, char32_t{0x10FFFF}, U'Ж', U'№'}) {
    std::string text;
    AppendUtf8(text, c);
    std::size_t pos = 0;
    char32_t back = 0;
    ASSERT_TRUE(DecodeUtf8(text, pos, back)) << static_cast<std::uint32_t>(c);
    EXPECT_EQ(back, c);
    EXPECT_EQ(pos, text.size());
  }
}

TEST(Utf8Test, LengthCountsCharacters) {
  EXPECT_EQ(Utf8Length(""), 0u);
  EXPECT_EQ(Utf8Length("PLAYER"), 6u);
  EXPECT_EQ(Utf8Length("Пётр"), 4u);
  EXPECT_EQ(Utf8Length("a😀b"), 3u);
  EXPECT_EQ(Utf8Length("a\xFF"
                       "b"),
            3u);
  EXPECT_EQ(Utf8Length("\xED\xA0\x80Ж"), SplitUtf8("\xED\xA0\x80Ж").size());
}

}  // namespace
}  // namespace tessaril::formats
