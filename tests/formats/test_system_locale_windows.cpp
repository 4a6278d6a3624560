// The language on Windows: where none of LC_ALL, LC_MESSAGES and LANG is set, as on nearly every
// Windows machine, the user-uiLocale language stands in for LANG, and the rule that chooses
// the language is Linux's; a variable that is set still decides.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "formats/LocaleLanguage.h"
#include "formats/SystemLocale.h"

namespace tessaril::formats {
namespace {

// The locale variables as the test found them, put back at its end.
class LocaleVariables {
 public:
  LocaleVariables() {
    for (int i = 0; i < 3; ++i)
      if (const char* value = std::getenv(kNames[i])) saved_[i] = value;
  }
  ~LocaleVariables() {
    for (int i = 0; i < 3; ++i) {
      if (saved_[i]) {
        SetVariable(kNames[i], *saved_[i]);
      } else {
        UnsetVariable(kNames[i]);
      }
    }
  }
  static void UnsetAll() {
    for (const char* name : kNames) UnsetVariable(name);
  }

 private:
  static constexpr const char* kNames[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  std::optional<std::string> saved_[3];
};

// The user-uiLocale language as a locale name, as the system gives it ("en-US" -> "en_US").
std::string InterfaceLocale() {
  wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
  LCIDToLocaleName(MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT), name, LOCALE_NAME_MAX_LENGTH,
                   0);
  std::string text;
  for (const wchar_t* c = name; *c != L'\0'; ++c) text += *c == L'-' ? '_' : static_cast<char>(*c);
  return text;
}

TEST(WindowsLanguage, TheInterfaceLanguageStandsInForLangWhereNoVariableIsSet) {
  const LocaleVariables keep;
  LocaleVariables::UnsetAll();
  const std::string uiLocale = InterfaceLocale();
  ASSERT_GE(uiLocale.size(), 2u);
  const LocaleEnvironment environment = SystemLocaleEnvironment();
  ASSERT_NE(environment("LANG"), nullptr);
  EXPECT_EQ(std::string(environment("LANG")), uiLocale);
  EXPECT_EQ(EnvironmentLanguage(environment), uiLocale.substr(0, uiLocale.find('_')));
  EXPECT_EQ(ChooseLanguage({"", "auto"}, environment, {"en", "de"}),
            uiLocale.starts_with("ru")   ? "ru"
            : uiLocale.starts_with("de") ? "de"
                                         : "en");

  // A variable that is set decides, as on Linux: LANG itself, or LC_MESSAGES over the uiLocale.
  SetVariable("LANG", "de_DE.UTF-8");
  EXPECT_EQ(EnvironmentLanguage(SystemLocaleEnvironment()), "de");
  UnsetVariable("LANG");
  SetVariable("LC_MESSAGES", "C");
  EXPECT_EQ(SystemLocaleEnvironment()("LANG"), nullptr);
  EXPECT_EQ(EnvironmentLanguage(SystemLocaleEnvironment()), "ru");  // C: the game's own language
}

}  // namespace
}  // namespace tessaril::formats
