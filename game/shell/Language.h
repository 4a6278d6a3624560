#pragma once
// The player's language: Russian, the game's own, or one of po/<lang>.po (English, po/en.po,
// for every language without a catalogue). The game's texts are Russian in the code and looked
// up with gettext(); the pictures with words follow the same choice (game/assets/PictureSet.h). The
// program's own messages (--help, the command line's and the start's errors) are English in the
// code, in a text domain of their own with a catalogue per other language (po/messages/ru.po),
// looked up with Message() for the screen and TerminalMessage() for stdout and stderr.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/Gettext.h"  // gettext(), for the files that show the texts

namespace tessaril {

// A language by its code: "ru", the game's own, whose texts are the source strings, or one
// with a catalogue: "en" (po/en.po) or any other po/<lang>.po.
struct Language {
  std::string code;
  static const Language Russian, English;
  bool operator==(const Language&) const = default;
};
inline const Language Language::Russian{"ru"};
inline const Language Language::English{"en"};

// Names a literal for the catalogue where it is only kept, not shown; gettext() looks it up
// where it is shown. xgettext knows it as a keyword (po/CMakeLists.txt).
constexpr const char* N_(const char* text) { return text; }

// The gettext domain of the program's messages: locale/<lang>/LC_MESSAGES/tessaril-messages.mo.
inline constexpr const char* kMessagesDomain = "tessaril-messages";

// Names an English message of the program for its catalogue where it is only kept; Message()
// or TerminalMessage() looks it up where it is shown. xgettext keywords of the messages'
// check (po/check-catalogue).
constexpr const char* M_(const char* english) { return english; }

// A message of the program in the player's language, for a box on the screen.
std::string Message(const char* english);

// The same for stdout and stderr: English unless the terminal's locale can be trusted with
// other letters than ASCII (see UseLanguage).
std::string TerminalMessage(const char* english);
// An error raised in English, in the player's language (formats/ErrorText.h): for a box on the
// screen, and for stdout and stderr, where a plain terminal keeps it English.
std::string ErrorMessage(std::string_view english);
std::string TerminalErrorMessage(std::string_view english);

// The message with each "%s" in turn replaced by one of values (a "%s" with no value left stays).
std::string Fill(std::string message, const std::vector<std::string>& values);

// "auto" or a language's code ("ru", "en", "de"): what --lang and the settings' language take.
bool IsLanguageChoice(std::string_view text);

// Reads an environment variable: null or empty when it is not set.
using Environment = std::function<const char*(const char*)>;

// The language for this run: the command line's --lang when given, else the settings' choice,
// and for auto the environment as gettext reads it: the locale of messages (LC_ALL, else
// LC_MESSAGES, else LANG) in the C or POSIX locale, or with none, is Russian, the game's own;
// otherwise LANGUAGE's first entry, or else that locale, names the language. Russian is
// spoken as asked, another language when it is among `available` (AvailableLanguages), and
// English for any other.
Language ChooseLanguage(std::string_view setting, std::string_view commandLine,
                        const Environment& environment, const std::vector<std::string>& available);

// The languages with a catalogue of the game's texts in localeFolder
// (<lang>/LC_MESSAGES/tessaril.mo), sorted: every po/<lang>.po the build compiled.
std::vector<std::string> AvailableLanguages(const std::filesystem::path& localeFolder);

// Whether stdout and stderr may have the program's messages in the player's language: not when
// the locale of messages (LC_ALL, else LC_MESSAGES, else LANG) is C or POSIX or none, where a
// terminal may show nothing but ASCII. The screen is in the player's language there all the same.
bool TerminalTakesTranslations(const Environment& environment);

// Makes gettext() give the texts in that language, with the catalogues from localeFolder, and
// Message() the program's messages in it; TerminalMessage() too when terminalTranslated, else
// the English ones. It works whatever locales the machine has installed: texts are looked up in
// the C.UTF-8 locale with LANGUAGE set for the process (gettext honours LANGUAGE in every
// locale but C). The game's texts have no Russian catalogue: in Russian they are the source
// strings. The system's reasons stay English where they are raised (formats/SystemReason.h);
// the messages they stand in translate them.
void UseLanguage(Language language, const std::filesystem::path& localeFolder,
                 bool terminalTranslated = true);

// The start-up's one call: chooses the language from the settings' value and the command
// line's (empty when not given; unknown text counts as auto) and the process's environment,
// and uses it with the catalogues in localeFolder (the data folder's locale/). A language asked
// for by name that has no catalogue is said once on stderr. Returns the language chosen.
Language SetUpLanguage(std::string_view setting, std::string_view commandLine,
                       const std::filesystem::path& localeFolder);

}  // namespace tessaril
