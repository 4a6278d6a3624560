#include "settings/SettingsForm.h"

#include <QCloseEvent>
#include <QFont>
#include <QGridLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <filesystem>
#include <string>
#include <system_error>

#include "formats/AtomicFile.h"
#include "formats/Folders.h"
#include "formats/RecordReplays.h"
#include "formats/RecordsFile.h"
#include "settings/OptionsPage.h"
#include "settings/ReplaysPage.h"
#include "toolkit/Messages.h"
#include "toolkit/ToolLanguage.h"

namespace tessaril::settings {

TForm1::TForm1(Messages& messages, const std::filesystem::path& settingsFile,
               const formats::Folders& folders, QWidget* parent)
    : QWidget(parent), messages_(messages), folders_(folders) {
  setWindowTitle(QStringLiteral("Zelvorin2: Tessaril Settings"));
  // The form's face is "MS Sans Serif", 8 points at 96 dpi; DejaVu Sans Condensed is as
  // narrow, so the captions fit the form's button sizes.
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans Condensed"),
                    QStringLiteral("DejaVu Sans")});
  font.setPixelSize(11);
  setFont(font);

  Pages = new QTabWidget(this);
  Pages->setObjectName(QStringLiteral("Pages"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(6, 6, 6, 6);
  column->addWidget(Pages);

  // The records page: the reset tool's two buttons where they always were on its panel, the
  // panel in the middle of the page.
  auto* records = new QWidget;
  records->setObjectName(QStringLiteral("RecordsPage"));
  auto* panel = new QWidget(records);
  panel->setObjectName(QStringLiteral("RecordsPanel"));
  panel->setFixedSize(kClientWidth, kClientHeight);
  auto* centre = new QGridLayout(records);
  centre->addWidget(panel, 0, 0, Qt::AlignCenter);
  // The clear button has the focus when the window opens, as it always had: Space clears.
  Button1 = new QPushButton(tr("Отчистка рекордов"), panel);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setGeometry(24, 8, 121, 25);
  Button2 = new QPushButton(tr("Выход"), panel);
  Button2->setObjectName(QStringLiteral("Button2"));
  Button2->setGeometry(24, 40, 121, 25);

  Options = new OptionsPage(messages_, settingsFile);
  Options->setObjectName(QStringLiteral("OptionsPage"));
  // The records page stays the first one, and the one the window opens on.
  Pages->addTab(records, tr("Рекорды"));
  Pages->addTab(Options, tr("Параметры"));
  ReplaysTab = new ReplaysPage(messages_, folders_);
  ReplaysTab->setObjectName(QStringLiteral("ReplaysPage"));
  Pages->addTab(ReplaysTab, tr("Записи"));
  Pages->setCurrentIndex(0);
  // The game writes its replays while the window may be open: the page lists them anew each
  // time it is turned to.
  connect(Pages, &QTabWidget::currentChanged, this, [this](int index) {
    if (Pages->widget(index) == ReplaysTab) ReplaysTab->Refresh();
  });

  move(kLeft, kTop);
  resize(sizeHint());
  Button1->setFocus();

  connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
}

void TForm1::Button1Click() {
  const std::filesystem::path file = folders_.Own(kRecordsFile);
  if (file.empty()) {
    messages_.Error(this, tr("Некуда записать рекорды: нет папки для файлов игрока (%1)")
                              .arg(tools::ToolErrorText(formats::NoPlayersFolderReason())));
    return;
  }
  // Under the records' lock, as a game enters a record: the replays go first, then the table,
  // which the shared writer puts beside the old one and renames over only when everything is
  // written and flushed, so a failed save leaves the previous file as it was.
  try {
    std::error_code ignored;  // the save says what is wrong
    formats::MakeFolders(folders_.Player, ignored);
    formats::ClearRecords(file);
  } catch (const formats::FileWriteError& e) {
    messages_.Error(this, tools::ToolErrorText(e.what()));
    return;
  }
  messages_.Info(this, tr("Отчищено"));
  close();
}

void TForm1::Button2Click() { close(); }

void TForm1::closeEvent(QCloseEvent* event) {
  bool leave = true;
  if (Options->Changed()) {
    switch (messages_.AskToSave(this, tr("Параметры изменены. Сохранить их?"))) {
      case tools::SaveChoice::Save:
        leave = Options->Write();
        break;
      case tools::SaveChoice::Discard:
        break;
      case tools::SaveChoice::Cancel:
        leave = false;
        break;
    }
  }
  if (leave) {
    event->accept();
  } else {
    event->ignore();
  }
}

}  // namespace tessaril::settings
