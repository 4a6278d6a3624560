#include "toolkit/GameProgram.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryFile>
#include <memory>

#include "toolkit/ToolLanguage.h"

namespace tessaril::tools {

GameStart GameToStart(const QString& programFolder) {
  // The game's file name as the build names it: tessaril, tessaril.exe on Windows.
  const QString name = QStringLiteral(TESSARIL_GAME_FILE);
  const QString beside = QDir(programFolder).filePath(name);
  const QFileInfo game(beside);
  if (game.isFile() && game.isExecutable()) return {beside, QDir::currentPath()};
  return {name, QDir::currentPath()};
}

bool WatchGame(const QString& program, const QStringList& arguments, const QString& folder,
               GameEnded ended) {
  // Its stderr goes to a file rather than a pipe: a game that outlives the tool writes on.
  auto errors = std::make_shared<QTemporaryFile>();
  if (!errors->open()) return false;
  // Not a child of any object: destroyed with the tool, it would kill the game.
  auto* process = new QProcess;
  process->setProgram(program);
  process->setArguments(arguments);
  process->setWorkingDirectory(folder);
  process->setProcessEnvironment(PlayersEnvironment());
  process->setStandardOutputFile(QProcess::nullDevice());
  process->setStandardErrorFile(errors->fileName());
  QObject::connect(process, &QProcess::finished, process,
                   [process, errors, ended](int code, QProcess::ExitStatus status) {
                     errors->seek(0);
                     const QString text = QString::fromUtf8(errors->readAll());
                     process->deleteLater();
                     ended(status == QProcess::NormalExit ? code : -1, text);
                   });
  process->start();
  if (!process->waitForStarted()) {
    delete process;
    return false;
  }
  // The game has the file open: its name can go now, so that nothing is left if the tool ends
  // first.
  QFile::remove(errors->fileName());
  return true;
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
