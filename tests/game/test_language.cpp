// The player's language: the choice, the lookup of the English texts on a machine with only the
// C locales, and the pictures with words in English, picture by picture falling back to the
// Russian ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <tuple>
#include <utility>
#include <vector>

#include "formats/AtomicFile.h"
#include "formats/Catalogue.h"
#include "formats/ErrorText.h"
#include "formats/Gettext.h"
#include "formats/PlayerSettings.h"
#include "formats/ReplayFile.h"
#include "formats/SystemLocale.h"
#include "formats/SystemReason.h"
#include "game/assets/Assets.h"
#include "game/assets/PictureSet.h"
#include "game/assets/StoredAssets.h"
#include "game/engine/Bitmap.h"
#include "game/engine/ImageList.h"
#include "game/shell/Language.h"
#include "game/shell/Options.h"
#include "tests/game/support/FakePlatform.h"
#include "tests/game/support/TestGame.h"
#include "tests/support/LanguageForTest.h"
#include "tests/support/TempFolder.h"

namespace tessaril {
namespace {

namespace fs = std::filesystem;

using Choice = const char*;
constexpr Choice kNone = "", kAuto = "auto", kRu = "ru", kEn = "en";
constexpr const char *R = "ru", *E = "en";

struct ChoiceCase {
  const char* what;
  Choice setting, commandLine;
  std::map<std::string, std::string> environment;
  const char* expected;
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
      // Any language with a catalogue is spoken as asked: here "uk" has one, "de" none.
      {"a third language from the locale", kAuto, kNone, {{"LANG", "uk_UA.UTF-8"}}, "uk"},
      {"a third language from LANGUAGE",
       kNone,
       kNone,
       {{"LANGUAGE", "uk"}, {"LANG", "de_DE"}},
       "uk"},
      {"a third language by setting", "uk", kNone, {}, "uk"},
      {"a third language on the command line", kRu, "uk", {}, "uk"},
      {"a language without a catalogue by setting: English", "de", kNone, {}, E},
      {"an unreadable setting counts as auto", "Deutsch", kNone, {{"LANG", "ru_RU"}}, R},
  };
  for (const ChoiceCase& c : cases) {
    const auto environment = [&](const char* name) -> const char* {
      const auto it = c.environment.find(name);
      return it == c.environment.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(ChooseLanguage(c.setting, c.commandLine, environment, {"en", "uk"}).code, c.expected)
        << c.what;
  }
  for (const char* choice : {"auto", "ru", "en", "de", "fil"})
    EXPECT_TRUE(IsLanguageChoice(choice)) << choice;
  for (const char* other : {"", "EN", "english", "ru_RU", "r", "../x"})
    EXPECT_FALSE(IsLanguageChoice(other)) << other;
}

// The languages are the catalogues the build compiled: a folder without the game's catalogue,
// or not named like a language, is none.
TEST(Language, AvailableLanguagesAreTheFoldersWithTheGamesCatalogue) {
  testing::TempFolder locale;
  for (const char* folder : {"en", "uk", "de", "English", "fr"})
    fs::create_directories(locale / folder / "LC_MESSAGES");
  for (const char* catalogue :
       {"en/LC_MESSAGES/tessaril.mo", "uk/LC_MESSAGES/tessaril.mo",
        "English/LC_MESSAGES/tessaril.mo", "fr/LC_MESSAGES/tessaril-messages.mo"})
    std::ofstream(locale / catalogue).put('\n');
  EXPECT_EQ(AvailableLanguages(locale.Path()), (std::vector<std::string>{"en", "uk"}));
  EXPECT_EQ(AvailableLanguages(locale / "missing"), std::vector<std::string>());
}

// The English catalogue compiled from the source into a folder of the test's own, and English
// on for the test; Russian again after it, as every other test expects.
class InEnglish : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path po = fs::path(TESSARIL_FRAMES_DIR) / ".." / ".." / ".." / "po" / "en.po";
    const fs::path mo = locale_ / "en" / "LC_MESSAGES" / "tessaril.mo";
    fs::create_directories(mo.parent_path());
    testing::CompilePo(po, mo);
    if (const char* language = std::getenv("LANGUAGE")) oldLanguage_ = language;
    UseLanguage(Language::English, locale_.Path());
  }
  void TearDown() override {
    UseLanguage(Language::Russian, locale_.Path());
    if (oldLanguage_) {
      formats::SetVariable("LANGUAGE", *oldLanguage_);
    } else {
      formats::UnsetVariable("LANGUAGE");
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

const fs::path kPoFolder = fs::path(TESSARIL_FRAMES_DIR) / ".." / ".." / ".." / "po";

// A third language is its catalogue and nothing else: from po/uk.po alone the game finds it,
// chooses it for a Ukrainian locale, shows its texts, takes its set of pictures where there is
// one and the Russian pictures where not, and says its messages in English, having none.
TEST(Language, AThirdLanguageIsACatalogueAndNothingElse) {
  testing::TempFolder po;
  fs::create_directories(po / "messages");
  std::ofstream(po / "uk.po")
      << "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
         "msgctxt \"picture set\"\nmsgid \"ru\"\nmsgstr \"uk\"\n\n"
         "msgid \"ПАУЗА...\"\nmsgstr \"ПАУЗА (uk)...\"\n";
  testing::LanguageForTest ukrainian(po.Path(), Language{"uk"});
  const std::vector<std::string> available = AvailableLanguages(ukrainian.LocaleFolder());
  EXPECT_EQ(available, std::vector<std::string>{"uk"});
  const auto ukrainianLocale = [](const char* name) -> const char* {
    return std::string_view(name) == "LANG" ? "uk_UA.UTF-8" : nullptr;
  };
  EXPECT_EQ(ChooseLanguage("auto", "", ukrainianLocale, available).code, "uk");
  EXPECT_STREQ(gettext("ПАУЗА..."), "ПАУЗА (uk)...");
  EXPECT_STREQ(gettext("Уровень: "), "Уровень: ");  // untranslated: the source string
  EXPECT_EQ(PictureSet(), "uk");
  EXPECT_TRUE(SamePicture(StoredPicture("m3"), StoredPicture("m3", "")));
  EXPECT_EQ(Message("Unknown error"), "Unknown error");
}

struct LangCase {
  std::vector<std::string> arguments;
  std::string lang;   // Options::Lang
  std::string error;  // Options::Error, English
};

TEST(Language, LangChoosesForOneRunAndABadValueIsACommandLineError) {
  const LangCase cases[] = {
      {{"--lang", "en"}, "en", ""},
      {{"--lang=ru"}, "ru", ""},
      {{"--lang", "auto", "--windowed"}, "auto", ""},
      {{"--lang", "uk"}, "uk", ""},  // any language's code; without a catalogue, English
      {{"--lang=EN"},
       "EN",
       "unknown language 'EN' for --lang (ru, en, another language's code or auto)"},
      {{"--lang="}, "", "unknown language '' for --lang (ru, en, another language's code or auto)"},
      {{"--lang"}, "", "--lang needs a value"},
  };
  for (const LangCase& c : cases) {
    const Options o = ParseOptions(c.arguments);
    EXPECT_EQ(o.Lang, c.lang) << c.arguments[0];
    EXPECT_EQ(o.Error, c.error) << c.arguments[0];
    const std::optional<Answer> answer = AnswerWithoutPlaying(o);
    if (c.error.empty()) {
      EXPECT_FALSE(answer) << c.arguments[0];
    } else {
      ASSERT_TRUE(answer) << c.arguments[0];
      EXPECT_EQ(answer->ExitCode, 2);
      EXPECT_EQ(answer->Err, "tessaril: " + c.error + "\n" + UsageText());
    }
  }
  EXPECT_NE(UsageText().find("--lang LANG"), std::string::npos);
}

TEST(Language, TerminalTakesTranslationsExceptInTheCOrPosixLocale) {
  const std::pair<std::map<std::string, std::string>, bool> cases[] = {
      {{}, false},
      {{{"LANG", "C"}}, false},
      {{{"LC_ALL", "POSIX"}, {"LANG", "ru_RU.UTF-8"}}, false},
      {{{"LANG", "C.UTF-8"}}, false},
      {{{"LC_MESSAGES", "C"}, {"LANG", "ru_RU.UTF-8"}}, false},
      {{{"LANG", "ru_RU.UTF-8"}}, true},
      {{{"LANG", "C"}, {"LC_MESSAGES", "en_US.UTF-8"}}, true},
  };
  for (const auto& [variables, expected] : cases) {
    const auto environment = [&](const char* name) -> const char* {
      const auto it = variables.find(name);
      return it == variables.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(TerminalTakesTranslations(environment), expected)
        << (variables.empty() ? "none" : variables.begin()->second);
  }
}

// The program's messages are Russian in Russian, on the screen always and in the terminal where
// it may show Cyrillic; the game's texts stay the source strings all the while.
TEST(Language, MessagesInRussianOnScreenAndInATerminalThatCanShowThem) {
  const std::string englishUsage = UsageText();
  const std::string unknownError = Message("Unknown error");
  ASSERT_EQ(englishUsage.rfind("usage: tessaril", 0), 0u);
  ASSERT_EQ(unknownError, "Unknown error");
  {
    testing::LanguageForTest russian(kPoFolder, Language::Russian, true);
    EXPECT_EQ(UsageText().rfind("использование: tessaril", 0), 0u) << UsageText();
    EXPECT_NE(UsageText().find("--lang ЯЗЫК"), std::string::npos);
    const std::optional<Answer> answer = AnswerWithoutPlaying(ParseOptions({"--fast"}));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->Err, "tessaril: неизвестный параметр «--fast»\n" + UsageText());
    EXPECT_EQ(Message("Unknown error"), "Неизвестная ошибка");
    EXPECT_STREQ(gettext("ПАУЗА..."), "ПАУЗА...");
    EXPECT_EQ(PictureSet(), "");
  }
  {
    testing::LanguageForTest russianOnAPlainTerminal(kPoFolder, Language::Russian, false);
    EXPECT_EQ(UsageText(), englishUsage);
    const std::optional<Answer> answer = AnswerWithoutPlaying(ParseOptions({"--fast"}));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->Err, "tessaril: unknown option '--fast'\n" + englishUsage);
    EXPECT_EQ(Message("Unknown error"), "Неизвестная ошибка");  // the box is on the screen
    EXPECT_STREQ(gettext("ПАУЗА..."), "ПАУЗА...");
  }
  {
    testing::LanguageForTest english(kPoFolder, Language::English, true);
    EXPECT_EQ(UsageText(), englishUsage);
    EXPECT_EQ(Message("Unknown error"), "Unknown error");
    EXPECT_STREQ(gettext("ПАУЗА..."), "PAUSE...");
  }
  EXPECT_EQ(UsageText(), englishUsage);
  EXPECT_EQ(Message("Unknown error"), "Unknown error");
}

bool DrawsText(const testing::RecordingDisplay& display, const std::string& text) {
  return testing::Describe(display.lastFrame).find("Text \"" + text + "\"") != std::string::npos;
}

// The menu's hint follows the language chosen after the first menu was drawn, as do the other
// menu texts.
TEST(Language, MenuTextsFollowALanguageChosenAfterTheFirstMenu) {
  testing::TestGame g;
  g.form.Button6Click();
  g.Frame();
  ASSERT_TRUE(DrawsText(g.fake.display, "Чтобы  начать игру, нажмите  левую кнопку мыши"));
  testing::LanguageForTest english(kPoFolder, Language::English);
  g.Frame();
  EXPECT_TRUE(DrawsText(g.fake.display, "  HIGH SCORES:"));
  EXPECT_TRUE(DrawsText(g.fake.display, "Click the left mouse button to start the game"))
      << testing::Describe(g.fake.display.lastFrame);
}

// The notices of M and S are marked for the catalogue and shown in the player's language.
TEST(Language, MusicAndSoundNoticesInEnglish) {
  testing::LanguageForTest english(kPoFolder, Language::English);
  testing::TestGame g;
  g.form.Button6Click();
  g.form.FormKeyDown(kKeyM, false);
  g.Frame();
  EXPECT_TRUE(DrawsText(g.fake.display, "MUSIC: OFF"))
      << testing::Describe(g.fake.display.lastFrame);
  g.form.FormKeyDown(kKeyS, false);
  g.Frame();
  EXPECT_TRUE(DrawsText(g.fake.display, "SOUNDS: OFF"))
      << testing::Describe(g.fake.display.lastFrame);
}

TEST(ErrorText, PatternsGiveThePartsThatVary) {
  using Parts = std::optional<std::vector<std::string>>;
  const std::tuple<const char*, const char*, Parts> cases[] = {
      {"Cannot write '%s': %s", "Cannot write 'a: b.txt': No space left on device",
       std::vector<std::string>{"a: b.txt", "No space left on device"}},
      {"%s: %s", "/x/lev.bmp: cannot open file",
       std::vector<std::string>{"/x/lev.bmp", "cannot open file"}},
      {"picture of %s x %s exceeds %s x %s", "picture of 9000 x 2 exceeds 8192 x 8192",
       std::vector<std::string>{"9000", "2", "8192", "8192"}},
      {"truncated", "truncated", std::vector<std::string>{}},
      {"truncated", "truncated!", std::nullopt},
      {"Cannot write '%s': %s", "Cannot write '': x", std::nullopt},  // a part is never empty
      {"%s: %s", "no colon here", std::nullopt},
  };
  for (const auto& [pattern, text, parts] : cases)
    EXPECT_EQ(formats::MatchPattern(pattern, text), parts) << text;
}

// The errors the game really raises come out Russian in Russian, the system's reasons too, but
// for the file names; on a plain terminal they stay English while the box is Russian, and in
// English they are as raised.
TEST(ErrorText, TheGamesErrorsAreShownInThePlayersLanguage) {
  testing::TempFolder folder;
  std::ofstream(folder / "not-a-picture.bmp") << "hello";
  std::ofstream(folder / "not-a-replay") << "hello";
  std::vector<std::string> raised;
  const auto raise = [&](auto&& action) {
    try {
      action();
      ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
      raised.push_back(e.what());
    }
  };
  raise([&] { LoadBitmapFile(folder / "missing.bmp"); });
  raise([&] { LoadBitmapFile(folder / "not-a-picture.bmp"); });
  raise([&] { formats::ReadReplayFile(folder / "not-a-replay"); });
  raise([&] { formats::WriteFileAtomically(folder / "", "x"); });
  raise([&] { formats::WriteFileAtomically(folder / "no-folder" / "rec.zlv", "x"); });
  raise([&] { SaveBitmapFile(Bitmap(1, 1), folder / "no-folder" / "shot.bmp"); });
  const auto withoutNames = [&](std::string text) {
    for (const char* name : {"missing.bmp", "not-a-picture.bmp", "not-a-replay",
                             "no-folder/rec.zlv", "no-folder/shot.bmp"}) {
      const std::string file = formats::PathText((folder / name).make_preferred());
      if (const std::size_t at = text.find(file); at != std::string::npos)
        text.erase(at, file.size());
    }
    const std::string path = formats::PathText(folder.Path());
    for (std::size_t at; (at = text.find(path)) != std::string::npos;) text.erase(at, path.size());
    if (const std::size_t at = text.find("BMP"); at != std::string::npos)  // the format's name
      text.erase(at, 3);
    return text;
  };
  const auto latinLetters = [&](const std::string& text) {
    const std::string shown = withoutNames(text);
    return std::count_if(shown.begin(), shown.end(),
                         [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
  };
  {
    testing::LanguageForTest russian(kPoFolder, Language::Russian, true);
    for (const std::string& english : raised) {
      EXPECT_EQ(latinLetters(ErrorMessage(english)), 0)
          << english << " -> " << ErrorMessage(english);
      EXPECT_EQ(TerminalErrorMessage(english), ErrorMessage(english));
    }
    // The C library would have its own Russian for the reason, had it not been kept English.
    EXPECT_EQ(std::generic_category().message(ENOENT), "No such file or directory");
    EXPECT_EQ(ErrorMessage(raised[4]), "Не удаётся записать «" +
                                           formats::PathText(folder / "no-folder" / "rec.zlv") +
                                           "»: нет такого файла или папки");
    EXPECT_EQ(ErrorMessage("Cannot write 'rec.zlv': not a regular file"),
              "Не удаётся записать «rec.zlv»: это не обычный файл");
    EXPECT_EQ(ErrorMessage("something no one translated"), "something no one translated");
    // The settings file's warnings, as the reader words them.
    const std::vector<std::string> warnings =
        formats::ReadPlayerSettings("language = Deutsch\nwindow = 1\nnonsense\n", "f").Warnings;
    ASSERT_EQ(warnings.size(), 3u);
    EXPECT_EQ(TerminalErrorMessage(warnings[0]),
              "f:1: неверное значение «Deutsch» для language (auto|ru|en|<code>); взято auto");
    EXPECT_EQ(TerminalErrorMessage(warnings[1]),
              "f:2: неверное значение «1» для window (X,Y,WIDTH,HEIGHT); взято окно в центре "
              "экрана");
    EXPECT_EQ(TerminalErrorMessage(warnings[2]),
              "f:3: «nonsense» — не строка вида «ключ = значение»; пропущена");
  }
  {
    // LANG=C: the box in Russian through and through, the terminal as raised.
    testing::LanguageForTest russianOnAPlainTerminal(kPoFolder, Language::Russian, false);
    for (const std::string& english : raised) {
      EXPECT_EQ(TerminalErrorMessage(english), english);
      EXPECT_EQ(latinLetters(ErrorMessage(english)), 0)
          << english << " -> " << ErrorMessage(english);
    }
  }
  testing::LanguageForTest english(kPoFolder, Language::English);
  for (const std::string& text : raised) EXPECT_EQ(ErrorMessage(text), text);
}

// The system's reasons: each on the list is a text the system gives and has its Russian words
// (no Latin letter left); a reason off the list comes in the frame's language too, never as the
// English or a transliteration; in English and on a plain terminal they stay as the system
// gives them. Whatever the language, the system itself keeps giving them in English.
TEST(ErrorText, TheSystemsReasonsTakeTheLanguageOfTheirMessage) {
  const auto latin = [](const std::string& text) {
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
  };
  const std::string unlisted = std::generic_category().message(ENOEXEC);
  ASSERT_EQ(unlisted, "Exec format error");
  {
    testing::LanguageForTest russian(kPoFolder, Language::Russian, false);
    EXPECT_EQ(std::generic_category().message(EACCES), "Permission denied");
    EXPECT_EQ(std::string(std::strerror(ENOSPC)), "No space left on device");
    for (const char* reason : formats::ListedSystemReasons()) {
#ifdef _WIN32
      // Windows has no error number for a full quota (a full disk, ENOSPC) or a stale handle.
      if (std::string_view(reason) == "Disk quota exceeded" ||
          std::string_view(reason) == "Stale file handle")
        continue;
#endif
      EXPECT_NE(formats::SystemErrorNumber(reason), 0) << reason << " is no text of the system";
      const std::string shown = ErrorMessage(reason);
      EXPECT_FALSE(latin(shown)) << reason << " -> " << shown;
      EXPECT_EQ(TerminalErrorMessage(reason), reason);
    }
    for (const int number : {EACCES, ENOSPC, EROFS, ENOTDIR, EISDIR, EFBIG, ELOOP, EIO}) {
      // As the programs raise it: on Windows the C library has no text of its own for some.
      const std::string reason =
          formats::ReasonOf(std::error_code(number, std::generic_category()));
      const auto& listed = formats::ListedSystemReasons();
      EXPECT_NE(std::find(listed.begin(), listed.end(), reason), listed.end()) << reason;
    }
    const std::string shown = ErrorMessage("Cannot write 'rec.zlv': " + unlisted);
    ASSERT_TRUE(shown.starts_with("Не удаётся записать «rec.zlv»: ")) << shown;
    EXPECT_FALSE(latin(shown.substr(shown.find("»")))) << shown;
    EXPECT_EQ(TerminalErrorMessage("Cannot write 'rec.zlv': " + unlisted),
              "Cannot write 'rec.zlv': " + unlisted);
  }
  // A language whose catalogue has the generic phrase only, and the C library no words at all.
  const auto onlyThePhrase = [](const char* text) {
    return std::string(text) == "system error %s" ? std::string("erreur système %s")
                                                  : std::string(text);
  };
  EXPECT_EQ(formats::TranslateError("Cannot write 'rec.zlv': " + unlisted, onlyThePhrase),
            "Cannot write 'rec.zlv': erreur système 8");
  EXPECT_EQ(formats::TranslateError(unlisted, [](const char* text) { return std::string(text); }),
            unlisted);
  testing::LanguageForTest english(kPoFolder, Language::English);
  EXPECT_EQ(std::generic_category().message(EACCES), "Permission denied");
  for (const char* reason : formats::ListedSystemReasons()) EXPECT_EQ(ErrorMessage(reason), reason);
  EXPECT_EQ(ErrorMessage(unlisted), unlisted);
}

}  // namespace
}  // namespace tessaril
