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
#include <clocale>
#include <string>

#include "formats/Gettext.h"
#include "tests/support/TempFolder.h"
#include "toolkit/Messages.h"
#include "toolkit/SaveQuestion.h"
#include "toolkit/ToolLanguage.h"

class QWidget;

namespace tessaril::testing {

// A tool's message boxes, recorded so that a test never waits on a modal box.
class RecordingMessages : public tools::Messages {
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

// The tool's messages in `language`, with the game's catalogues in localeFolder, for as long as
// this lives, and the character set of LC_CTYPE plain ASCII, as for a tool started under LANG=C
// or a locale that is not installed. Then gettext's binding, LANGUAGE and the locale are as they
// were, and gettext forgets the translations it looked up.
class ToolMessagesForTest {
 public:
  ToolMessagesForTest(const QString& language, const QString& localeFolder)
      : binding_(bindtextdomain(kMessagesDomain, nullptr)),
        language_(qgetenv("LANGUAGE")),
        messagesLocale_(std::setlocale(LC_MESSAGES, nullptr)),
        typeLocale_(std::setlocale(LC_CTYPE, nullptr)) {
    std::setlocale(LC_CTYPE, "C");
    tools::UseToolMessages(language, localeFolder);
  }
  ~ToolMessagesForTest() {
    bindtextdomain(kMessagesDomain, binding_.c_str());
    if (language_.isNull()) {
      qunsetenv("LANGUAGE");
    } else {
      qputenv("LANGUAGE", language_);
    }
    std::setlocale(LC_MESSAGES, messagesLocale_.c_str());
    std::setlocale(LC_CTYPE, typeLocale_.c_str());
    textdomain(textdomain(nullptr));  // gettext's one signal to drop what it remembers
  }
  ToolMessagesForTest(const ToolMessagesForTest&) = delete;
  ToolMessagesForTest& operator=(const ToolMessagesForTest&) = delete;

  // LANGUAGE before; null when it was not set.
  const QByteArray& OldLanguage() const { return language_; }

 private:
  static constexpr const char* kMessagesDomain = "tessaril-messages";
  std::string binding_;
  QByteArray language_;
  std::string messagesLocale_;
  std::string typeLocale_;
};

}  // namespace tessaril::testing
