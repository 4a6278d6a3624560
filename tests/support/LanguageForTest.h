#pragma once
// A language for the length of a test: every catalogue of po/ (the game's texts, po/<lang>.po,
// and the program's messages, po/messages/<lang>.po) compiled into a folder of the test's own
// and used as the game uses them; on the way out the process is as it was before (gettext's
// C locale, the source strings), as every other test expects.
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include "formats/SystemLocale.h"
#include "game/assets/PictureSet.h"
#include "game/shell/Language.h"
#include "tests/support/MoFile.h"
#include "tests/support/TempFolder.h"

namespace tessaril::testing {

class LanguageForTest {
 public:
  LanguageForTest(const std::filesystem::path& poFolder, Language language,
                  bool terminalTranslated = true) {
    Compile(poFolder, kTextDomain);
    Compile(poFolder / "messages", kMessagesDomain);
    if (const char* value = std::getenv("LANGUAGE")) oldLanguage_ = value;
    oldLocale_ = formats::MessagesLocaleName();
    UseLanguage(language, locale_.Path(), terminalTranslated);
  }

  ~LanguageForTest() {
    UseLanguage(Language::Russian, locale_.Path(), false);
    if (oldLanguage_) {
      formats::SetVariable("LANGUAGE", *oldLanguage_);
    } else {
      formats::UnsetVariable("LANGUAGE");
    }
    formats::SetMessagesLocale(oldLocale_);
  }

  LanguageForTest(const LanguageForTest&) = delete;
  LanguageForTest& operator=(const LanguageForTest&) = delete;

  const std::filesystem::path& LocaleFolder() const { return locale_.Path(); }

 private:
  void Compile(const std::filesystem::path& folder, const char* domain) {
    namespace fs = std::filesystem;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
      if (entry.path().extension() != ".po") continue;
      const fs::path mo =
          locale_ / entry.path().stem() / "LC_MESSAGES" / (std::string(domain) + ".mo");
      fs::create_directories(mo.parent_path());
      CompilePo(entry.path(), mo);
    }
  }

  TempFolder locale_;
  std::optional<std::string> oldLanguage_;
  std::string oldLocale_;
};

}  // namespace tessaril::testing
