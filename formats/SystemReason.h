#pragma once
// The system's reasons for a failed file operation ("Permission denied", strerror's texts), for
// the game and the tools alike. The C library would translate them itself, through LANGUAGE,
// which the programs set for their own catalogues, and into the character set of LC_CTYPE,
// which under C or a locale that is not installed is ASCII: "Otkazano v dostupe". So the
// programs keep them English where they are raised, the terminal takes them as it takes the
// other English texts, and they are translated with the message they stand in (ErrorText.h).
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace tessaril::formats {

// Called where a program chooses its language, before any error is raised: strerror(),
// std::error_code::message() and Qt's error strings give English from then on, whatever
// LANGUAGE and the locale say.
void KeepSystemReasonsEnglish();

// The error number whose English text (as strerror gives it in the C locale) this is; 0 for a
// text that is none.
int SystemErrorNumber(std::string_view text);

// An error's reason as the programs raise it: the English text of the error number it stands
// for, where it stands for one (on Windows the system's own errors mostly do), so that it is
// translated as that reason; else its own text.
std::string ReasonOf(const std::error_code& error);

// The reasons the game and the tools meet, each the English text of an error number; they have
// their translations in po/messages/<lang>.po.
const std::vector<const char*>& ListedSystemReasons();

// The reason in the language of lookUp (gettext's on the messages' domain, or the text itself):
// its translation when the catalogue has one; where the catalogue has none but is of another
// language than English (it translates "system error %s"), the C library's own translation in
// UTF-8, or else "system error N" in that language; English for an English catalogue. Nothing
// for a text that is not a system reason.
std::optional<std::string> TranslateSystemReason(
    std::string_view english, const std::function<std::string(const char*)>& lookUp);

}  // namespace tessaril::formats
