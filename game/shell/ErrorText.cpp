/*
 * Both functions run the English text through one shared translator and differ only in the lookup
 * they pass it.
 */
#include "game/shell/ErrorText.h"

#include "formats/ErrorText.h"
#include "game/shell/Language.h"

namespace tessaril {

std::string ErrorMessage(std::string_view english) {
  return formats::TranslateError(english, [](const char* text) { return Message(text); });
}

std::string TerminalErrorMessage(std::string_view english) {
  // This lookup returns its text unchanged until UseLanguage() turns terminal translation on.
  return formats::TranslateError(english, [](const char* text) { return TerminalMessage(text); });
}

}  // namespace tessaril
