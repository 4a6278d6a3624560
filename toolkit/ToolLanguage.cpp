#include "toolkit/ToolLanguage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "formats/ErrorText.h"
#include "formats/Folders.h"
#include "formats/Gettext.h"
#include "formats/LocaleLanguage.h"
#include "formats/PlayerSettings.h"
#include "formats/SystemLocale.h"
#include "formats/SystemReason.h"

namespace tessaril::tools {
namespace {

// The gettext domain of the game's messages, which hold the errors' translations.
constexpr const char* kMessagesDomain = "tessaril-messages";

// The variables the tool sets for its own messages (LANGUAGE; on Windows the locale of messages
// too, SystemLocale.h), as the tool was started with them, once UseToolMessages() has run.
struct PlayersVariable {
  const char* name;
  bool set = false;
  QByteArray value;
};
bool gPlayersLanguageSaved = false;
PlayersVariable gPlayersLanguage[] = {
    {"LANGUAGE", false, {}}, {"LC_ALL", false, {}}, {"LC_MESSAGES", false, {}}};

}  // namespace

QString ChooseToolLanguage(std::string_view setting, const Environment& environment,
                           const QStringList& available) {
  std::vector<std::string> codes;
  for (const QString& language : available) codes.push_back(language.toStdString());
  return QString::fromStdString(formats::ChooseLanguage({setting}, environment, codes));
}

QStringList ToolLanguages(const QString& catalogue, const QString& folder) {
  QStringList languages;
  const QString prefix = catalogue + QLatin1Char('_');
  const QStringList files =
      QDir(folder).entryList({prefix + QStringLiteral("*.qm")}, QDir::Files, QDir::Name);
  for (const QString& file : files) {
    const QString code = file.mid(prefix.size()).chopped(3);
    if (formats::IsLanguageCode(code.toStdString())) languages << code;
  }
  return languages;
}

QString LanguageName(const QString& language) {
  const QLocale locale(language);
  // Qt names English by its country ("American English"); the language alone is meant.
  QString name = locale.language() == QLocale::English ? QLocale::languageToString(QLocale::English)
                                                       : locale.nativeLanguageName();
  if (name.isEmpty()) return language;
  name[0] = name[0].toUpper();
  return name;
}

QString ToolErrorText(const std::string& english) {
  return QString::fromStdString(formats::TranslateError(
      english, [](const char* text) { return std::string(dgettext(kMessagesDomain, text)); }));
}

void UseToolMessages(const QString& language, const QString& localeFolder) {
  formats::BindCatalogues(kMessagesDomain, std::filesystem::path(localeFolder.toStdU16String()));
  // LANGUAGE would reach the C library's catalogue too, and its texts would come in the
  // character set of LC_CTYPE, transliterated under C; ToolErrorText() translates them.
  formats::KeepSystemReasonsEnglish();
  // gettext follows LANGUAGE in any locale but C; C.UTF-8 is there on nearly every system.
  if (!gPlayersLanguageSaved) {
    for (PlayersVariable& variable : gPlayersLanguage)
      variable = {variable.name, qEnvironmentVariableIsSet(variable.name), qgetenv(variable.name)};
    gPlayersLanguageSaved = true;
  }
  if (!formats::FollowLanguageVariable(false)) return;
  formats::SetVariable("LANGUAGE", language.toStdString());
  // Setting the text domain, even to itself, is gettext's one signal that the catalogues to
  // look in changed: translations it remembers from another language are dropped.
  textdomain(textdomain(nullptr));
}

QProcessEnvironment PlayersEnvironment() {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  if (!gPlayersLanguageSaved) return environment;
  for (const PlayersVariable& variable : gPlayersLanguage) {
    const QString name = QString::fromLatin1(variable.name);
    if (variable.set) {
      environment.insert(name, QString::fromLocal8Bit(variable.value));
    } else {
      environment.remove(name);
    }
  }
  return environment;
}

namespace {

formats::Folders FoldersOfProgramIn(const QString& programFolder) {
  return formats::FoldersFor(std::filesystem::path(programFolder.toStdU16String()),
                             [](const char* name) { return std::getenv(name); });
}

QString FromPath(const std::filesystem::path& path) {
  return QString::fromStdU16String(path.u16string());
}

}  // namespace

QString LocaleFolder(const QString& programFolder) {
  return FromPath(FoldersOfProgramIn(programFolder).Locale());
}

QString TranslationsFolder(const QString& programFolder) {
  return FromPath(FoldersOfProgramIn(programFolder).Translations());
}

ToolTranslation::ToolTranslation(const QString& language, const QString& catalogue,
                                 const QString& folder) {
  QLocale::setDefault(QLocale(language));
  const QString qtFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  if (language.toStdString() == formats::kOwnLanguage) {
    Load(QStringLiteral("qtbase_ru.qm"), qtFolder);
    return;
  }
  Load(catalogue + QLatin1Char('_') + language + QStringLiteral(".qm"), folder);
  if (language.toStdString() != formats::kFallbackLanguage)
    Load(QStringLiteral("qtbase_") + language + QStringLiteral(".qm"), qtFolder);
}

void ToolTranslation::Load(const QString& file, const QString& folder) {
  auto translator = std::make_unique<QTranslator>();
  if (!translator->load(file, folder)) {
    if (!warning_.isEmpty()) warning_ += QStringLiteral("; ");
    warning_ += QStringLiteral("cannot load the catalogue '%1' from '%2'").arg(file, folder);
    return;
  }
  QCoreApplication::installTranslator(translator.get());
  translators_.push_back(std::move(translator));
}

ToolTranslation::~ToolTranslation() {
  for (const auto& translator : translators_) QCoreApplication::removeTranslator(translator.get());
}

std::unique_ptr<ToolTranslation> SetUpToolLanguage(const QString& catalogue) {
  formats::KeepSystemReasonsEnglish();  // before the settings file is read
  std::string setting;
  const std::filesystem::path file = formats::ProgramFolders().Settings;
  // Its warnings are the settings tool's to give, when it shows the options.
  if (!file.empty()) setting = formats::ReadPlayerSettingsFile(file).Settings.Language;
  const QString folder = TranslationsFolder(QCoreApplication::applicationDirPath());
  const QString language = ChooseToolLanguage(setting, formats::SystemLocaleEnvironment(),
                                              ToolLanguages(catalogue, folder));
  auto translation = std::make_unique<ToolTranslation>(language, catalogue, folder);
  UseToolMessages(language, LocaleFolder(QCoreApplication::applicationDirPath()));
  if (!translation->Warning().isEmpty()) {
    std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()),
                 qPrintable(translation->Warning()));
  }
  return translation;
}

}  // namespace tessaril::tools
