#pragma once
// The settings tool's "Записи" page: the replays the game keeps in its folder, the last game's
// and those of the games that set the records, each with a button that plays it out in the game.
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

#include "formats/Folders.h"
#include "toolkit/GameProgram.h"

class QLabel;
class QVBoxLayout;

namespace tessaril::tools {
class Messages;
}

namespace tessaril::settings {

using tools::Messages;

// Starts `program` with `arguments` in `folder`, not waiting for it, and calls `ended` once it
// has ended (tools::WatchGame); false if it cannot start.
using Launcher = std::function<bool(const QString& program, const QStringList& arguments,
                                    const QString& folder, tools::GameEnded ended)>;

class ReplaysPage : public QWidget {
  Q_OBJECT

 public:
  // The replays and the records are looked up in the player's folder of `folders`, then in
  // its data folder, as the game looks them up.
  ReplaysPage(Messages& messages, formats::Folders folders, QWidget* parent = nullptr);

  // How "Смотреть" starts the game; tests capture the launch instead. It starts the game beside
  // the tool in its program folder, else "tessaril" from the PATH, in the current folder
  // (tools::GameToStart). The replay is named by its absolute path.
  void SetLauncher(Launcher launcher) { launcher_ = std::move(launcher); }
  void SetProgramFolder(const QString& folder) { programFolder_ = folder; }

  // Lists the replays there are now: the last game's, then each record's that has one, with its
  // place, name and score from the records file. A missing replay is not listed, nor one that
  // holds another record than its place's (formats::ReplaysOfRecords); with none the page says
  // so.
  void Refresh();

  // "Смотреть": plays `file` (a full path, or relative to the current folder) in the game. A
  // replay the game would refuse is not started, and the box says why; one the game finds
  // going another way than recorded (it exits with code 3, the reason on stderr) is said once
  // the game has ended.
  void Watch(const QString& file);

 private:
  void AddRow(const QString& key, const QString& text, const QString& file);
  void GameEnded(const QString& replay, int exitCode, const QString& errors);

  Messages& messages_;
  formats::Folders folders_;
  Launcher launcher_;
  QString programFolder_;
  QVBoxLayout* rows_ = nullptr;
  QWidget* list_ = nullptr;
};

}  // namespace tessaril::settings
