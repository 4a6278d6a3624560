#pragma once
// The language of the level editor and the settings tool. Their texts are Russian in the code,
// looked up with tr() in a catalogue per other language (translations/*_en.ts), and Qt's own
// (the file dialog, the message boxes' buttons) come from Qt's catalogues. The choice follows
// the same rule as the game's, so that the game and its tools speak one language; the tools may
// not link the game's code, so the small rule is repeated here.
#include <QString>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

class QTranslator;

namespace tessaril::tools {

enum class ToolLanguage { Russian, English };

// Reads an environment variable: null when it is not set. std::getenv in the programs.
using Environment = std::function<const char*(const char*)>;

// The language for this run from the settings file's `language` value ("ru", "en", "auto"; any
// other text counts as auto) and, for auto, the environment as gettext reads it: the locale of
// messages (LC_ALL, else LC_MESSAGES, else LANG) in the C or POSIX locale, or with none, is
// Russian, the game's own; otherwise LANGUAGE's first entry, or else that locale, names the
// language: Russian for "ru", English for any other.
ToolLanguage ChooseToolLanguage(std::string_view setting, const Environment& environment);

// Where the compiled catalogues are for a program in programFolder: its translations/ folder
// (the build's run folder), else the installed layout's share/tessaril/translations
// (lib/tessaril -> share/tessaril).
QString TranslationsFolder(const QString& programFolder);

// The translators for `language`, installed on the running application for as long as this
// lives: for English the catalogue `catalogue`_en.qm from `folder` (Qt's own texts are English
// already); for Russian Qt's own catalogue, qtbase_ru.qm, from Qt's translations folder (the
// tools' texts are Russian in the code). The default QLocale is set to match. A catalogue that
// cannot be loaded leaves its texts as in the code, and a warning naming it.
class ToolTranslation {
 public:
  ToolTranslation(ToolLanguage language, const QString& catalogue, const QString& folder);
  ~ToolTranslation();
  ToolTranslation(const ToolTranslation&) = delete;
  ToolTranslation& operator=(const ToolTranslation&) = delete;

  const QString& Warning() const { return warning_; }

 private:
  std::vector<std::unique_ptr<QTranslator>> translators_;
  QString warning_;
};

// The programs' one call, after the QApplication is made and before any window: the settings
// file's choice and the process's environment, the catalogues beside the program. A warning goes
// to stderr. The program keeps what it returns until it ends.
std::unique_ptr<ToolTranslation> SetUpToolLanguage(const QString& catalogue);

}  // namespace tessaril::tools
