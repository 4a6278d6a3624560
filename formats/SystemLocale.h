#pragma once
// How gettext is told the language and where the catalogues are, and the environment it reads:
// the calls differ between systems (SystemLocalePosix.cpp, SystemLocaleWindows.cpp), the rule
// that chooses the language does not (LocaleLanguage.h). The game and the tools both use it.
#include <filesystem>
#include <string>

#include "formats/LocaleLanguage.h"

namespace tessaril::formats {

// The environment the language is chosen from. On Windows, where the locale variables are
// rarely set, the user-interface language stands in for LANG when none of LC_ALL, LC_MESSAGES
// and LANG is set, as gettext itself takes it there.
LocaleEnvironment SystemLocaleEnvironment();

// Where gettext finds a domain's catalogues (<folder>/<lang>/LC_MESSAGES/<domain>.mo), read as
// UTF-8. A folder of any letters: on Windows it is handed over as UTF-16.
void BindCatalogues(const char* domain, const std::filesystem::path& folder);

// Sets the locale of messages to one where gettext follows LANGUAGE (any but C: C.UTF-8, which
// nearly every system has, else, when playersLocaleLast, the player's own), whatever locales the
// machine has installed. False when there is none; gettext then gives the source strings.
bool FollowLanguageVariable(bool playersLocaleLast);

// The locale of messages as gettext has it now, and setting it back to one it had.
std::string MessagesLocaleName();
void SetMessagesLocale(const std::string& name);

// Sets or removes a variable of this process's environment, which gettext and the programs it
// starts read.
void SetVariable(const char* name, const std::string& value);
void UnsetVariable(const char* name);

}  // namespace tessaril::formats
