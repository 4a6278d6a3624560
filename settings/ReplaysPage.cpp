#include "settings/ReplaysPage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>
#include <utility>
#include <vector>

#include "formats/RecordReplays.h"
#include "formats/RecordsFile.h"
#include "formats/ReplayFile.h"
#include "toolkit/Messages.h"
#include "settings/SettingsForm.h"
#include "toolkit/GameProgram.h"
#include "toolkit/ToolLanguage.h"

namespace tessaril::settings {

ReplaysPage::ReplaysPage(Messages& messages, formats::Folders folders, QWidget* parent)
    : QWidget(parent),
      messages_(messages),
      folders_(std::move(folders)),
      launcher_(tools::WatchGame),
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
  const auto add = [&](const QString& key, const QString& text, const std::filesystem::path& file) {
    const QString name = QString::fromStdU16String(file.u16string());
    if (!QFileInfo(name).isFile()) return;
    AddRow(key, text, name);
    any = true;
  };
  // The files are named as the game names them (formats::LastReplayFile, RecordReplayFile).
  add(QStringLiteral("last"), tr("Последняя игра"), folders_.Find(formats::LastReplayFile({})));
  const formats::RecordsTable records = formats::ReadRecordsFile(folders_.Find(kRecordsFile));
  // A record's replay only where it holds that record, as the game put it there.
  const auto beside = formats::ReplaysOfRecords(folders_.Player, records);
  for (int place = 1; place <= formats::kPlaces; ++place) {
    const auto& file = beside[static_cast<std::size_t>(place - 1)];
    if (!file) continue;
    const QString text = QStringLiteral("%1. %2 — %3")
                             .arg(place)
                             .arg(QString::fromStdString(records.Names[place - 1]))
                             .arg(records.Scores[place - 1]);
    add(QStringLiteral("rec%1").arg(place), text, *file);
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
  // The file name is captured by copy, because the reference ends with this call while the button
  // lives on.
  connect(watch, &QPushButton::clicked, this, [this, file] { Watch(file); });
}

void ReplaysPage::Watch(const QString& file) {
  const QString replay = QFileInfo(file).absoluteFilePath();
  // Read as the game reads it, so that the reason is said in the tool's language.
  try {
    formats::ReadReplayFile(std::filesystem::path(replay.toStdU16String()));
  } catch (const formats::ReplayReadError& e) {
    messages_.Error(this, tr("Эту запись не посмотреть: %1").arg(tools::ToolErrorText(e.what())));
    return;
  }
  const tools::GameStart game = tools::GameToStart(programFolder_);
  const QPointer<ReplaysPage> page(this);
  const auto ended = [page, replay](int exitCode, const QString& errors) {
    if (page) page->GameEnded(replay, exitCode, errors);
  };
  if (!launcher_(game.Program, {QStringLiteral("--replay"), replay}, game.Folder, ended)) {
    messages_.Error(this, tr("Не удалось запустить '%1'").arg(game.Program));
  }
}

// The game says why on stderr, in English where it comes from the playback: "tessaril: 'FILE':
// replay diverges at frame N: why", which the box says in the tool's language.
void ReplaysPage::GameEnded(const QString& replay, int exitCode, const QString& errors) {
  if (exitCode != 3 && exitCode != 2) return;  // played out, left, or the game's own box
  const QString prefix = QStringLiteral("tessaril: '") + replay + QStringLiteral("': ");
  QString why;
  for (const QString& line : errors.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
    if (line.startsWith(prefix)) why = line.mid(prefix.size());
  }
  if (exitCode == 3) {
    if (why.isEmpty()) why = errors.trimmed();
    messages_.Error(
        this, tr("Запись не досмотреть до конца: %1").arg(tools::ToolErrorText(why.toStdString())));
  } else {
    // Refused by the game after all (the file changed since): as the game said it.
    messages_.Error(this, tr("Эту запись не посмотреть: %1").arg(errors.trimmed()));
  }
}

}  // namespace tessaril::settings
