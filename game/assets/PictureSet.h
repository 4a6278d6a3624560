#pragma once
// Which set of pictures the player's language shows. The pictures with words in them have a
// version per language: the stored ones under "<set>/<name>", the pack's under "<pack>/<set>/".
// The set is named by the language's catalogue of texts (the entry "ru" in the context "picture
// set", not shown), so that it follows the texts wherever gettext has been set up and needs no
// state of its own; without a translation it is empty: the Russian pictures, the pack itself.
#include <string>

#include "formats/Gettext.h"

namespace tessaril {

// The gettext domain of the game's texts: locale/<lang>/LC_MESSAGES/tessaril.mo.
inline constexpr const char* kTextDomain = "tessaril";

inline std::string PictureSet() {
  // msgctxt "picture set", msgid "ru": gettext joins the two with an EOT.
  static constexpr const char* kKey = "picture set\004ru";
  const std::string set = dgettext(kTextDomain, kKey);
  return set == kKey ? std::string() : set;
}

}  // namespace tessaril
