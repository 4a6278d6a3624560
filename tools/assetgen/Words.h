#pragma once
// The words drawn into pictures, in one language. The game's own Russian is the words as the
// drawings write them; another language takes each from its catalogue of texts (po/<lang>.po,
// the one source of the game's English), read when the pictures are drawn.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace tessaril::assetgen {

// Marks the words a drawing writes, for the catalogue's checks (xgettext's keyword N_).
constexpr const char* N_(const char* text) { return text; }

class Words {
 public:
  Words() = default;  // Russian: the words as written
  // Reads a catalogue; throws std::runtime_error naming the file and line when it cannot.
  static Words FromCatalogue(const std::filesystem::path& po);
  // The same from the catalogue's text; `name` names it in errors.
  static Words FromText(std::string_view text, const std::string& name);

  // The words in this language. Throws std::runtime_error when the catalogue has no (or only a
  // fuzzy) translation of them: a picture half in another language is worse than none.
  std::string operator()(std::string_view russian) const;
  // Whether a drawing has asked for words since the last call: only pictures with words get
  // a version in another language.
  bool TakeAsked() const;
  // The set the language's pictures go in: "" for Russian, else the catalogue's translation
  // of "ru" in the context "picture set" (game/assets/PictureSet.h).
  const std::string& Set() const { return set_; }

 private:
  std::string name_;
  std::map<std::string, std::string, std::less<>> translations_;  // context EOT msgid -> msgstr
  std::string set_;
  mutable bool asked_ = false;
};

}  // namespace tessaril::assetgen
