/*
 * Chooses which game executable to run and launches it as a process of its own. GameToStart only
 * picks a program and folder; StartGame runs whatever pair it is given.
 */
#include "translations/GameProgram.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include "translations/ToolLanguage.h"

namespace tessaril::tools {

GameStart GameToStart(const QString& programFolder) {
  // The game's file name as the build names it: tessaril, tessaril.exe on Windows.
  const QString name = QStringLiteral(TESSARIL_GAME_FILE);
  const QString beside = QDir(programFolder).filePath(name);
  const QFileInfo game(beside);
  if (game.isFile() && game.isExecutable()) return {beside, QDir::currentPath()};
  // With no folder in the name, QProcess searches the PATH for it.
  return {name, QDir::currentPath()};
}

bool StartGame(const QString& program, const QStringList& arguments, const QString& folder) {
  QProcess process;
  process.setProgram(program);
  process.setArguments(arguments);
  process.setWorkingDirectory(folder);
  process.setProcessEnvironment(PlayersEnvironment());
  // Detached, the game outlives this local QProcess.
  return process.startDetached();
}

}  // namespace tessaril::tools
