#pragma once
// Which program a tool starts to play the game (the editor's ▶, the settings tool's "watch"),
// and in which folder: the tools never link the game, they start it.
#include <QString>
#include <QStringList>
#include <functional>

namespace tessaril::tools {

struct GameStart {
  QString Program;
  QString Folder;
};

// The game beside the tool, in the tool's own folder (the build's run folder, or the installed
// programs' folder), where both come from one build; else "tessaril" from the PATH. The game
// finds its files itself, wherever it runs: it is started in the current folder.
GameStart GameToStart(const QString& programFolder);

// Starts program with arguments in folder, not waiting for it, in the player's environment:
// the one the tool was started in (the tool's own language settings left out, so that a game
// on "auto" follows the player's desktop as if started from it). False when it cannot start.
bool StartGame(const QString& program, const QStringList& arguments, const QString& folder);

// What a watched game said when it ended: its exit code (-1 when it did not exit by itself) and
// what it wrote on stderr.
using GameEnded = std::function<void(int exitCode, const QString& errors)>;

// As StartGame, and `ended` is called from the event loop once the game has ended. The game
// outlives the tool all the same: a tool that ends first lets it go, and never hears of it.
bool WatchGame(const QString& program, const QStringList& arguments, const QString& folder,
               GameEnded ended);

}  // namespace tessaril::tools
