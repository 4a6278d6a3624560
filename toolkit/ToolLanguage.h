#pragma once
// The language of the level editor and the settings tool. Their texts are Russian in the code,
// looked up with tr() in a catalogue per other language (translations/<tool>_<lang>.ts), and
// Qt's own (the file dialog, the message boxes' buttons) come from Qt's catalogues. The choice
// follows the game's rule (formats/LocaleLanguage.h), so that the game and its tools speak one
// language. A language is named by its code, "ru", "en" or any other with a catalogue.
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QTranslator;

namespace tessaril::tools {

// Reads an environment variable: null when it is not set. std::getenv in the programs.
using Environment = std::function<const char*(const char*)>;

// The language for this run, by its code, from the settings file's `language` value ("auto" or
// a language's code; any other text counts as auto) and, for auto, the environment as gettext
// reads it: the locale of messages (LC_ALL, else LC_MESSAGES, else LANG) in the C or POSIX
// locale, or with none, is Russian, the game's own; otherwise LANGUAGE's first entry, or else
// that locale, names the language. Russian is spoken as asked, another language when it is
// among `available` (ToolLanguages), English for any other.
QString ChooseToolLanguage(std::string_view setting, const Environment& environment,
                           const QStringList& available);

// The languages of the catalogues `catalogue`_<lang>.qm in folder, sorted: every
// translations/<tool>_<lang>.ts the build compiled.
QStringList ToolLanguages(const QString& catalogue, const QString& folder);

// A language's name in that language, for a player who cannot read the one shown:
// "Русский", "English", "Deutsch".
QString LanguageName(const QString& language);

// Where the compiled catalogues are for a program in programFolder: the data folder's
// translations/ (formats/Folders.h).
QString TranslationsFolder(const QString& programFolder);

// The translators for `language`, installed on the running application for as long as this
// lives: for Russian Qt's own catalogue, qtbase_ru.qm, from Qt's translations folder (the
// tools' texts are Russian in the code); for another language the catalogue
// `catalogue`_<lang>.qm from `folder`, and Qt's qtbase_<lang>.qm but for English (Qt's own
// texts are English already). The default QLocale is set to match. A catalogue that cannot be
// loaded leaves its texts as in the code, and a warning naming it.
class ToolTranslation {
 public:
  ToolTranslation(const QString& language, const QString& catalogue, const QString& folder);
  ~ToolTranslation();
  ToolTranslation(const ToolTranslation&) = delete;
  ToolTranslation& operator=(const ToolTranslation&) = delete;

  const QString& Warning() const { return warning_; }

 private:
  std::vector<std::unique_ptr<QTranslator>> translators_;
  QString warning_;

  void Load(const QString& file, const QString& folder);
};

// The errors the shared formats raise (formats/ErrorText.h) in the language UseToolMessages set,
// from the game's catalogue of messages (po/messages/<lang>.po); English until then.
QString ToolErrorText(const std::string& english);

// Makes ToolErrorText() speak `language`, with the catalogues in localeFolder: the game's
// messages, whatever locales the machine has (as the game looks them up). The system's reasons
// stay English where they are raised, for ToolErrorText() to translate (formats/SystemReason.h).
void UseToolMessages(const QString& language, const QString& localeFolder);

// The environment the tool was started in, without what UseToolMessages() changed in it: for
// the programs the tool starts.
QProcessEnvironment PlayersEnvironment();

// Where the game's compiled catalogues are for a program in programFolder: the data folder's
// locale/ (formats/Folders.h).
QString LocaleFolder(const QString& programFolder);

// The programs' one call, after the QApplication is made and before any window: the settings
// file's choice and the process's environment, the catalogues of the program's data folder. A
// warning goes to stderr. The program keeps what it returns until it ends.
std::unique_ptr<ToolTranslation> SetUpToolLanguage(const QString& catalogue);

}  // namespace tessaril::tools
