#pragma once
// Errors in the player's language, for the game and the tools alike. The formats, the pictures,
// the music and the replays raise their errors in English, put together from a few fixed texts
// and the parts that vary: a file's name, a number, the system's reason ("Cannot write '%s':
// %s", "%s: cannot open file (%s)"). Such a text is matched against those it can have been made
// from, each part is translated in turn where it is itself one of them or a system's reason
// (SystemReason.h), and the matching text's translation is filled with the parts. A text that
// matches none stays as it is. The
// translations are the program's messages' (po/messages/<lang>.po), looked up by the caller.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessaril::formats {

// Names an English error text for the messages' catalogue; xgettext knows it as a keyword
// (po/check-catalogue).
constexpr const char* M_(const char* english) { return english; }

// The message with each "%s" in turn replaced by one of values (a "%s" with no value left stays).
std::string Fill(std::string message, const std::vector<std::string>& values);

// The parts of text that stand where pattern has "%s", when text is pattern with each "%s"
// replaced by some text (the shortest that makes the rest match); nothing when it is not.
std::optional<std::vector<std::string>> MatchPattern(std::string_view pattern,
                                                     std::string_view text);

// An error's text translated with lookUp, which gives an English text's translation (gettext's
// dgettext on the messages' domain, or the text itself).
std::string TranslateError(std::string_view english,
                           const std::function<std::string(const char*)>& lookUp);

}  // namespace tessaril::formats
