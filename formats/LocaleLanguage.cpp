/*
 * Settles the language to speak from explicit choices, then the environment, then the catalogues
 * at hand. ChooseLanguage turns to EnvironmentLanguage when no choice decides, and that starts
 * from MessagesLocale and lets LANGUAGE override the locale unless it is a plain one. Locale names
 * are cut down to a lower-case code before they are compared.
 */
#include "formats/LocaleLanguage.h"

#include <cctype>
#include <string>
#include <vector>

namespace tessaril::formats {
namespace {

// An unset variable and an empty one look the same to callers. The view points into the string the
// lookup returned, which must outlive it.
std::string_view Variable(const LocaleEnvironment& environment, const char* name) {
  const char* value = environment(name);
  return value == nullptr ? std::string_view() : std::string_view(value);
}

// "ru_RU.UTF-8", "ru@latin", "RU" -> "ru".
std::string LanguageOf(std::string_view locale) {
  std::string code(locale.substr(0, locale.find_first_of("_.@")));
  for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return code;
}

}  // namespace

std::string_view MessagesLocale(const LocaleEnvironment& environment) {
  std::string_view locale;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    locale = Variable(environment, name);
    if (!locale.empty()) break;
  }
  return locale;
}

bool IsPlainLocale(std::string_view locale) {
  const std::string code = LanguageOf(locale);
  // "C.UTF-8" is cut to "c", so it counts as plain too.
  return code.empty() || code == "c" || code == "posix";
}

bool IsLanguageCode(std::string_view text) {
  if (text.size() < 2 || text.size() > 3) return false;
  for (const char c : text) {
    if (c < 'a' || c > 'z') return false;
  }
  return true;
}

std::string EnvironmentLanguage(const LocaleEnvironment& environment) {
  const std::string_view locale = MessagesLocale(environment);
  if (IsPlainLocale(locale)) return std::string(kOwnLanguage);
  std::string_view wanted = locale;
  std::string_view list = Variable(environment, "LANGUAGE");
  // Empty entries are passed over: with ":de:fr" the first round drops the nothing before the
  // colon and the second takes "de".
  while (!list.empty()) {
    const std::size_t colon = list.find(':');
    const std::string_view entry = list.substr(0, colon);
    if (!entry.empty()) {
      wanted = entry;
      break;
    }
    list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
  }
  return IsPlainLocale(wanted) ? std::string(kOwnLanguage) : LanguageOf(wanted);
}

std::string ChooseLanguage(std::initializer_list<std::string_view> choices,
                           const LocaleEnvironment& environment,
                           const std::vector<std::string>& available) {
  std::string wanted;
  for (const std::string_view choice : choices) {
    if (choice == "auto") break;  // a command line's auto overrides a setting
    // An empty choice, or one such as "DE", is no code and leaves the decision to the next.
    if (IsLanguageCode(choice)) {
      wanted = std::string(choice);
      break;
    }
  }
  if (wanted.empty()) wanted = EnvironmentLanguage(environment);
  if (wanted == kOwnLanguage) return wanted;
  for (const std::string& language : available) {
    if (language == wanted) return wanted;
  }
  return std::string(kFallbackLanguage);
}

}  // namespace tessaril::formats
