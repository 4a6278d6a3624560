// The settings tool: one window, the records, the player's options and the replays; closing it ends
// the program.
#include <QApplication>

#include "formats/AtomicFile.h"
#include "formats/PlayerSettings.h"
#include "settings/Messages.h"
#include "settings/ReplaysPage.h"
#include "settings/SettingsForm.h"
#include "translations/ToolLanguage.h"

int main(int argc, char** argv) {
  tessaril::formats::IgnoreFileSizeSignal();  // a save past ulimit -f fails with a message
  QApplication application(argc, argv);
  // Before any window, so that every text is looked up in the player's language.
  const auto translation = tessaril::tools::SetUpToolLanguage(QStringLiteral("tessaril-settings"));
  QApplication::setApplicationDisplayName(
      QString::fromLatin1(tessaril::settings::kApplicationTitle));
  tessaril::settings::MessageBoxes messages;
  tessaril::settings::TForm1 form(messages, tessaril::formats::PlayerSettingsPath());
  // The installed tool's launcher may name the game's launcher here for the watch buttons.
  form.Replays().SetGameProgram(qEnvironmentVariable("TESSARIL_GAME"));
  form.show();
  return QApplication::exec();
}
