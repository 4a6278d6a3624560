// gettext and the environment on Linux and other POSIX systems.
#include <clocale>
#include <cstdlib>

#include "formats/Gettext.h"
#include "formats/SystemLocale.h"

namespace tessaril::formats {

// The lookup reads the environment at each call, so a later SetVariable shows; the pointer it
// returns may not outlive such a change.
LocaleEnvironment SystemLocaleEnvironment() {
  return [](const char* name) { return static_cast<const char*>(std::getenv(name)); };
}

void BindCatalogues(const char* domain, const std::filesystem::path& folder) {
  bindtextdomain(domain, folder.c_str());
  // Without this, gettext would convert translations to the character set of LC_CTYPE.
  bind_textdomain_codeset(domain, "UTF-8");
}

bool FollowLanguageVariable(bool playersLocaleLast) {
  // A failed setlocale changes nothing, so each spelling is tried in turn and the first accepted
  // stays set.
  return std::setlocale(LC_MESSAGES, "C.UTF-8") != nullptr ||
         std::setlocale(LC_MESSAGES, "C.utf8") != nullptr ||
         (playersLocaleLast && std::setlocale(LC_MESSAGES, "") != nullptr);
}

std::string MessagesLocaleName() {
  const char* name = std::setlocale(LC_MESSAGES, nullptr);
  // Copied into a string, since a later setlocale may overwrite the C library's buffer.
  return name == nullptr ? "C" : name;
}

void SetMessagesLocale(const std::string& name) { std::setlocale(LC_MESSAGES, name.c_str()); }

void SetVariable(const char* name, const std::string& value) { setenv(name, value.c_str(), 1); }

void UnsetVariable(const char* name) { unsetenv(name); }

}  // namespace tessaril::formats
