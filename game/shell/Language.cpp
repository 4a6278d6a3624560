#include "game/shell/Language.h"

#include <algorithm>
#include <iostream>
#include <string>
#include <system_error>
#include <utility>

#include "formats/ErrorText.h"
#include "formats/Gettext.h"
#include "formats/LocaleLanguage.h"
#include "formats/SystemLocale.h"
#include "formats/SystemReason.h"
#include "game/assets/PictureSet.h"

namespace tessaril {
namespace fs = std::filesystem;

namespace {

// Whether TerminalMessage() translates; UseLanguage() sets it.
bool gTerminalTranslated = false;

}  // namespace

std::string Message(const char* english) { return dgettext(kMessagesDomain, english); }

std::string TerminalMessage(const char* english) {
  return gTerminalTranslated ? Message(english) : std::string(english);
}

std::string ErrorMessage(std::string_view english) {
  return formats::TranslateError(english, [](const char* text) { return Message(text); });
}

std::string TerminalErrorMessage(std::string_view english) {
  return formats::TranslateError(english, [](const char* text) { return TerminalMessage(text); });
}

std::string Fill(std::string message, const std::vector<std::string>& values) {
  return formats::Fill(std::move(message), values);
}

bool TerminalTakesTranslations(const Environment& environment) {
  return !formats::IsPlainLocale(formats::MessagesLocale(environment));
}

bool IsLanguageChoice(std::string_view text) {
  return text == "auto" || formats::IsLanguageCode(text);
}

Language ChooseLanguage(std::string_view setting, std::string_view commandLine,
                        const Environment& environment, const std::vector<std::string>& available) {
  return {formats::ChooseLanguage({commandLine, setting}, environment, available)};
}

std::vector<std::string> AvailableLanguages(const fs::path& localeFolder) {
  std::vector<std::string> languages;
  std::error_code error;
  for (fs::directory_iterator it(localeFolder, error), end; !error && it != end;
       it.increment(error)) {
    const std::u8string name = it->path().filename().u8string();
    const std::string code(name.begin(), name.end());
    const fs::path catalogue = it->path() / "LC_MESSAGES" / (std::string(kTextDomain) + ".mo");
    std::error_code missing;
    if (formats::IsLanguageCode(code) && fs::is_regular_file(catalogue, missing))
      languages.push_back(code);
  }
  std::sort(languages.begin(), languages.end());
  return languages;
}

void UseLanguage(Language language, const fs::path& localeFolder, bool terminalTranslated) {
  for (const char* domain : {kTextDomain, kMessagesDomain})
    formats::BindCatalogues(domain, localeFolder);
  textdomain(kTextDomain);
  // LANGUAGE would reach the C library's catalogue too; the system's reasons are translated
  // with the messages they stand in, for the box and the terminal each in its own language.
  formats::KeepSystemReasonsEnglish();
  // Any locale but C makes gettext follow LANGUAGE; C.UTF-8 is there on nearly every system,
  // where the player's own locale often is not. The player's locale is the last resort.
  if (!formats::FollowLanguageVariable(true)) {
    // In the C locale gettext gives the source strings: the game's texts Russian, the
    // program's messages English.
    gTerminalTranslated = false;
    if (language != Language::Russian) {
      std::cerr << "tessaril: no locale to look the texts of '" << language.code
                << "' up in; they stay Russian\n";
    }
    return;
  }
  gTerminalTranslated = terminalTranslated;
  formats::SetVariable("LANGUAGE", language.code);
}

Language SetUpLanguage(std::string_view setting, std::string_view commandLine,
                       const fs::path& localeFolder) {
  const Environment environment = formats::SystemLocaleEnvironment();
  const std::vector<std::string> available = AvailableLanguages(localeFolder);
  const Language language = ChooseLanguage(setting, commandLine, environment, available);
  const bool terminalTranslated = TerminalTakesTranslations(environment);
  UseLanguage(language, localeFolder, terminalTranslated);
  // Named by the player, and not there: said in the language that is, so that the next run
  // is not a puzzle.
  const std::string_view named = IsLanguageChoice(commandLine) ? commandLine : setting;
  if (formats::IsLanguageCode(named) && named != language.code) {
    std::cerr << "tessaril: "
              << Fill(TerminalMessage(M_("there are no texts in the language '%s'; using %s")),
                      {std::string(named), language.code})
              << "\n";
  }
  return language;
}

}  // namespace tessaril
