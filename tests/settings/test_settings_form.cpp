// The records reset tool driven as a person drives it: its two buttons, by mouse and keyboard.

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "settings/Messages.h"
#include "settings/SettingsForm.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/PermissionsBind.h"
#include "tests/support/QtToolTest.h"

using tessaril::settings::TForm1;
using tessaril::testing::FileSizeLimit;
using tessaril::testing::PermissionsBind;
using tessaril::testing::ReadAll;
using tessaril::testing::WorkingFolder;
using tessaril::testing::WriteAll;

namespace {

using RecordingMessages = tessaril::testing::RecordingMessages<tessaril::settings::Messages>;

const QByteArray kEmptyTable =
    "Empty\r\n0\r\nEmpty\r\n0\r\nEmpty\r\n0\r\nEmpty\r\n0\r\nEmpty\r\n0\r\n";
const QByteArray kSomeRecords = "Ann\r\n900\r\nBob\r\n500\r\n\r\n0\r\n\r\n0\r\n\r\n0\r\n";

struct Tool {
  RecordingMessages Messages;
  TForm1 Form{Messages};

  QPushButton* Button(const char* name) {
    return Form.findChild<QPushButton*>(QLatin1String(name));
  }
  void Press(const char* name) { QTest::mouseClick(Button(name), Qt::LeftButton); }
};

}  // namespace

class SettingsFormTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<WorkingFolder> folder_;
  std::unique_ptr<Tool> tool_;

  Tool& Open() {
    tool_ = std::make_unique<Tool>();
    tool_->Form.show();
    if (!QTest::qWaitForWindowActive(&tool_->Form)) qWarning("the window did not become active");
    return *tool_;
  }

 private slots:
  void init() {
    folder_ = std::make_unique<WorkingFolder>();
    QVERIFY(folder_->Entered());
  }
  void cleanup() {
    tool_.reset();
    folder_.reset();
  }

  void windowHasTheLayoutOfTheForm() {
    Tool& t = Open();
    QCOMPARE(t.Form.windowTitle(), QString("Zelvorin2: Tessaril Settings"));
    QCOMPARE(t.Form.pos(), QPoint(192, 107));
    QCOMPARE(t.Form.size(), QSize(167, 67));
    QVERIFY(t.Form.minimumSize() != t.Form.maximumSize());  // resizable
    QCOMPARE(t.Button("Button1")->geometry(), QRect(24, 8, 121, 25));
    QCOMPARE(t.Button("Button1")->text(), QString("Отчистка рекордов"));
    QCOMPARE(t.Button("Button2")->geometry(), QRect(24, 40, 121, 25));
    QCOMPARE(t.Button("Button2")->text(), QString("Выход"));
    QCOMPARE(t.Form.focusWidget(), t.Button("Button1"));
    QCOMPARE(QString::fromLatin1(tessaril::settings::kApplicationTitle),
             QString("Tessaril Settings"));
  }

  void clearWritesTheEmptyTableAndCloses_data() {
    QTest::addColumn<bool>("fileExists");
    QTest::newRow("no records file yet") << false;
    QTest::newRow("a records file with results") << true;
  }
  void clearWritesTheEmptyTableAndCloses() {
    QFETCH(bool, fileExists);
    if (fileExists) WriteAll("rec.zlv", kSomeRecords);
    Tool& t = Open();
    t.Press("Button1");
    QCOMPARE(ReadAll("rec.zlv"), kEmptyTable);
    QCOMPARE(kEmptyTable.size(), 50);
    QCOMPARE(t.Messages.Infos, QStringList({"Отчищено"}));
    QCOMPARE(t.Messages.Errors, QStringList());
    QVERIFY(!t.Form.isVisible());
    QCOMPARE(QDir().entryList(QDir::Files), QStringList({"rec.zlv"}));
  }

  void clearingTwiceGivesTheSameFile() {
    Open();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);  // the focused clear button
    const QByteArray first = ReadAll("rec.zlv");
    QCOMPARE(first, kEmptyTable);
    Tool& again = Open();
    again.Press("Button1");
    QCOMPARE(ReadAll("rec.zlv"), first);
  }

  void exitTouchesNothing_data() {
    QTest::addColumn<bool>("fileExists");
    QTest::newRow("no records file") << false;
    QTest::newRow("a records file with results") << true;
  }
  void exitTouchesNothing() {
    QFETCH(bool, fileExists);
    if (fileExists) WriteAll("rec.zlv", kSomeRecords);
    Tool& t = Open();
    t.Press("Button2");
    QVERIFY(!t.Form.isVisible());
    QCOMPARE(QFile::exists("rec.zlv"), fileExists);
    if (fileExists) QCOMPARE(ReadAll("rec.zlv"), kSomeRecords);
    QCOMPARE(t.Messages.Infos, QStringList());
    QCOMPARE(t.Messages.Errors, QStringList());
  }

  void failedWriteReportsKeepsTheOldFileAndStaysOpen_data() {
    QTest::addColumn<QString>("failure");
    QTest::newRow("writing fails part way") << "disk full";
    QTest::newRow("folder without write permission") << "read-only folder";
  }
  void failedWriteReportsKeepsTheOldFileAndStaysOpen() {
    QFETCH(QString, failure);
    WriteAll("rec.zlv", kSomeRecords);
    Tool& t = Open();
    std::unique_ptr<FileSizeLimit> limit;
    std::unique_ptr<PermissionsBind> bind;
    const QString folder = QDir::currentPath();
    if (failure == "disk full") {
      limit = std::make_unique<FileSizeLimit>(0);
    } else {
      QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
      bind = std::make_unique<PermissionsBind>();
    }
    t.Press("Button1");
    limit.reset();
    bind.reset();
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QCOMPARE(t.Messages.Infos, QStringList());
    QCOMPARE(t.Messages.Errors.size(), 1);
    QVERIFY2(t.Messages.Errors[0].startsWith("Cannot write 'rec.zlv': "),
             qPrintable(t.Messages.Errors[0]));
    QVERIFY(t.Messages.Errors[0].size() > QString("Cannot write 'rec.zlv': ").size());
    QVERIFY(t.Form.isVisible());
    QCOMPARE(ReadAll("rec.zlv"), kSomeRecords);
    QCOMPARE(QDir().entryList(QDir::Files), QStringList({"rec.zlv"}));  // no temporary left

    t.Press("Button1");  // tried again once the disk has room
    QCOMPARE(ReadAll("rec.zlv"), kEmptyTable);
    QCOMPARE(t.Messages.Infos, QStringList({"Отчищено"}));
    QVERIFY(!t.Form.isVisible());
  }
};

QTEST_MAIN(SettingsFormTest)
#include "test_settings_form.moc"
