#pragma once
// The settings tool's "Записи" page: the replays the game keeps in its folder, the last game's
// and those of the games that set the records, each with a button that plays it out in the game.
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

class QLabel;
class QVBoxLayout;

namespace tessaril::settings {

class Messages;

// Starts `program` with `arguments` in `folder`, not waiting for it; false if it cannot start.
using Launcher = std::function<bool(const QString& program, const QStringList& arguments,
                                    const QString& folder)>;

// The replays, relative to the current directory, where the game writes them.
inline constexpr char kLastReplay[] = "replays/last";
inline constexpr char kRecordReplay[] = "replays/rec%1";  // %1: the place, 1 .. 5

class ReplaysPage : public QWidget {
  Q_OBJECT

 public:
  explicit ReplaysPage(Messages& messages, QWidget* parent = nullptr);

  // How "Смотреть" starts the game; tests capture the launch instead. It starts, in this order:
  // the game program named here (the installed tool's launcher names the game's launcher), run
  // in the current folder; the game in the tool's program folder when that folder also holds
  // the game's pictures (the build's run folder), run there; else "tessaril" from the PATH, in
  // the current folder. The replay is named by its absolute path, whatever the folder.
  void SetLauncher(Launcher launcher) { launcher_ = std::move(launcher); }
  void SetGameProgram(const QString& program) { gameProgram_ = program; }
  void SetProgramFolder(const QString& folder) { programFolder_ = folder; }

  // Lists the replays there are now: the last game's, then each record's that has one, with its
  // place, name and score from the records file. A missing replay is not listed, nor one that
  // holds another record than its place's (formats::ReplaysOfRecords); with none the page says
  // so.
  void Refresh();

  // "Смотреть": plays `file` (relative to the current folder) in the game.
  void Watch(const QString& file);

 private:
  void AddRow(const QString& key, const QString& text, const QString& file);

  Messages& messages_;
  Launcher launcher_;
  QString gameProgram_;
  QString programFolder_;
  QVBoxLayout* rows_ = nullptr;
  QWidget* list_ = nullptr;
};

}  // namespace tessaril::settings
