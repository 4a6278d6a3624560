#include "settings/SettingsForm.h"

#include <QFont>
#include <QPushButton>
#include <filesystem>
#include <string>

#include "formats/AtomicFile.h"
#include "formats/RecordsFile.h"
#include "settings/Messages.h"

namespace tessaril::settings {

TForm1::TForm1(Messages& messages, QWidget* parent) : QWidget(parent), messages_(messages) {
  setWindowTitle(QStringLiteral("Zelvorin2: Tessaril Settings"));
  // The form's face is "MS Sans Serif", 8 points at 96 dpi; DejaVu Sans Condensed is as
  // narrow, so the captions fit the form's button sizes.
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans Condensed"),
                    QStringLiteral("DejaVu Sans")});
  font.setPixelSize(11);
  setFont(font);
  move(kLeft, kTop);
  resize(kClientWidth, kClientHeight);

  // Created first, so it is first in the tab order and has the focus when the window opens.
  Button1 = new QPushButton(QStringLiteral("Отчистка рекордов"), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setGeometry(24, 8, 121, 25);
  Button2 = new QPushButton(QStringLiteral("Выход"), this);
  Button2->setObjectName(QStringLiteral("Button2"));
  Button2->setGeometry(24, 40, 121, 25);
  Button1->setFocus();

  connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
}

void TForm1::Button1Click() {
  const std::string bytes = formats::WriteRecords(formats::EmptyRecordsTable());
  const QString name = QString::fromLatin1(kRecordsFile);
  // The shared writer puts the new file beside the old one and renames it over only when
  // everything is written and flushed: a failed save leaves the previous file as it was.
  try {
    formats::WriteFileAtomically(std::filesystem::path(name.toStdU16String()), bytes);
  } catch (const formats::FileWriteError& e) {
    messages_.Error(this, QString::fromStdString(e.what()));
    return;
  }
  messages_.Info(this, QStringLiteral("Отчищено"));
  close();
}

void TForm1::Button2Click() { close(); }

}  // namespace tessaril::settings
