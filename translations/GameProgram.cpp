#include "translations/GameProgram.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include "translations/ToolLanguage.h"

namespace tessaril::tools {

GameStart GameToStart(const QString& programFolder) {
  const QString beside = QDir(programFolder).filePath(QStringLiteral("tessaril"));
  const QFileInfo game(beside);
  if (game.isFile() && game.isExecutable()) return {beside, QDir::currentPath()};
  return {QStringLiteral("tessaril"), QDir::currentPath()};
}

bool StartGame(const QString& program, const QStringList& arguments, const QString& folder) {
  QProcess process;
  process.setProgram(program);
  process.setArguments(arguments);
  process.setWorkingDirectory(folder);
  process.setProcessEnvironment(PlayersEnvironment());
  return process.startDetached();
}

}  // namespace tessaril::tools
