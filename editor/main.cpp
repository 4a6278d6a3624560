// The level editor: one window; closing it ends the program.
#include <QApplication>

#include "editor/EditorForm.h"
#include "toolkit/Messages.h"
#include "formats/AtomicFile.h"
#include "formats/Folders.h"
#include "formats/OldLinks.h"
#include "toolkit/ToolLanguage.h"

int main(int argc, char** argv) {
  tessaril::formats::IgnoreFileSizeSignal();  // a save past ulimit -f fails with a message
  QApplication application(argc, argv);
  // Before any window, so that every text is looked up in the player's language.
  const auto translation = tessaril::tools::SetUpToolLanguage(QStringLiteral("tessaril-editor"));
  // Titles the message boxes; the window's own title already ends with it, so X11 adds nothing.
  QApplication::setApplicationDisplayName(QStringLiteral("Level Editor v1.0"));
  const tessaril::formats::Folders folders = tessaril::formats::ProgramFolders();
  // A player's folder an older version filled with links is tidied by whichever program starts
  // first.
  tessaril::formats::RemoveOldLinks(folders);
  tessaril::tools::MessageBoxes messages;
  tessaril::editor::TForm1 form(messages, folders);
  form.show();
  return QApplication::exec();
}
