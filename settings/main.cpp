// The settings tool: one window, the records, the player's options and the replays; closing it ends
// the program.
#include <QApplication>

#include "formats/AtomicFile.h"
#include "formats/Folders.h"
#include "formats/OldLinks.h"
#include "toolkit/Messages.h"
#include "settings/SettingsForm.h"
#include "toolkit/ToolLanguage.h"

int main(int argc, char** argv) {
  tessaril::formats::IgnoreFileSizeSignal();  // a save past ulimit -f fails with a message
  QApplication application(argc, argv);
  // Before any window, so that every text is looked up in the player's language.
  const auto translation = tessaril::tools::SetUpToolLanguage(QStringLiteral("tessaril-settings"));
  QApplication::setApplicationDisplayName(
      QString::fromLatin1(tessaril::settings::kApplicationTitle));
  const tessaril::formats::Folders folders = tessaril::formats::ProgramFolders();
  // A player's folder an older version filled with links is tidied by whichever program starts
  // first.
  tessaril::formats::RemoveOldLinks(folders);
  tessaril::tools::MessageBoxes messages;
  tessaril::settings::TForm1 form(messages, folders.Settings, folders);
  form.show();
  return QApplication::exec();
}
