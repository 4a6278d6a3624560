#pragma once
// Which program a tool starts to play the game (the editor's ▶, the settings tool's "watch"),
// and in which folder: the tools never link the game, they start it.
#include <QString>
#include <QStringList>

namespace tessaril::tools {

struct GameStart {
  QString Program;
  QString Folder;
};

// A named game program (TESSARIL_GAME, set by the installed tools' launchers) is the game's
// launcher, which finds the game's files itself: started in the current folder. Otherwise the
// game beside the tool, in the tool's folder, but only where the game's pictures are there too
// (the build's run folder; the installed game's program sits beside the installed tools with
// its pictures elsewhere). Otherwise "tessaril" from the PATH.
GameStart GameToStart(const QString& gameProgram, const QString& programFolder);

// Starts program with arguments in folder, not waiting for it, in the player's environment:
// the one the tool was started in (the tool's own language settings left out, so that a game
// on "auto" follows the player's desktop as if started from it). False when it cannot start.
bool StartGame(const QString& program, const QStringList& arguments, const QString& folder);

}  // namespace tessaril::tools
