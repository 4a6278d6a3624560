#pragma once
// Which language the environment and the player ask for, by the rules gettext follows: the same
// answer for the game and for the Qt tools, which share no other code. A language is named by
// its code ("ru", "en", "de"); the programs speak Russian, their own, and any language they
// find a catalogue of, so that a new language is a new catalogue and nothing else.
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace tessaril::formats {

// The programs' own language: their texts are Russian in the code, so it needs no catalogue.
inline constexpr std::string_view kOwnLanguage = "ru";
// What a player whose language has no catalogue gets.
inline constexpr std::string_view kFallbackLanguage = "en";

// Looks up an environment variable; nullptr (or empty) when it is not set.
using LocaleEnvironment = std::function<const char*(const char*)>;

// The locale of messages as the C library takes it: LC_ALL, else LC_MESSAGES, else LANG.
std::string_view MessagesLocale(const LocaleEnvironment& environment);

// True for the C and POSIX locales and for none at all.
bool IsPlainLocale(std::string_view locale);

// Whether text can name a language: two or three lower-case letters, as gettext's catalogue
// folders and the settings file name them.
bool IsLanguageCode(std::string_view text);

// The language the environment asks for: Russian in the C or POSIX locale, or with none
// (gettext ignores LANGUAGE there, and so do we); otherwise the language of LANGUAGE's first
// entry, or else of the locale of messages ("de_DE.UTF-8" -> "de").
std::string EnvironmentLanguage(const LocaleEnvironment& environment);

// The language the programs speak for `choices`, most important first (a command line's, then
// a setting's): each "auto", a language code or empty (not given); the first that is a code
// decides, and an "auto" before any code leaves it to the environment. Russian is spoken as
// asked, another language when it is among `available` (those with a catalogue), English for
// any other.
std::string ChooseLanguage(std::initializer_list<std::string_view> choices,
                           const LocaleEnvironment& environment,
                           const std::vector<std::string>& available);

}  // namespace tessaril::formats
