#include "translations/ToolLanguage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "formats/PlayerSettings.h"

namespace tessaril::tools {

namespace {

std::string_view Variable(const Environment& environment, const char* name) {
  const char* value = environment(name);
  return value == nullptr ? std::string_view() : std::string_view(value);
}

// "ru_RU.UTF-8", "ru@latin", "RU" -> "ru".
std::string LanguageOf(std::string_view locale) {
  std::string code(locale.substr(0, locale.find_first_of("_.@")));
  for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return code;
}

bool IsPlainLocale(std::string_view locale) {
  const std::string code = LanguageOf(locale);
  return code.empty() || code == "c" || code == "posix";
}

ToolLanguage FromEnvironment(const Environment& environment) {
  std::string_view locale;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    locale = Variable(environment, name);
    if (!locale.empty()) break;
  }
  // gettext ignores LANGUAGE in the C locale, and the game with it: so do the tools.
  if (IsPlainLocale(locale)) return ToolLanguage::Russian;
  std::string_view wanted = locale;
  std::string_view list = Variable(environment, "LANGUAGE");
  while (!list.empty()) {
    const std::size_t colon = list.find(':');
    const std::string_view entry = list.substr(0, colon);
    if (!entry.empty()) {
      wanted = entry;
      break;
    }
    list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
  }
  if (IsPlainLocale(wanted)) return ToolLanguage::Russian;
  return LanguageOf(wanted) == "ru" ? ToolLanguage::Russian : ToolLanguage::English;
}

}  // namespace

ToolLanguage ChooseToolLanguage(std::string_view setting, const Environment& environment) {
  if (setting == "ru") return ToolLanguage::Russian;
  if (setting == "en") return ToolLanguage::English;
  return FromEnvironment(environment);
}

QString TranslationsFolder(const QString& programFolder) {
  const QDir program(programFolder);
  const QString beside = program.filePath(QStringLiteral("translations"));
  if (QFileInfo(beside).isDir()) return beside;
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
  QLocale::setDefault(language == ToolLanguage::Russian
                          ? QLocale(QLocale::Russian, QLocale::Russia)
                          : QLocale(QLocale::English, QLocale::UnitedStates));
  auto translator = std::make_unique<QTranslator>();
  if (!translator->load(file, from)) {
    warning_ = QStringLiteral("cannot load the catalogue '%1' from '%2'").arg(file, from);
    return;
  }
  QCoreApplication::installTranslator(translator.get());
  translators_.push_back(std::move(translator));
}

ToolTranslation::~ToolTranslation() {
  for (const auto& translator : translators_) QCoreApplication::removeTranslator(translator.get());
}

std::unique_ptr<ToolTranslation> SetUpToolLanguage(const QString& catalogue) {
  std::string setting;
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
