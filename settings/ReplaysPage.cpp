#include "settings/ReplaysPage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>
#include <utility>
#include <vector>

#include "formats/RecordReplays.h"
#include "formats/RecordsFile.h"
#include "settings/Messages.h"
#include "settings/SettingsForm.h"
#include "translations/GameProgram.h"

namespace tessaril::settings {

ReplaysPage::ReplaysPage(Messages& messages, formats::Folders folders, QWidget* parent)
    : QWidget(parent),
      messages_(messages),
      folders_(std::move(folders)),
      launcher_(tools::StartGame),
      programFolder_(QCoreApplication::applicationDirPath()) {
  // A long list scrolls inside the page rather than growing the small window.
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("ReplaysScroll"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  list_ = new QWidget;
  list_->setObjectName(QStringLiteral("ReplaysList"));
  rows_ = new QVBoxLayout(list_);
  rows_->setContentsMargins(4, 4, 4, 4);
  scroll->setWidget(list_);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(scroll);
  Refresh();
}

void ReplaysPage::Refresh() {
  while (QLayoutItem* item = rows_->takeAt(0)) {
    // Out of the page at once, so that nothing finds the old rows; deleted once the event
    // that called here is over, as it may have come from one of them.
    if (QWidget* row = item->widget()) {
      row->hide();
      row->setParent(nullptr);
      row->deleteLater();
    }
    delete item;
  }
  bool any = false;
  const auto found = [&](const QString& name) {
    return QString::fromStdU16String(folders_.Find(name.toStdU16String()).u16string());
  };
  const auto add = [&](const QString& key, const QString& text, const QString& name) {
    const QString file = found(name);
    if (!QFileInfo(file).isFile()) return;
    AddRow(key, text, file);
    any = true;
  };
  add(QStringLiteral("last"), tr("Последняя игра"), QString::fromLatin1(kLastReplay));
  const formats::RecordsTable records = formats::ReadRecordsFile(folders_.Find(kRecordsFile));
  // A record's replay only where it holds that record, as the game put it there.
  const auto beside = formats::ReplaysOfRecords(folders_.Player, records);
  for (int place = 1; place <= formats::kPlaces; ++place) {
    if (!beside[static_cast<std::size_t>(place - 1)]) continue;
    const QString text = QStringLiteral("%1. %2 — %3")
                             .arg(place)
                             .arg(QString::fromStdString(records.Names[place - 1]))
                             .arg(records.Scores[place - 1]);
    add(QStringLiteral("rec%1").arg(place), text, QString::fromLatin1(kRecordReplay).arg(place));
  }
  if (!any) {
    auto* none = new QLabel(tr("Записей пока нет"), list_);
    none->setObjectName(QStringLiteral("NoReplays"));
    rows_->addWidget(none);
    none->show();  // at once: the layout shows a row added to a shown page only later
  }
  rows_->addStretch(1);
}

void ReplaysPage::AddRow(const QString& key, const QString& text, const QString& file) {
  auto* row = new QWidget(list_);
  row->setObjectName(QStringLiteral("Replay_") + key);
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, 0, 0, 0);
  auto* label = new QLabel(text, row);
  label->setObjectName(QStringLiteral("ReplayLabel_") + key);
  auto* watch = new QPushButton(tr("Смотреть"), row);
  watch->setObjectName(QStringLiteral("Watch_") + key);
  line->addWidget(label, 1);
  line->addWidget(watch);
  rows_->addWidget(row);
  row->show();
  connect(watch, &QPushButton::clicked, this, [this, file] { Watch(file); });
}

void ReplaysPage::Watch(const QString& file) {
  const QString replay = QFileInfo(file).absoluteFilePath();
  const tools::GameStart game = tools::GameToStart(programFolder_);
  if (!launcher_(game.Program, {QStringLiteral("--replay"), replay}, game.Folder)) {
    messages_.Error(this, tr("Не удалось запустить '%1'").arg(game.Program));
  }
}

}  // namespace tessaril::settings
