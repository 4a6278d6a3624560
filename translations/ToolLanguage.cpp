/*
 * Settles whether a tool speaks Russian or English and installs the one Qt catalogue that choice
 * needs. SetUpToolLanguage runs the whole path: saved setting, else environment, then folder, then
 * a ToolTranslation whose lifetime bounds the installed translator. It needs the application
 * object to exist already.
 */
#include "translations/ToolLanguage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "formats/LocaleLanguage.h"
#include "formats/PlayerSettings.h"

namespace tessaril::tools {

namespace {

ToolLanguage FromEnvironment(const Environment& environment) {
  return formats::EnvironmentAsksForRussian(environment) ? ToolLanguage::Russian
                                                         : ToolLanguage::English;
}

}  // namespace

// The match is exact, so "auto", an empty setting and even "RU" all fall through to the
// environment.
ToolLanguage ChooseToolLanguage(std::string_view setting, const Environment& environment) {
  if (setting == "ru") return ToolLanguage::Russian;
  if (setting == "en") return ToolLanguage::English;
  return FromEnvironment(environment);
}

QString TranslationsFolder(const QString& programFolder) {
  const QDir program(programFolder);
  const QString beside = program.filePath(QStringLiteral("translations"));
  if (QFileInfo(beside).isDir()) return beside;
  // From /usr/lib/tessaril this gives /usr/share/tessaril/translations. Its existence is not
  // checked here; a missing folder shows up later as a failed load.
  return QDir::cleanPath(program.filePath(QStringLiteral("../../share/tessaril/translations")));
}

ToolTranslation::ToolTranslation(ToolLanguage language, const QString& catalogue,
                                 const QString& folder) {
  QString file = catalogue + QStringLiteral("_en.qm");
  QString from = folder;
  if (language == ToolLanguage::Russian) {
    file = QStringLiteral("qtbase_ru.qm");
    from = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  }
  // Set before the load, so the default locale follows the language even when the catalogue is
  // missing.
  QLocale::setDefault(language == ToolLanguage::Russian
                          ? QLocale(QLocale::Russian, QLocale::Russia)
                          : QLocale(QLocale::English, QLocale::UnitedStates));
  auto translator = std::make_unique<QTranslator>();
  if (!translator->load(file, from)) {
    warning_ = QStringLiteral("cannot load the catalogue '%1' from '%2'").arg(file, from);
    return;
  }
  // Qt keeps only the pointer, so translators_ must own the object; moving the unique_ptr leaves
  // its address unchanged.
  QCoreApplication::installTranslator(translator.get());
  translators_.push_back(std::move(translator));
}

ToolTranslation::~ToolTranslation() {
  // Runs before the members are destroyed, so each translator is still alive when Qt lets go of
  // it.
  for (const auto& translator : translators_) QCoreApplication::removeTranslator(translator.get());
}

std::unique_ptr<ToolTranslation> SetUpToolLanguage(const QString& catalogue) {
  std::string setting;
  // An empty path leaves the setting empty, which hands the choice to the environment.
  const std::filesystem::path file = formats::PlayerSettingsPath();
  // Its warnings are the settings tool's to give, when it shows the options.
  if (!file.empty()) setting = formats::ReadPlayerSettingsFile(file).Settings.Language;
  const ToolLanguage language =
      ChooseToolLanguage(setting, [](const char* name) { return std::getenv(name); });
  auto translation = std::make_unique<ToolTranslation>(
      language, catalogue, TranslationsFolder(QCoreApplication::applicationDirPath()));
  if (!translation->Warning().isEmpty()) {
    std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()),
                 qPrintable(translation->Warning()));
  }
  return translation;
}

}  // namespace tessaril::tools
