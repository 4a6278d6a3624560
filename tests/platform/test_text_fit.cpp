// The game's texts in each language fit the room the screen gives them, measured with the
// game's own faces as the display lays them out: a translation that runs over the screen's edge,
// out of the level's banner or into the record dialog's button fails here, not in a player's
// eyes. The Russian texts are measured against the same rooms, so a room drawn wrongly shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "formats/Gettext.h"
#include "game/drawing/FontLibrary.h"
#include "game/drawing/TextLayout.h"
#include "game/engine/Bitmap.h"
#include "game/shell/Language.h"
#include "tests/support/LanguageForTest.h"

namespace tessaril {
namespace {

namespace fs = std::filesystem;

const fs::path kPoFolder = fs::path(TESSARIL_TEST_DATA_DIR) / ".." / ".." / "po";
constexpr int kScreenWidth = 800;

// The level's banner ("panel1"), the language's own when its pack has one.
int BannerWidth() {
  const fs::path run(TESSARIL_RUN_DIR);
  const fs::path own = run / "en" / "fon" / "lev.bmp";
  return LoadBitmapFile(fs::exists(own) ? own : run / "fon" / "lev.bmp").Width;
}

struct Room {
  const char* what;
  std::vector<std::string> texts;  // each of them must fit; gettext()'s, so translated
  Face face;
  int points;     // the canvas's font size in points; 0 when pixels says the size
  int pixels;     // the platform's own pixel size, where it draws the text itself
  int widthRoom;  // the widest the text may be
};

std::vector<Room> Rooms() {
  const auto t = [](const char* text) { return std::string(gettext(text)); };
  std::vector<std::string> levels;
  for (int level = 1; level <= 30; ++level)
    levels.push_back(t("Уровень: ") + std::to_string(level));
  const int banner = BannerWidth();
  return {
      // At 0,550, its shadow at 2,552: all of it on the 800-pixel screen, in one line.
      {"the menu's hint",
       {t("Чтобы  начать игру, нажмите  левую кнопку мыши")},
       Face::Friendly,
       24,
       0,
       kScreenWidth - 2},
      // At w - 250 over the names and the score column, to the screen's edge.
      {"the records' heading", {t("  РЕКОРДЫ:")}, Face::Friendly, 12, 0, 250},
      // At 245,250 on the banner drawn at 210,240.
      {"the level's opening", levels, Face::Friendly, 36, 0, 210 + banner - 245},
      {"the secret level's opening", {t("СЕКРЕТНЫЙ!")}, Face::Friendly, 36, 0, 210 + banner - 215},
      // At 200,10 in the hint's size, left of the spare lives (three of them from 720).
      {"the cheat notice", {t("ЧИТЕР!!!")}, Face::Friendly, 24, 0, 720 - 200},
      // Centred at the top of the playfield.
      {"the notices",
       {t("МУЗЫКА: ВКЛ"), t("МУЗЫКА: ВЫКЛ"), t("ЗВУКИ: ВКЛ"), t("ЗВУКИ: ВЫКЛ")},
       Face::Friendly,
       24,
       0,
       kScreenWidth},
      // The pause panel's 89 pixels, the text from its left edge.
      {"the pause panel", {t("ПАУЗА...")}, Face::Plain, 0, 16, 89},
      // The record dialog's label at 32,40, left of the OK button at 184.
      {"the record dialog's label", {t("Ваш результат:")}, Face::Plain, 0, 11, 184 - 32},
  };
}

void ExpectEveryTextFits(const char* language) {
  FontLibrary fonts;
  for (const Room& room : Rooms()) {
    const int pixels = room.points > 0 ? FontLibrary::PixelsFromPoints(room.points) : room.pixels;
    for (const std::string& text : room.texts) {
      const int width = TextWidth(fonts, text, room.face, pixels);
      EXPECT_GT(width, 0) << language << ", " << room.what << ": \"" << text << "\" not measured";
      EXPECT_LE(width, room.widthRoom) << language << ", " << room.what << ": \"" << text
                                       << "\" is " << width << " px wide for " << room.widthRoom;
    }
  }
}

// Every language the game has a catalogue of, English and any other as soon as its file is there.
TEST(TextFit, EveryTranslationFitsTheRooms) {
  std::vector<std::string> measured;
  for (const std::filesystem::directory_entry& entry :
       std::filesystem::directory_iterator(kPoFolder)) {
    if (entry.path().extension() != ".po") continue;
    const std::string code = entry.path().stem().string();
    const testing::LanguageForTest language(kPoFolder, Language{code});
    if (code == "en") {
      EXPECT_STREQ(gettext("ПАУЗА..."), "PAUSE...");
    }
    ExpectEveryTextFits(code.c_str());
    measured.push_back(code);
  }
  EXPECT_NE(std::find(measured.begin(), measured.end(), "en"), measured.end());
}

TEST(TextFit, RussianTextsFitTheSameRooms) {
  const testing::LanguageForTest russian(kPoFolder, Language::Russian);
  ASSERT_STREQ(gettext("ПАУЗА..."), "ПАУЗА...");
  ExpectEveryTextFits("Russian");
}

}  // namespace
}  // namespace tessaril
