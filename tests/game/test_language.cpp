// The player's language: the choice, the lookup of the English texts on a machine with only the
// C locales, and the pictures with words in English, picture by picture falling back to the
// Russian ones.
#include <gtest/gtest.h>
#include <libintl.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "formats/Catalogue.h"
#include "game/assets/Assets.h"
#include "game/assets/PictureSet.h"
#include "game/assets/StoredAssets.h"
#include "game/engine/Bitmap.h"
#include "game/engine/ImageList.h"
#include "game/shell/Language.h"
#include "tests/game/support/TestGame.h"
#include "tests/support/TempFolder.h"

namespace tessaril {
namespace {

namespace fs = std::filesystem;

using Choice = std::optional<LanguageChoice>;
constexpr Choice kNone = std::nullopt;
constexpr Choice kAuto = LanguageChoice::Auto, kRu = LanguageChoice::Russian,
                 kEn = LanguageChoice::English;
constexpr Language R = Language::Russian, E = Language::English;

struct ChoiceCase {
  const char* what;
  Choice setting, commandLine;
  std::map<std::string, std::string> environment;
  Language expected;
};

TEST(Language, ChoiceFollowsTheCommandLineThenTheSettingThenTheEnvironment) {
  const ChoiceCase cases[] = {
      {"bare environment", kNone, kNone, {}, R},
      {"C locale", kAuto, kNone, {{"LANG", "C"}}, R},
      {"POSIX locale", kAuto, kNone, {{"LC_ALL", "POSIX"}}, R},
      {"C.UTF-8 locale", kAuto, kNone, {{"LANG", "C.UTF-8"}}, R},
      {"English locale", kAuto, kNone, {{"LANG", "en_US.UTF-8"}}, E},
      {"German locale: not ours, English", kAuto, kNone, {{"LANG", "de_DE.UTF-8"}}, E},
      {"Russian locale", kAuto, kNone, {{"LANG", "ru_RU.UTF-8"}}, R},
      {"LC_ALL before LANG", kAuto, kNone, {{"LC_ALL", "ru_RU.UTF-8"}, {"LANG", "en_GB"}}, R},
      {"LC_MESSAGES before LANG",
       kAuto,
       kNone,
       {{"LC_MESSAGES", "en_GB.UTF-8"}, {"LANG", "ru_RU.UTF-8"}},
       E},
      {"LC_ALL before LC_MESSAGES",
       kAuto,
       kNone,
       {{"LC_ALL", "en_US"}, {"LC_MESSAGES", "ru_RU"}},
       E},
      {"an empty LC_ALL is no choice", kAuto, kNone, {{"LC_ALL", ""}, {"LANG", "en_US"}}, E},
      {"LANGUAGE's first entry",
       kAuto,
       kNone,
       {{"LANGUAGE", "ru_RU:en"}, {"LANG", "en_US.UTF-8"}},
       R},
      {"LANGUAGE's first entry, English",
       kAuto,
       kNone,
       {{"LANGUAGE", "en:ru"}, {"LANG", "ru_RU.UTF-8"}},
       E},
      {"LANGUAGE's empty entries skipped",
       kAuto,
       kNone,
       {{"LANGUAGE", "::ru"}, {"LANG", "en_US.UTF-8"}},
       R},
      {"LANGUAGE ignored in the C locale", kAuto, kNone, {{"LANGUAGE", "en"}, {"LANG", "C"}}, R},
      {"LANGUAGE ignored with no locale", kAuto, kNone, {{"LANGUAGE", "en"}}, R},
      {"setting ru over an English locale", kRu, kNone, {{"LANG", "en_US.UTF-8"}}, R},
      {"setting en over the C locale", kEn, kNone, {}, E},
      {"command line over the setting", kRu, kEn, {}, E},
      {"command line ru over everything", kEn, kRu, {{"LANG", "en_US.UTF-8"}}, R},
      {"command line auto over the setting", kEn, kAuto, {{"LANG", "ru_RU.UTF-8"}}, R},
  };
  for (const ChoiceCase& c : cases) {
    const auto environment = [&](const char* name) -> const char* {
      const auto it = c.environment.find(name);
      return it == c.environment.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(ChooseLanguage(c.setting, c.commandLine, environment), c.expected) << c.what;
  }
  EXPECT_EQ(ParseLanguageChoice("auto"), kAuto);
  EXPECT_EQ(ParseLanguageChoice("ru"), kRu);
  EXPECT_EQ(ParseLanguageChoice("en"), kEn);
  for (const char* other : {"", "EN", "english", "de", "ru_RU"})
    EXPECT_EQ(ParseLanguageChoice(other), kNone) << other;
}

// The English catalogue compiled from the source into a folder of the test's own, and English
// on for the test; Russian again after it, as every other test expects.
class InEnglish : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path po = fs::path(TESSARIL_FRAMES_DIR) / ".." / ".." / ".." / "po" / "en.po";
    const fs::path mo = locale_ / "en" / "LC_MESSAGES" / "tessaril.mo";
    fs::create_directories(mo.parent_path());
    const std::string command = "msgfmt -o '" + mo.string() + "' '" + po.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    if (const char* language = std::getenv("LANGUAGE")) oldLanguage_ = language;
    UseLanguage(Language::English, locale_.Path());
  }
  void TearDown() override {
    UseLanguage(Language::Russian, locale_.Path());
    if (oldLanguage_) {
      setenv("LANGUAGE", oldLanguage_->c_str(), 1);
    } else {
      unsetenv("LANGUAGE");
    }
  }

  testing::TempFolder locale_;
  std::optional<std::string> oldLanguage_;
};

// Whatever locales the machine has (here only C, C.UTF-8 and POSIX): English comes out, and
// Russian again once it is chosen.
TEST_F(InEnglish, TextsAndPictureSetAreEnglishThenRussianAgain) {
  EXPECT_STREQ(gettext("ПАУЗА..."), "PAUSE...");
  EXPECT_STREQ(gettext("Уровень: "), "Level: ");
  EXPECT_EQ(PictureSet(), "en");
  UseLanguage(Language::Russian, locale_.Path());
  EXPECT_STREQ(gettext("ПАУЗА..."), "ПАУЗА...");
  EXPECT_EQ(PictureSet(), "");
}

bool SamePicture(const Bitmap& a, const Bitmap& b) {
  return a.Width == b.Width && a.Height == b.Height && a.Pixels == b.Pixels;
}

// Each stored picture with words has its English version, of the same size; the others (the
// spark) are the Russian ones in English too.
TEST_F(InEnglish, StoredPicturesWithWordsAreEnglishAndTheRestRussian) {
  const std::map<std::string, bool> hasWords = {{"eff1", false},   {"m2", true},
                                                {"m3", true},      {"m4", true},
                                                {"loading", true}, {"record", true}};
  for (const catalogue::PictureFamily& family : catalogue::kPictures) {
    if (family.Step != catalogue::LoadStep::Stored) continue;
    const std::string name(family.Name);
    ASSERT_TRUE(hasWords.contains(name)) << "a stored picture the test does not know: " << name;
    const Bitmap russian = StoredPicture(name, "");
    const Bitmap english = StoredPicture(name);  // the player's language, English here
    EXPECT_EQ(english.Width, russian.Width) << name;
    EXPECT_EQ(english.Height, russian.Height) << name;
    EXPECT_EQ(SamePicture(english, russian), !hasWords.at(name)) << name;
    EXPECT_TRUE(SamePicture(english, StoredPicture(name, "en"))) << name;
  }
}

// The pack's pictures come from its language folder one by one: the one there is English, the
// others fall back to the Russian pack.
TEST_F(InEnglish, LoaderTakesEachPackPictureFromTheLanguageFolderWhenThere) {
  testing::TempFolder pack;
  testing::WriteMiniAssetPack(pack.Path());
  const Bitmap english(7, 5, 0x123456);
  fs::create_directories(pack / "en" / "fon");
  SaveBitmapFile(english, pack / "en" / "fon" / "1.bmp");  // the menu's background
  TDXImageList playfield, digits, menu;
  const PictureLists lists{playfield, digits, menu};
  CreatePictureItems(lists);
  PackBudget budget;
  LoadPictures(lists, catalogue::LoadStep::Menu, pack.Path(), budget);
  EXPECT_TRUE(SamePicture(menu.Find("background").Picture(), english));
  EXPECT_TRUE(SamePicture(menu.Find("m1").Picture(), LoadBitmapFile(pack / "mnu" / "1.bmp")));
  EXPECT_TRUE(
      SamePicture(playfield.Find("Panel1").Picture(), LoadBitmapFile(pack / "fon" / "lev.bmp")));
  // The captions, stored in the program, are the English ones.
  EXPECT_TRUE(SamePicture(menu.Find("m3").Picture(), StoredPicture("m3", "en")));
}

}  // namespace
}  // namespace tessaril
