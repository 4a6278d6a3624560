#pragma once
// Errors in the player's language. The formats, the pictures, the music and the replays raise
// their errors in English, put together from a few fixed texts and the parts that vary: a file's
// name, a number, the system's reason ("Cannot write '%s': %s", "%s: cannot open file"). Such a
// text is matched against those it can have been made from, each part is translated in turn
// where it is itself one of them, and the matching text's translation is filled with the parts.
// A text that matches none stays as it is.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessaril {

// The parts of text that stand where pattern has "%s", when text is pattern with each "%s"
// replaced by some text (the shortest that makes the rest match); nothing when it is not.
std::optional<std::vector<std::string>> MatchPattern(std::string_view pattern,
                                                     std::string_view text);

// An error's text for a box on the screen, in the player's language (Message()).
std::string ErrorMessage(std::string_view english);

// The same for stdout and stderr: English where the terminal is plain (TerminalMessage()).
std::string TerminalErrorMessage(std::string_view english);

}  // namespace tessaril
