#pragma once
// Errors in the player's language (formats/ErrorText.h): for a box on the screen, and for stdout
// and stderr, where a plain terminal keeps them English.
#include <string>
#include <string_view>

namespace tessaril {

std::string ErrorMessage(std::string_view english);
std::string TerminalErrorMessage(std::string_view english);

}  // namespace tessaril
