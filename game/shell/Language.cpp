#include "game/shell/Language.h"

#include <libintl.h>

#include <clocale>
#include <cstdlib>
#include <iostream>
#include <string>
#include <system_error>

#include "formats/LocaleLanguage.h"
#include "game/assets/PictureSet.h"

namespace tessaril {
namespace fs = std::filesystem;

namespace {

Language FromEnvironment(const Environment& environment) {
  return formats::EnvironmentAsksForRussian(environment) ? Language::Russian : Language::English;
}

// Whether TerminalMessage() translates; UseLanguage() sets it.
bool gTerminalTranslated = false;

const char* LanguageCode(Language language) { return language == Language::Russian ? "ru" : "en"; }

}  // namespace

std::string Message(const char* english) { return dgettext(kMessagesDomain, english); }

std::string TerminalMessage(const char* english) {
  return gTerminalTranslated ? Message(english) : std::string(english);
}

std::string Fill(std::string message, const std::vector<std::string>& values) {
  std::size_t from = 0;
  for (const std::string& value : values) {
    const std::size_t at = message.find("%s", from);
    if (at == std::string::npos) break;
    message.replace(at, 2, value);
    from = at + value.size();
  }
  return message;
}

bool TerminalTakesTranslations(const Environment& environment) {
  return !formats::IsPlainLocale(formats::MessagesLocale(environment));
}

std::optional<LanguageChoice> ParseLanguageChoice(std::string_view text) {
  if (text == "auto") return LanguageChoice::Auto;
  if (text == "ru") return LanguageChoice::Russian;
  if (text == "en") return LanguageChoice::English;
  return std::nullopt;
}

Language ChooseLanguage(std::optional<LanguageChoice> setting,
                        std::optional<LanguageChoice> commandLine, const Environment& environment) {
  for (const std::optional<LanguageChoice>& choice : {commandLine, setting}) {
    if (choice == LanguageChoice::Russian) return Language::Russian;
    if (choice == LanguageChoice::English) return Language::English;
    if (choice == LanguageChoice::Auto) break;  // the command line's auto overrides a setting
  }
  return FromEnvironment(environment);
}

fs::path LocaleFolder(const fs::path& exeFolder) {
  std::error_code error;
  const fs::path beside = exeFolder / "locale";
  if (fs::is_directory(beside, error)) return beside;
  return (exeFolder / ".." / ".." / "share" / "locale").lexically_normal();
}

void UseLanguage(Language language, const fs::path& localeFolder, bool terminalTranslated) {
  for (const char* domain : {kTextDomain, kMessagesDomain}) {
    bindtextdomain(domain, localeFolder.c_str());
    bind_textdomain_codeset(domain, "UTF-8");
  }
  textdomain(kTextDomain);
  // Any locale but C makes gettext follow LANGUAGE; C.UTF-8 is there on nearly every system,
  // where the player's own locale often is not. The player's locale is the last resort.
  if (std::setlocale(LC_MESSAGES, "C.UTF-8") == nullptr &&
      std::setlocale(LC_MESSAGES, "C.utf8") == nullptr &&
      std::setlocale(LC_MESSAGES, "") == nullptr) {
    // In the C locale gettext gives the source strings: the game's texts Russian, the
    // program's messages English.
    gTerminalTranslated = false;
    if (language != Language::Russian) {
      std::cerr << "tessaril: no locale to look the English texts up in; they stay Russian\n";
    }
    return;
  }
  gTerminalTranslated = terminalTranslated;
  setenv("LANGUAGE", LanguageCode(language), 1);
  // LANGUAGE reaches the C library's own catalogue too: strerror() would then come out in
  // Russian, transliterated to question marks and Latin letters where the terminal is C or
  // POSIX. There the system's reasons stay English, as the rest of what the terminal gets.
  // Elsewhere they come in UTF-8 like ours, even where the player's locale is not installed.
  if (terminalTranslated) {
    bind_textdomain_codeset("libc", "UTF-8");
  } else {
    bindtextdomain("libc", "/nonexistent");
  }
}

Language SetUpLanguage(std::string_view setting, std::string_view commandLine) {
  std::optional<LanguageChoice> fromSetting = ParseLanguageChoice(setting);
  std::optional<LanguageChoice> fromCommandLine = ParseLanguageChoice(commandLine);
  const Environment environment = [](const char* name) {
    return static_cast<const char*>(std::getenv(name));
  };
  const Language language = ChooseLanguage(fromSetting, fromCommandLine, environment);
  std::error_code error;
  const fs::path exe = fs::read_symlink("/proc/self/exe", error);
  UseLanguage(language, LocaleFolder(error ? fs::current_path(error) : exe.parent_path()),
              TerminalTakesTranslations(environment));
  return language;
}

}  // namespace tessaril
