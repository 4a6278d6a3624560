// gettext and the environment on Windows. Windows' C library has no locale of messages: gettext
// keeps one of its own, which only its own setlocale sets (<clocale> hides that one behind the C
// library's, so it is called by its own name). gettext reads the variables through the C
// library's environment, which _putenv_s changes.
#include <windows.h>

#include <cstdlib>
#include <string>

#include "formats/Gettext.h"
#include "formats/SystemLocale.h"

namespace tessaril::formats {

namespace {

// The user-interface language as a locale name, "ru_RU"; empty when the system does not say.
std::string InterfaceLanguage() {
  wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
  const LCID locale = MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT);
  if (LCIDToLocaleName(locale, name, LOCALE_NAME_MAX_LENGTH, 0) == 0) return {};
  std::string text;
  for (const wchar_t* c = name; *c != L'\0'; ++c) {
    if (*c > 0x7f) return {};
    text += *c == L'-' ? '_' : static_cast<char>(*c);
  }
  return text;
}

}  // namespace

LocaleEnvironment SystemLocaleEnvironment() {
  return [](const char* name) -> const char* {
    const char* value = std::getenv(name);
    if (value != nullptr || std::string(name) != "LANG") return value;
    for (const char* other : {"LC_ALL", "LC_MESSAGES"}) {
      const char* set = std::getenv(other);
      if (set != nullptr && set[0] != '\0') return nullptr;
    }
    static const std::string language = InterfaceLanguage();
    return language.empty() ? nullptr : language.c_str();
  };
}

void BindCatalogues(const char* domain, const std::filesystem::path& folder) {
  wbindtextdomain(domain, folder.c_str());
  bind_textdomain_codeset(domain, "UTF-8");
}

std::string MessagesLocaleName() {
  const char* name = libintl_setlocale(LC_MESSAGES, nullptr);
  return name == nullptr ? "C" : name;
}

void SetMessagesLocale(const std::string& name) { libintl_setlocale(LC_MESSAGES, name.c_str()); }

void SetVariable(const char* name, const std::string& value) { _putenv_s(name, value.c_str()); }

void UnsetVariable(const char* name) { _putenv_s(name, ""); }

// gettext takes the locale of messages from LC_ALL, LC_MESSAGES or LANG where one is set (Wine
// hands the program those of the Unix side, MSYS its own), else from the system; under C it
// ignores LANGUAGE. So the variable it would read says C.UTF-8 instead, as its own setlocale.
bool FollowLanguageVariable(bool) {
  const char* all = std::getenv("LC_ALL");
  SetVariable(all != nullptr && all[0] != '\0' ? "LC_ALL" : "LC_MESSAGES", "C.UTF-8");
  return libintl_setlocale(LC_MESSAGES, "C.UTF-8") != nullptr;
}

}  // namespace tessaril::formats
