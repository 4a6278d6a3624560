// The records reset tool: one window; closing it ends the program.
#include <QApplication>

#include "settings/Messages.h"
#include "settings/SettingsForm.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationDisplayName(
      QString::fromLatin1(tessaril::settings::kApplicationTitle));
  tessaril::settings::MessageBoxes messages;
  tessaril::settings::TForm1 form(messages);
  form.show();
  return QApplication::exec();
}
