#pragma once
// What the QtTest fixtures of the level editor and the records reset tool share: message boxes
// recorded instead of shown, whole-file reads and writes, and a working folder of the test's own.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtTest>

#include "tests/support/TempFolder.h"
#include "translations/SaveQuestion.h"

class QWidget;

namespace tessaril::testing {

// A tool's message boxes, recorded so that a test never waits on a modal box. Messages is the
// tool's interface (editor::Messages, settings::Messages).
template <class Messages>
class RecordingMessages : public Messages {
 public:
  void Info(QWidget*, const QString& text) override { Infos << text; }
  void Error(QWidget*, const QString& text) override { Errors << text; }
  // Answers from the queue; a question nobody scripted is answered "Не сохранять".
  tools::SaveChoice AskToSave(QWidget*, const QString& text) override {
    Questions << text;
    return Answers.isEmpty() ? tools::SaveChoice::Discard : Answers.takeFirst();
  }
  QStringList Infos;
  QStringList Errors;
  QStringList Questions;
  QList<tools::SaveChoice> Answers;
};

// The whole file; empty when it cannot be read.
inline QByteArray ReadAll(const QString& name) {
  QFile file(name);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

inline void WriteAll(const QString& name, const QByteArray& bytes) {
  QFile file(name);
  QVERIFY(file.open(QIODevice::WriteOnly));
  QCOMPARE(file.write(bytes), bytes.size());
}

// A fresh temporary folder is the current folder for as long as this lives, as the tools work in
// the folder they are started from; then the previous one is again, and the folder is removed.
class WorkingFolder {
 public:
  WorkingFolder() : entered_(QDir::setCurrent(QString::fromStdString(folder_.Path().string()))) {}
  ~WorkingFolder() { QDir::setCurrent(previous_); }
  WorkingFolder(const WorkingFolder&) = delete;
  WorkingFolder& operator=(const WorkingFolder&) = delete;

  bool Entered() const { return entered_; }
  QString Path() const { return QString::fromStdString(folder_.Path().string()); }

 private:
  QString previous_ = QDir::currentPath();
  TempFolder folder_{"tessaril-qt"};
  bool entered_;
};

}  // namespace tessaril::testing
