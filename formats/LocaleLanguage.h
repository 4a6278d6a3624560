#pragma once
// Which of the programs' two languages the environment asks for, by the rules gettext follows:
// the same answer for the game and for the Qt tools, which share no other code.
#include <functional>
#include <string_view>

namespace tessaril::formats {

// Looks up an environment variable; nullptr (or empty) when it is not set.
using LocaleEnvironment = std::function<const char*(const char*)>;

// The locale of messages as the C library takes it: LC_ALL, else LC_MESSAGES, else LANG.
std::string_view MessagesLocale(const LocaleEnvironment& environment);

// True for the C and POSIX locales and for none at all.
bool IsPlainLocale(std::string_view locale);

// Russian, the programs' own language, in the C or POSIX locale (or with none; gettext ignores
// LANGUAGE there, and so do we), or when LANGUAGE's first entry, else the locale of messages,
// names Russian; any other language is English.
bool EnvironmentAsksForRussian(const LocaleEnvironment& environment);

}  // namespace tessaril::formats
