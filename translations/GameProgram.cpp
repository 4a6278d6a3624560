/*
 * Picks the program and working folder for starting the game, then launches it as a detached
 * process. GameToStart tries the named program, then the one beside the tool, then a bare name;
 * its result supplies the program and folder for StartGame.
 */
#include "translations/GameProgram.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <algorithm>
#include <vector>

#include "formats/Catalogue.h"
#include "translations/ToolLanguage.h"

namespace tessaril::tools {
namespace {

// True when every picture file the game's loading step reads is in `folder`.
bool HoldsAssetPack(const QString& folder) {
  const QDir dir(folder);
  const std::vector<catalogue::PackPicture> pictures = catalogue::PackPictures();
  return std::all_of(pictures.begin(), pictures.end(), [&](const catalogue::PackPicture& picture) {
    return QFileInfo(dir.filePath(QString::fromStdString(picture.File))).isFile();
  });
}

}  // namespace

GameStart GameToStart(const QString& gameProgram, const QString& programFolder) {
  // A named program that is not executable is passed over silently, and the search goes on.
  if (!gameProgram.isEmpty() && QFileInfo(gameProgram).isExecutable()) {
    return {gameProgram, QDir::currentPath()};
  }
  const QString beside = QDir(programFolder).filePath(QStringLiteral("tessaril"));
  if (QFileInfo(beside).isFile() && HoldsAssetPack(programFolder)) return {beside, programFolder};
  return {QStringLiteral("tessaril"), QDir::currentPath()};
}

bool StartGame(const QString& program, const QStringList& arguments, const QString& folder) {
  QProcess process;
  process.setProgram(program);
  process.setArguments(arguments);
  process.setWorkingDirectory(folder);
  process.setProcessEnvironment(PlayersEnvironment());
  // Detached, the game outlives the local QProcess; true means only that it started.
  return process.startDetached();
}

}  // namespace tessaril::tools
