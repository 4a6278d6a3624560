// The settings tool driven as a person drives it: the records page's two buttons, by mouse and
// keyboard, and the options page.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>
#include <algorithm>
#include <clocale>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "formats/Catalogue.h"
#include "formats/Gettext.h"
#include "formats/PlayerSettings.h"
#include "formats/RecordReplays.h"
#include "formats/RecordsFile.h"
#include "formats/RecordsLock.h"
#include "formats/ReplayFile.h"
#include "toolkit/Messages.h"
#include "settings/OptionsPage.h"
#include "settings/ReplaysPage.h"
#include "settings/SettingsForm.h"
#include "tests/editor/ShownTexts.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/NamedPipe.h"
#include "tests/support/PermissionsBind.h"
#include "tests/support/QtToolTest.h"
#include "toolkit/ToolLanguage.h"

using tessaril::settings::TForm1;
using tessaril::testing::ClippedButtons;
using tessaril::testing::FileSizeLimit;
using tessaril::testing::PermissionsBind;
using tessaril::testing::ReadAll;
using tessaril::testing::RussianTexts;
using tessaril::testing::ShownTexts;
using tessaril::testing::ToolMessagesForTest;
using tessaril::testing::WorkingFolder;
using tessaril::testing::WriteAll;

namespace {

using tessaril::tools::SaveChoice;

using tessaril::testing::RecordingMessages;

// Five places, each a name line and a score line ended by CR LF. "Empty" with its line end is 7
// bytes and "0" with its own is 3, so the table is 5 times 10, or 50 bytes.
const QByteArray kEmptyTable =
    "Empty\r\n0\r\nEmpty\r\n0\r\nEmpty\r\n0\r\nEmpty\r\n0\r\nEmpty\r\n0\r\n";
// Two results and three places with an empty name and 0, so a test can tell a kept table from a
// cleared one and see how a nameless place is shown.
const QByteArray kSomeRecords = "Ann\r\n900\r\nBob\r\n500\r\n\r\n0\r\n\r\n0\r\n\r\n0\r\n";

// The files of the current folder but the records' lock file, which stays once made.
QStringList FilesHere() {
  QStringList files = QDir().entryList(QDir::Files);
  files.removeAll(QString::fromLatin1(tessaril::formats::kRecordsLockName));
  return files;
}

// A replay of a game that entered this record, as the game writes it.
QByteArray ReplayOf(const std::string& name, int score) {
  tessaril::formats::Replay replay;
  tessaril::formats::ReplayItem dialog;
  dialog.Kind = tessaril::formats::ReplayItemKind::Dialog;
  dialog.Flag = true;
  dialog.Text = name;
  dialog.Value = score;
  replay.Items.push_back(dialog);
  replay.FinalScore = score;
  const std::string bytes = tessaril::formats::WriteReplay(replay);
  return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

struct Launch {
  QString Program;
  QStringList Arguments;
  QString Folder;
  tessaril::tools::GameEnded Ended;  // the game's end, as the test plays it
};

struct Tool {
  Tool(const std::filesystem::path& settingsFile, const tessaril::formats::Folders& folders)
      : Form{Messages, settingsFile, folders} {
    Form.Replays().SetLauncher([this](const QString& program, const QStringList& arguments,
                                      const QString& folder, tessaril::tools::GameEnded ended) {
      Launches.append({program, arguments, folder, std::move(ended)});
      return LaunchStarts;
    });
  }

  // Declared before the form, which is given it on construction and may use it until destroyed. It
  // notes the texts and answers at once, so that no message box waits for a person.
  RecordingMessages Messages;
  TForm1 Form;
  QList<Launch> Launches;  // what the watch buttons started, instead of starting it
  bool LaunchStarts = true;

  // Finds a child by its object name and type, and gives nullptr when there is none. The tests of
  // the replays page rely on that nullptr to see that a label has gone.
  template <class Widget = QPushButton>
  Widget* Find(const char* name) {
    return Form.findChild<Widget*>(QLatin1String(name));
  }
  QPushButton* Button(const char* name) { return Find<QPushButton>(name); }
  void Press(const char* name) { QTest::mouseClick(Button(name), Qt::LeftButton); }
  // A click on a check box's or radio button's mark; a box may be wider than its text, and a
  // click past the text does nothing.
  void Tick(const char* name) {
    QAbstractButton* box = Find<QAbstractButton>(name);
    // Six pixels from the left edge and half way down, which lies on the mark however wide the
    // layout has stretched the box.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
  }
  QTabWidget* Pages() { return Find<QTabWidget>("Pages"); }
  // A click on the page's tab, as a person turns to it.
  void Turn(int page) {
    QTabBar* bar = Pages()->tabBar();
    // The rectangle of a tab is in the tab bar's own coordinates, so the click goes to the bar and
    // not to the tab widget around it.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
  }
};

}  // namespace

class SettingsFormTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<WorkingFolder> folder_;
  std::unique_ptr<Tool> tool_;

  // In the test's own folder, not yet there: saving makes its folders.
  std::filesystem::path SettingsFile() const {
    return std::filesystem::path(folder_->Path().toStdString()) / "config/tessaril/tessaril.conf";
  }

  // The tool's player's folder and data folder are the test's working folder unless a test
  // gives it others.
  Tool& Open(const tessaril::formats::Folders& folders =
                 tessaril::formats::OneFolder(std::filesystem::current_path())) {
    tool_ = std::make_unique<Tool>(SettingsFile(), folders);
    // The catalogues the build compiled, as beside the installed program.
    tool_->Form.OptionsTab().ListLanguages(tessaril::tools::ToolLanguages(
        QStringLiteral("tessaril-settings"), TESSARIL_TRANSLATIONS_DIR));
    tool_->Form.show();
    if (!QTest::qWaitForWindowActive(&tool_->Form)) qWarning("the window did not become active");
    return *tool_;
  }

 private slots:
  void init() {
    // The tests name their files relative to this folder, "rec.zlv" for one. If it could not be
    // entered, the failed check keeps the test itself from running, so no records elsewhere are
    // touched.
    folder_ = std::make_unique<WorkingFolder>();
    QVERIFY(folder_->Entered());
  }
  void cleanup() {
    // The tool goes before the folder it works in, the reverse of the order they were made in.
    tool_.reset();
    folder_.reset();
  }

  void windowHasTheLayoutOfTheForm() {
    Tool& t = Open();
    QCOMPARE(t.Form.windowTitle(), QString("Zelvorin2: Tessaril Settings"));
    QCOMPARE(t.Form.pos(), QPoint(192, 107));
    // The records page is the first and opens first; the buttons keep their places on its panel.
    QCOMPARE(t.Pages()->count(), 3);
    QCOMPARE(t.Pages()->tabText(0), QString("Рекорды"));
    QCOMPARE(t.Pages()->tabText(1), QString("Параметры"));
    QCOMPARE(t.Pages()->tabText(2), QString("Записи"));
    QCOMPARE(t.Pages()->currentWidget(), t.Find<QWidget>("RecordsPage"));
    // Both buttons fit this panel of 167 by 67: they end at x 145, the first at y 33 and the
    // second at y 65. Their positions below are relative to the panel, not to the window.
    QCOMPARE(t.Find<QWidget>("RecordsPanel")->size(), QSize(167, 67));
    QVERIFY(t.Find<QWidget>("RecordsPanel")->isVisible());
    QVERIFY(t.Form.minimumSize() != t.Form.maximumSize());  // resizable
    QCOMPARE(t.Button("Button1")->geometry(), QRect(24, 8, 121, 25));
    QCOMPARE(t.Button("Button1")->text(), QString("Отчистка рекордов"));
    QCOMPARE(t.Button("Button2")->geometry(), QRect(24, 40, 121, 25));
    QCOMPARE(t.Button("Button2")->text(), QString("Выход"));
    // The clear button has the focus from the start, so the space bar alone presses it, as
    // clearingTwiceGivesTheSameFile does.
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
    QCOMPARE(FilesHere(), QStringList({"rec.zlv"}));
  }

  void clearingTwiceGivesTheSameFile() {
    Open();
    // The key goes to whatever widget has the focus, not to a button looked up by name, so this
    // also tests where the focus starts.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);  // the focused clear button
    const QByteArray first = ReadAll("rec.zlv");
    QCOMPARE(first, kEmptyTable);
    // A new tool, since the first one closed its window when it had cleared the table.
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
    // Leaving must not create a records file where there was none, nor remove one that was there.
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
    const QString written = "Cannot write '" + QDir(folder).absoluteFilePath("rec.zlv") + "': ";
    QVERIFY2(t.Messages.Errors[0].startsWith(written), qPrintable(t.Messages.Errors[0]));
    QVERIFY(t.Messages.Errors[0].size() > written.size());
    QVERIFY(t.Form.isVisible());
    QCOMPARE(ReadAll("rec.zlv"), kSomeRecords);
    QCOMPARE(FilesHere(), QStringList({"rec.zlv"}));  // no temporary left

    t.Press("Button1");  // tried again once the disk has room
    QCOMPARE(ReadAll("rec.zlv"), kEmptyTable);
    QCOMPARE(t.Messages.Infos, QStringList({"Отчищено"}));
    QVERIFY(!t.Form.isVisible());
  }

  void optionsAreSavedForTheGameToRead_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::newRow("no settings file yet")
        << QByteArray()
        << QByteArray(
               "# Tessaril: the player's settings. The game and tessaril-settings "
               "write\n"
               "# the values of the keys they change and keep every other line as "
               "it is.\n"
               "music = off\n"
               "music_volume = 35\n"
               "effects_volume = 0\n"
               "rumble = off\n"
               "fullscreen = off\n"
               "scaling = whole\n"
               "pause_on_focus_loss = on\n"
               "language = en\n");
    // The window's place is not on the page, and stays as the file has it; so do comments,
    // keys of a newer version and lines the player spaced their own way.
    QTest::newRow("a file written by hand") << QByteArray(
                                                   "# mine\n"
                                                   "effects_volume = 60\n"
                                                   "window = 40,30,1024,768\n"
                                                   "laser_colour = red\n"
                                                   "scaling=sharp\n"
                                                   "language=ru\n")
                                            << QByteArray(
                                                   "# mine\n"
                                                   "effects_volume = 0\n"
                                                   "window = 40,30,1024,768\n"
                                                   "laser_colour = red\n"
                                                   "scaling = whole\n"
                                                   "language = en\n"
                                                   "music = off\n"
                                                   "music_volume = 35\n"
                                                   "rumble = off\n"
                                                   "fullscreen = off\n"
                                                   "pause_on_focus_loss = on\n");
  }
  void optionsAreSavedForTheGameToRead() {
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    const QString file = QString::fromStdString(SettingsFile().string());
    if (!before.isEmpty()) {
      QVERIFY(QDir().mkpath(QFileInfo(file).path()));
      WriteAll(file, before);
    }
    Tool& t = Open();
    t.Turn(1);
    QCOMPARE(t.Pages()->currentWidget(), t.Find<QWidget>("OptionsPage"));
    QCOMPARE(t.Find<QLabel>("Note")->text(),
             QString("Запущенная игра применит изменения при следующем запуске."));
    // What the file says, or the defaults.
    QVERIFY(t.Find<QCheckBox>("Music")->isChecked());
    QCOMPARE(t.Find<QSlider>("EffectsVolume")->value(), before.isEmpty() ? 100 : 60);
    QCOMPARE(t.Find<QLabel>("EffectsVolumeValue")->text(),
             QString(before.isEmpty() ? "100" : "60"));
    QVERIFY(t.Find<QRadioButton>(before.isEmpty() ? "ScalingSmooth" : "ScalingSharp")->isChecked());
    QCOMPARE(t.Find<QComboBox>("Language")->currentData().toString(),
             QString(before.isEmpty() ? "auto" : "ru"));

    t.Tick("Music");
    QVERIFY(!t.Find<QSlider>("MusicVolume")->isEnabled());  // no music, no volume to set
    t.Find<QSlider>("MusicVolume")->setValue(35);
    QCOMPARE(t.Find<QLabel>("MusicVolumeValue")->text(), QString("35"));
    t.Find<QSlider>("EffectsVolume")->setFocus();
    QTest::keyClick(t.Find<QSlider>("EffectsVolume"), Qt::Key_Home);
    QCOMPARE(t.Find<QLabel>("EffectsVolumeValue")->text(), QString("0"));
    t.Tick("Rumble");
    t.Tick("Fullscreen");
    t.Tick("PauseOnFocusLoss");
    t.Tick("ScalingWhole");
    t.Find<QComboBox>("Language")->setFocus();
    QTest::keyClick(t.Find<QComboBox>("Language"), Qt::Key_End);  // the last one, English
    t.Press("Save");

    QCOMPARE(t.Messages.Errors, QStringList());
    QCOMPARE(t.Messages.Infos, QStringList({"Сохранено"}));
    QVERIFY(t.Form.isVisible());
    QCOMPARE(ReadAll(file), after);
    // Read back as the game reads it.
    const tessaril::formats::LoadedSettings read =
        tessaril::formats::ReadPlayerSettingsFile(SettingsFile());
    QVERIFY2(read.Warnings.empty(), read.Warnings.empty() ? "" : read.Warnings[0].c_str());
    tessaril::formats::PlayerSettings expected;
    expected.Music = false;
    expected.MusicVolume = 35;
    expected.EffectsVolume = 0;
    expected.Rumble = false;
    expected.Fullscreen = false;
    expected.Scale = tessaril::formats::Scaling::Whole;
    expected.PauseOnFocusLoss = true;
    expected.Language = "en";
    if (!before.isEmpty()) expected.Window = tessaril::formats::WindowPlacement{40, 30, 1024, 768};
    QVERIFY(read.Settings == expected);
    QVERIFY(!QFile::exists("rec.zlv"));  // the records are not touched

    // Opened again, the page shows what was saved.
    Tool& again = Open();
    QVERIFY(!again.Find<QCheckBox>("Music")->isChecked());
    QCOMPARE(again.Find<QSlider>("MusicVolume")->value(), 35);
    QVERIFY(again.Find<QRadioButton>("ScalingWhole")->isChecked());
    QCOMPARE(again.Find<QComboBox>("Language")->currentText(), QString("English"));
    QCOMPARE(again.Pages()->currentIndex(), 0);
  }

  void savingKeepsWhatTheGameWroteMeanwhile() {
    const QString file = QString::fromStdString(SettingsFile().string());
    Tool& t = Open();
    t.Turn(1);
    // The game, running alongside, keeps its window's new place after the page was opened.
    QVERIFY(QDir().mkpath(QFileInfo(file).path()));
    // The page was filled when there was no file, so it cannot know this line. Saving has to read
    // the file again and change its own keys in it; writing out what was read at opening would
    // lose the window's place.
    WriteAll(file, "window = 1,2,640,480\n");
    t.Tick("Effects");
    t.Press("Save");
    QCOMPARE(t.Messages.Errors, QStringList());
    const tessaril::formats::PlayerSettings read =
        tessaril::formats::ReadPlayerSettingsFile(SettingsFile()).Settings;
    QVERIFY(!read.Effects);
    QVERIFY(read.Window == tessaril::formats::WindowPlacement({1, 2, 640, 480}));
  }

  // The settings tool and a game running alongside, a process of its own that keeps the
  // player's settings as the game does: what one of them or the player changed survives the
  // other's save. The game holds its settings from its start; the tool saves "Чёткое" and the
  // player edits the file by hand; then the game saves M: the file keeps all of it. And the
  // other way round: the game saves a change while the page is open; the page's Save keeps it,
  // and the page then shows it.
  void gameAndToolKeepEachOthersChanges() {
    const QString file = QString::fromStdString(SettingsFile().string());
    QVERIFY(QDir().mkpath(QFileInfo(file).path()));
    WriteAll(file, "# mine\nmusic_volume = 80\npause_on_focus_loss = off\n");
    int go[2], done[2];
    QVERIFY(::pipe(go) == 0 && ::pipe(done) == 0);
    const pid_t game = ::fork();
    QVERIFY(game >= 0);
    if (game == 0) {
      // The game: started now, its settings read, then M, then S a while later.
      namespace formats = tessaril::formats;
      formats::PlayerSettingsFile store(SettingsFile(),
                                        formats::ReadPlayerSettingsFile(SettingsFile()));
      formats::PlayerSettings settings = formats::ReadPlayerSettingsFile(SettingsFile()).Settings;
      char step = 0;
      for (const char key : {'m', 's'}) {
        if (::write(done[1], "r", 1) != 1 || ::read(go[0], &step, 1) != 1) ::_exit(2);
        (key == 'm' ? settings.Music : settings.Effects) = false;
        if (!store.Save(settings).empty()) ::_exit(3);
      }
      ::_exit(::write(done[1], "e", 1) == 1 ? 0 : 4);
    }
    // A failed check leaves the test function early: the game goes then too.
    struct Reaper {
      pid_t child;
      int pipes[4];
      ~Reaper() {
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        for (const int fd : pipes) ::close(fd);
      }
    } reaper{game, {go[0], go[1], done[0], done[1]}};
    char step = 0;
    const auto gameStep = [&] {
      QVERIFY(::write(go[1], "g", 1) == 1);
      QVERIFY(::read(done[0], &step, 1) == 1);
    };
    QVERIFY(::read(done[0], &step, 1) == 1);  // the game has read its settings
    Tool& t = Open();
    t.Turn(1);
    t.Tick("ScalingSharp");
    t.Press("Save");
    QCOMPARE(t.Messages.Infos, QStringList({"Сохранено"}));
    QByteArray byHand = ReadAll(file);
    byHand.replace("music_volume = 80", "music_volume = 40");
    byHand.replace("pause_on_focus_loss = off", "pause_on_focus_loss = on");
    WriteAll(file, byHand + "# added while the game ran\n");
    gameStep();  // M in the game
    QCOMPARE(ReadAll(file), QByteArray("# mine\nmusic_volume = 40\npause_on_focus_loss = on\n"
                                       "scaling = sharp\n# added while the game ran\n"
                                       "music = off\n"));

    gameStep();  // S in the game, while the page is open
    t.Tick("Rumble");
    t.Press("Save");
    QCOMPARE(t.Messages.Errors, QStringList());
    const tessaril::formats::PlayerSettings read =
        tessaril::formats::ReadPlayerSettingsFile(SettingsFile()).Settings;
    QVERIFY(!read.Effects);
    QVERIFY(!read.Rumble);
    QVERIFY(!read.Music);
    QVERIFY(read.Scale == tessaril::formats::Scaling::Sharp);
    QCOMPARE(read.MusicVolume, 40);
    QVERIFY(!t.Find<QCheckBox>("Effects")->isChecked());  // the page shows the file
    QVERIFY(!t.Form.OptionsTab().Changed());
    QCOMPARE(step, 'e');  // the game saved both
  }

  // A settings file the tool cannot read is said once, in a box; the page shows the defaults,
  // and Save neither writes it nor says it saved.
  void aFileThatCannotBeReadIsNeverWritten_data() {
    QTest::addColumn<QByteArray>("bytes");  // a named pipe when empty
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("reason");
    static const char kUtf16[] = "\xFF\xFEm\0u\0s\0i\0c\0 \0=\0 \0o\0f\0f\0\n\0";
    QTest::newRow("UTF-16") << QByteArray(kUtf16, sizeof kUtf16 - 1) << 0644 << "not UTF-8 text";
    QTest::newRow("mode 000") << QByteArray("music = off\n") << 0 << "Permission denied";
    QTest::newRow("a named pipe") << QByteArray() << 0600 << "not a regular file";
  }
  void aFileThatCannotBeReadIsNeverWritten() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, mode);
    QFETCH(QString, reason);
    const std::filesystem::path path = SettingsFile();
    const QString file = QString::fromStdString(path.string());
    QVERIFY(QDir().mkpath(QFileInfo(file).path()));
    if (bytes.isEmpty()) {
      QVERIFY(tessaril::testing::MakeNamedPipe(path));
    } else {
      WriteAll(file, bytes);
    }
    std::filesystem::permissions(path, std::filesystem::perms(mode));
    tessaril::testing::PipeWatchdog watchdog(path);
    {
      PermissionsBind bind;
      Tool& t = Open();
      QCOMPARE(t.Messages.Errors.size(), 1);
      QVERIFY2(t.Messages.Errors[0].startsWith(file + ": "), qPrintable(t.Messages.Errors[0]));
      QVERIFY2(t.Messages.Errors[0].contains("Файл оставлен как есть"),
               qPrintable(t.Messages.Errors[0]));
      t.Turn(1);
      QVERIFY(t.Find<QCheckBox>("Music")->isChecked());  // the defaults
      t.Tick("Effects");
      t.Press("Save");
      QCOMPARE(t.Messages.Infos, QStringList());
      QCOMPARE(t.Messages.Errors.size(), 2);
      QCOMPARE(t.Messages.Errors[1], "Cannot write '" + file + "': it cannot be read (" + reason +
                                         "), and is left as it is");
    }
    QVERIFY(!watchdog.Stop());
    const auto status = std::filesystem::symlink_status(path);
    QCOMPARE(status.type(), bytes.isEmpty() ? std::filesystem::file_type::fifo
                                            : std::filesystem::file_type::regular);
    QCOMPARE(status.permissions(), std::filesystem::perms(mode));
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    if (!bytes.isEmpty()) QCOMPARE(ReadAll(file), bytes);
  }

  // Clearing the records drops their replays with them; the last game's stays, as it is no
  // record's.
  void clearingDropsTheRecordsReplays() {
    WriteAll("rec.zlv", kSomeRecords);
    QVERIFY(QDir().mkdir("replays"));
    WriteAll("replays/rec1", ReplayOf("Ann", 900));
    WriteAll("replays/rec2", ReplayOf("Bob", 500));
    WriteAll("replays/rec5", "TSRPLAY");
    WriteAll("replays/last", ReplayOf("Cid", 10));
    Tool& t = Open();
    t.Press("Button1");
    QCOMPARE(t.Messages.Infos, QStringList({"Отчищено"}));
    QCOMPARE(ReadAll("rec.zlv"), kEmptyTable);
    QCOMPARE(QDir("replays").entryList(QDir::Files), QStringList({"last"}));
    Tool& again = Open();
    again.Turn(2);
    QVERIFY(again.Button("Watch_last") != nullptr);
    QVERIFY(again.Button("Watch_rec1") == nullptr);
  }

  void failedSaveNamesTheFileAndTheReason() {
    const QString file = QString::fromStdString(SettingsFile().string());
    const QString folder = QFileInfo(file).path();
    QVERIFY(QDir().mkpath(folder));
    WriteAll(file, "music = off\n");
    Tool& t = Open();
    t.Turn(1);
    t.Tick("Music");
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    {
      PermissionsBind bind;
      t.Press("Save");
    }
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(t.Messages.Infos, QStringList());
    QCOMPARE(t.Messages.Errors, QStringList({"Cannot write '" + file + "': Permission denied"}));
    QCOMPARE(ReadAll(file), QByteArray("music = off\n"));
    QVERIFY(t.Form.isVisible());
    QCOMPARE(t.Pages()->currentIndex(), 1);

    t.Press("Save");  // tried again once the folder can be written
    QCOMPARE(t.Messages.Infos, QStringList({"Сохранено"}));
    QVERIFY(tessaril::formats::ReadPlayerSettingsFile(SettingsFile()).Settings.Music);
  }
  // The replays page lists the last game and each record that has a replay, by its place, name
  // and score; a missing replay is left out, and with none the page says so.
  void replaysPageListsWhatIsThere_data() {
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("none") << QStringList{} << QStringList{};
    QTest::newRow("the last game only")
        << QStringList{"last"} << QStringList{"last: Последняя игра"};
    QTest::newRow("records with gaps, no last game")
        << QStringList{"rec2", "rec4"} << QStringList{"rec2: 2. Bob — 500", "rec4: 4.  — 0"};
    QTest::newRow("all") << QStringList{"rec1", "last", "rec5", "rec3", "rec2", "rec4"}
                         << QStringList{"last: Последняя игра", "rec1: 1. Ann — 900",
                                        "rec2: 2. Bob — 500",   "rec3: 3.  — 0",
                                        "rec4: 4.  — 0",        "rec5: 5.  — 0"};
    // Shown beside a record only when it holds that record: a broken file, another record's
    // replay and one of the same name with another score are left out.
    QTest::newRow("replays that hold other records")
        << QStringList{"rec1 of Ann 899", "rec2 broken", "rec3 of Bob", "rec4"}
        << QStringList{"rec4: 4.  — 0"};
  }
  void replaysPageListsWhatIsThere() {
    QFETCH(QStringList, files);
    QFETCH(QStringList, rows);
    WriteAll("rec.zlv", kSomeRecords);
    QVERIFY(QDir().mkdir("replays"));
    // A record's file that is not a replay's name, and a folder where a replay would be, are
    // not replays.
    WriteAll("replays/rec6", "x");
    if (std::none_of(files.begin(), files.end(),
                     [](const QString& file) { return file.startsWith("rec1"); }))
      QVERIFY(QDir().mkdir("replays/rec1"));
    const std::map<QString, QByteArray> replays = {
        {"last", ReplayOf("Cid", 10)},
        {"rec1", ReplayOf("Ann", 900)},
        {"rec2", ReplayOf("Bob", 500)},
        {"rec3", ReplayOf("", 0)},
        {"rec4", ReplayOf("", 0)},
        {"rec5", ReplayOf("", 0)},
        // Files that are no replay, or hold another record than their place's.
        {"rec2 broken", "TSRPLAY"},
        {"rec3 of Bob", ReplayOf("Bob", 500)},
        {"rec1 of Ann 899", ReplayOf("Ann", 899)}};
    for (const QString& file : files)
      WriteAll("replays/" + file.section(' ', 0, 0), replays.at(file));
    Tool& t = Open();
    t.Turn(2);
    QCOMPARE(t.Pages()->currentWidget(), t.Find<QWidget>("ReplaysPage"));
    QStringList shown;
    for (QLabel* label : t.Find<QWidget>("ReplaysPage")->findChildren<QLabel*>()) {
      if (!label->objectName().startsWith("ReplayLabel_")) continue;
      const QString key = label->objectName().mid(QString("ReplayLabel_").size());
      QVERIFY2(label->isVisible(), qPrintable(key));
      QCOMPARE(t.Button(qPrintable("Watch_" + key))->text(), QString("Смотреть"));
      QVERIFY(t.Button(qPrintable("Watch_" + key))->isVisible());
      shown << key + ": " + label->text();
    }
    // In the page's order, top to bottom.
    std::sort(shown.begin(), shown.end(), [&](const QString& a, const QString& b) {
      const auto y = [&](const QString& row) {
        return t.Find<QWidget>(qPrintable("Replay_" + row.section(':', 0, 0)))->y();
      };
      return y(a) < y(b);
    });
    QCOMPARE(shown, rows);
    QLabel* none = t.Find<QLabel>("NoReplays");
    QCOMPARE(none != nullptr && none->isVisible(), rows.isEmpty());
    if (none) QCOMPARE(none->text(), QString("Записей пока нет"));
  }

  // A replay the game writes while the window is open is there when the page is turned to.
  void replaysPageShowsANewReplayWhenTurnedTo() {
    Tool& t = Open();
    t.Turn(2);
    QVERIFY(t.Find<QLabel>("NoReplays")->isVisible());
    QVERIFY(QDir().mkdir("replays"));
    WriteAll("replays/last", "TSRPLAY");
    // Turning away and back is what makes the page look at the folder again; the file alone
    // changes nothing on a page already shown.
    t.Turn(0);
    t.Turn(2);
    // Tried again while events are handled, up to the macro's time limit, so the old label need
    // not be gone the moment the tab is clicked.
    QTRY_VERIFY(t.Find<QLabel>("NoReplays") == nullptr);
    QVERIFY(t.Button("Watch_last")->isVisible());
  }

  // "Смотреть" starts the game with the replay's absolute name, in the current folder: the game
  // beside the tool in its program folder (the build's run folder, the installed programs'
  // folder), else "tessaril" from the PATH.
  void watchStartsTheGameWithTheReplay_data() {
    QTest::addColumn<QString>("beside");  // the tool's program folder, relative to the test's
    QTest::addColumn<QString>("started");
    QTest::addColumn<QString>("replay");
    QTest::newRow("the game beside the tool") << "games"
                                              << "games/tessaril"
                                              << "rec3";
    QTest::newRow("a file of the game's name that is no program") << "lib"
                                                                  << "tessaril"
                                                                  << "last";
    QTest::newRow("no game beside the tool") << "nowhere"
                                             << "tessaril"
                                             << "rec1";
  }
  void watchStartsTheGameWithTheReplay() {
    QFETCH(QString, beside);
    QFETCH(QString, started);
    QFETCH(QString, replay);
    const QDir here = QDir::current();
    QVERIFY(here.mkpath("games") && here.mkpath("lib"));
    WriteAll("games/tessaril", "#!/bin/sh\n");
    QVERIFY(QFile::setPermissions("games/tessaril",
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    WriteAll("lib/tessaril", "not a program");
    WriteAll("rec.zlv", kSomeRecords);
    QVERIFY(here.mkdir("replays"));
    // A record's replay holds its record of kSomeRecords.
    const std::map<QString, QByteArray> replays = {
        {"last", ReplayOf("", 0)}, {"rec1", ReplayOf("Ann", 900)}, {"rec2", ReplayOf("Bob", 500)}};
    WriteAll("replays/" + replay, replays.count(replay) ? replays.at(replay) : ReplayOf("", 0));
    Tool& t = Open();
    t.Form.Replays().SetProgramFolder(here.absoluteFilePath(beside));
    t.Turn(2);
    t.Press(qPrintable("Watch_" + replay));
    QCOMPARE(t.Launches.size(), 1);
    QCOMPARE(t.Launches[0].Program,
             started == "tessaril" ? started : here.absoluteFilePath(started));
    QCOMPARE(t.Launches[0].Folder, here.absolutePath());
    QCOMPARE(t.Launches[0].Arguments,
             QStringList({"--replay", here.absoluteFilePath("replays/" + replay)}));
    QCOMPARE(t.Messages.Errors, QStringList());
  }

  // The records and the replays are the player's folder's, wherever the tool was started: the
  // replays page lists them from there (the records' names from the shipped table while the
  // player has none), "Смотреть" plays them from there, and clearing writes the player's table,
  // making the folder when it is not there yet. Nothing goes into the current folder.
  void recordsAndReplaysAreInThePlayersFolder() {
    const QDir here = QDir::current();
    QVERIFY(here.mkpath("data") && here.mkpath("player/replays") && here.mkpath("work"));
    WriteAll("data/rec.zlv", kSomeRecords);
    WriteAll("player/replays/rec2", ReplayOf("Bob", 500));  // holds place 2's record
    const tessaril::formats::Folders folders{here.absoluteFilePath("data").toStdString(),
                                             here.absoluteFilePath("player").toStdString(),
                                             {}};
    QVERIFY(QDir::setCurrent("work"));
    Tool& t = Open(folders);
    t.Turn(2);
    const QLabel* label = t.Find<QLabel>("ReplayLabel_rec2");
    QVERIFY2(label != nullptr, "the player's replay is not listed");
    QCOMPARE(label->text(), QString("2. Bob — 500"));
    t.Press("Watch_rec2");
    QCOMPARE(t.Launches.size(), 1);
    QCOMPARE(t.Launches[0].Arguments,
             QStringList({"--replay", here.absoluteFilePath("player/replays/rec2")}));
    QVERIFY(QDir(here.absoluteFilePath("player")).removeRecursively());
    t.Turn(0);
    t.Press("Button1");
    QCOMPARE(t.Messages.Errors, QStringList());
    QCOMPARE(ReadAll(here.absoluteFilePath("player/rec.zlv")), kEmptyTable);
    QCOMPARE(ReadAll(here.absoluteFilePath("data/rec.zlv")), kSomeRecords);
    QCOMPARE(QDir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    QVERIFY(QDir::setCurrent(here.absolutePath()));
  }

  void watchThatCannotStartSaysSo() {
    QVERIFY(QDir().mkdir("replays"));
    WriteAll("replays/last", ReplayOf("Cid", 10));
    Tool& t = Open();
    t.Form.Replays().SetProgramFolder(QDir::current().absoluteFilePath("nowhere"));
    t.LaunchStarts = false;
    t.Turn(2);
    t.Press("Watch_last");
    QCOMPARE(t.Launches.size(), 1);
    QCOMPARE(t.Messages.Errors, QStringList({"Не удалось запустить 'tessaril'"}));
  }

  // "Смотреть" on a replay the game cannot play says why in a box, in the tool's language: a
  // file it refuses is not started at all, and a playback that goes another way than recorded
  // (the game ends with code 3, the reason on stderr) is said once the game has ended. A game
  // that played out, was left, or could not be started by its own fault says nothing here.
  void watchSaysWhyAReplayCannotBeWatched() {
    QVERIFY(QDir().mkdir("replays"));
    const QByteArray good = ReplayOf("Cid", 10);
    WriteAll("replays/last", good.left(good.size() - 3));
    Tool& t = Open();
    const ToolMessagesForTest messages(QStringLiteral("ru"),
                                       QDir::cleanPath(TESSARIL_TRANSLATIONS_DIR "/../locale"));
    const QString last = QDir::current().absoluteFilePath("replays/last");
    t.Turn(2);
    t.Press("Watch_last");
    QCOMPARE(t.Launches.size(), 0);
    QCOMPARE(t.Messages.Errors, QStringList({"Эту запись не посмотреть: '" + last +
                                             "': контрольная сумма не сходится (файл обрезан)"}));
    t.Messages.Errors.clear();
    WriteAll("replays/last", good);
    const struct {
      int code;
      QString errors;
      QStringList said;
    } ends[] = {
        {3,
         "tessaril: no force-feedback device\ntessaril: '" + last +
             "': replay diverges at frame 120: the game state differs\n",
         {"Запись не досмотреть до конца: запись расходится с игрой на кадре 120: состояние "
          "игры другое"}},
        {0, "", {}},
        {1, "tessaril: Cannot set up the 800 x 600 display\n", {}},
    };
    for (const auto& end : ends) {
      t.Press("Watch_last");
      QCOMPARE(t.Launches.size(), 1);
      t.Launches.takeFirst().Ended(end.code, end.errors);
      QCOMPARE(t.Messages.Errors, end.said);
      t.Messages.Errors.clear();
    }
  }

  // The game and the tool name each place's replay alike: the replays the game keeps
  // (formats::LastReplayFile, RecordReplayFile) are the ones each row plays.
  void eachRowPlaysTheReplayTheGameKeepsForIt() {
    const std::vector<std::pair<std::string, int>> table = {
        {"Ann", 900}, {"Bob", 500}, {"Cid", 300}, {"Dan", 200}, {"Eve", 100}};
    tessaril::formats::RecordsTable records;
    for (int p = 0; p < tessaril::formats::kPlaces; ++p) {
      records.Names[static_cast<std::size_t>(p)] = table[static_cast<std::size_t>(p)].first;
      records.Scores[static_cast<std::size_t>(p)] = table[static_cast<std::size_t>(p)].second;
    }
    WriteAll("rec.zlv", QByteArray::fromStdString(tessaril::formats::WriteRecords(records)));
    const std::filesystem::path here = std::filesystem::current_path();
    std::filesystem::create_directories(here / "replays");
    std::map<QString, std::filesystem::path> kept = {
        {"last", tessaril::formats::LastReplayFile(here)}};
    for (int p = 0; p < tessaril::formats::kPlaces; ++p) {
      const std::filesystem::path file = tessaril::formats::RecordReplayFile(here, p);
      const auto& [name, score] = table[static_cast<std::size_t>(p)];
      WriteAll(QString::fromStdString(file.string()), ReplayOf(name, score));
      kept[QString("rec%1").arg(p + 1)] = file;
    }
    WriteAll(QString::fromStdString(kept["last"].string()), ReplayOf("", 0));
    Tool& t = Open();
    t.Turn(2);
    for (const auto& [key, file] : kept) {
      t.Press(qPrintable("Watch_" + key));
      QCOMPARE(t.Launches.size(), 1);
      QCOMPARE(t.Launches.takeFirst().Arguments,
               QStringList({"--replay", QString::fromStdString(file.string())}));
    }
    QCOMPARE(t.Messages.Errors, QStringList());
  }

  // In English nothing either page shows, nor its messages, is left in Russian but the
  // language's own name, and every English caption fits its button.
  void englishShowsNoRussianAndFits() {
    // Made before the tool, so that the form is built with English texts, and kept until the end
    // of the test, so that the messages come in English too.
    const tessaril::tools::ToolTranslation english(QStringLiteral("en"), "tessaril-settings",
                                                   TESSARIL_TRANSLATIONS_DIR);
    QCOMPARE(english.Warning(), QString());
    QVERIFY(QDir().mkdir("replays"));
    WriteAll("replays/last", "TSRPLAY");
    Tool& t = Open();
    QStringList texts = ShownTexts(t.Form);
    QVERIFY2(ClippedButtons(t.Form).isEmpty(), qPrintable(ClippedButtons(t.Form).join("; ")));
    // Saves a picture of the window when the TESSARIL_SHOTS variable names a folder, and otherwise
    // does nothing; no check depends on it.
    const auto shoot = [&](const char* name) {
      if (!qEnvironmentVariableIsEmpty("TESSARIL_SHOTS")) {
        t.Form.grab().save(qEnvironmentVariable("TESSARIL_SHOTS") + "/" + name);
      }
    };
    shoot("settings-en-records.png");
    t.Turn(1);
    QVERIFY2(ClippedButtons(t.Form).isEmpty(), qPrintable(ClippedButtons(t.Form).join("; ")));
    shoot("settings-en-options.png");
    t.Press("Save");
    t.Turn(2);
    QVERIFY2(ClippedButtons(t.Form).isEmpty(), qPrintable(ClippedButtons(t.Form).join("; ")));
    shoot("settings-en-replays.png");
    // The page shows either replays or the note that there are none, so the replay is removed and
    // the page turned to again to collect the second kind of text as well.
    QVERIFY(QFile::remove("replays/last"));
    t.Turn(0);
    t.Turn(2);
    QTRY_VERIFY(t.Find<QLabel>("NoReplays") != nullptr);
    const QStringList later = ShownTexts(t.Form);
    for (const QString& text : later) {
      // Texts seen before are not added twice. The language's own name is taken out once further
      // down, and a second copy of it would then count as Russian left over.
      if (!texts.contains(text)) texts << text;
    }
    // The question before changed options are lost, kept open once.
    t.Turn(1);
    t.Find<QCheckBox>("Music")->click();
    t.Turn(0);
    // Cancel keeps the window open, so the question is recorded and the same tool can still be
    // used to clear the records.
    t.Messages.Answers << SaveChoice::Cancel;
    t.Press("Button2");
    QVERIFY(t.Form.isVisible());
    t.Press("Button1");
    // value(0) gives an empty text when nothing was asked, so a missing question fails this
    // comparison instead of stopping the program.
    QCOMPARE(t.Messages.Questions.value(0), QString("The options have changed. Save them?"));
    texts << t.Messages.Questions;
    // The walk does see the texts, translated.
    QVERIFY2(texts.contains("QPushButton Button1 text: Clear the records"),
             qPrintable(texts.join('\n')));
    QVERIFY(texts.contains("QLabel LanguageLabel text: Language:"));
    QVERIFY(texts.contains("QPushButton Watch_last text: Watch"));
    QVERIFY(texts.contains("QLabel NoReplays text: No replays yet"));
    // A player who cannot read the tool's language finds his own by its name.
    QVERIFY(texts.removeOne("QComboBox Language item: Русский"));
    texts << t.Messages.Infos << t.Messages.Errors;
    QCOMPARE(t.Messages.Infos, QStringList({"Saved", "Cleared"}));
    QVERIFY2(RussianTexts(texts).isEmpty(), qPrintable(RussianTexts(texts).join("; ")));
  }

  // Options changed and not saved are not lost without a question when the window closes:
  // saved, left, or the window stays; unchanged options ask nothing.
  void closingAsksAboutUnsavedOptions_data() {
    QTest::addColumn<bool>("change");
    QTest::addColumn<int>("answer");  // a SaveChoice
    QTest::addColumn<bool>("closed");
    QTest::addColumn<QString>("music");  // the file's music line afterwards, or "" for no file
    // The answer prepared here is Cancel, which would keep the window open. That it closes shows
    // that no question was asked.
    QTest::newRow("nothing changed") << false << int(SaveChoice::Cancel) << true << "";
    QTest::newRow("save") << true << int(SaveChoice::Save) << true << "music = off";
    // Discarding leaves no settings file at all: the file is not written with its old values
    // either.
    QTest::newRow("don't save") << true << int(SaveChoice::Discard) << true << "";
    QTest::newRow("cancel") << true << int(SaveChoice::Cancel) << false << "";
  }
  void closingAsksAboutUnsavedOptions() {
    QFETCH(bool, change);
    QFETCH(int, answer);
    QFETCH(bool, closed);
    QFETCH(QString, music);
    Tool& t = Open();
    t.Turn(1);
    if (change) t.Find<QCheckBox>("Music")->click();
    t.Messages.Answers << static_cast<SaveChoice>(answer);
    // The options page is left before closing, so the question has to come for changes on a page
    // that is no longer in front.
    t.Turn(0);
    t.Press("Button2");  // "Выход", on the records page as ever
    QCOMPARE(t.Messages.Questions,
             change ? QStringList({"Параметры изменены. Сохранить их?"}) : QStringList());
    QCOMPARE(t.Form.isVisible(), !closed);
    const QByteArray file = ReadAll(QString::fromStdString(SettingsFile().string()));
    // In the rows with no music line expected the file is absent or lacks the line, and both read
    // as not containing it.
    QCOMPARE(file.contains("music = off"), !music.isEmpty());
    // Saving on the way out says nothing, unlike the Save button, which reports "Сохранено".
    QCOMPARE(t.Messages.Infos, QStringList());
  }

  // The errors the shared formats raise come in the tool's language too, from the game's
  // catalogue of messages, the system's reason included, in its letters under LANG=C too.
  void formatsErrorsInTheToolsLanguage() {
    const QString written = "Cannot write 'rec.zlv': not a regular file";
    const QString before = tessaril::tools::ToolErrorText(written.toStdString());
    QString russian;
    WriteAll("rec.zlv", kSomeRecords);
    Tool& t = Open();
    {
      const ToolMessagesForTest messages(QStringLiteral("ru"),
                                         QDir::cleanPath(TESSARIL_TRANSLATIONS_DIR "/../locale"));
      // The games the tool starts get the player's LANGUAGE, not the tool's.
      const QProcessEnvironment players = tessaril::tools::PlayersEnvironment();
      QCOMPARE(players.contains("LANGUAGE"), !messages.OldLanguage().isNull());
      QCOMPARE(players.value("LANGUAGE"), QString::fromLocal8Bit(messages.OldLanguage()));
      QCOMPARE(qgetenv("LANGUAGE"), QByteArray("ru"));
      {
        const FileSizeLimit limit(0);
        t.Press("Button1");
      }
      russian = tessaril::tools::ToolErrorText(written.toStdString());
    }
    QCOMPARE(t.Messages.Errors,
             QStringList({"Не удаётся записать «" + QDir::current().absoluteFilePath("rec.zlv") +
                          "»: файл слишком велик"}));
    QCOMPARE(russian, QString("Не удаётся записать «rec.zlv»: это не обычный файл"));
    QCOMPARE(tessaril::tools::ToolErrorText(written.toStdString()), before);
  }

  // A language the settings file names that this tool has no catalogue of stays chosen: shown
  // by its name, and not a change to be saved.
  void aLanguageWithoutACatalogueIsKept() {
    const QString file = QString::fromStdString(SettingsFile().string());
    QVERIFY(QDir().mkpath(QFileInfo(file).path()));
    WriteAll(file, "language = uk\n");
    Tool& t = Open();
    // Had the list fallen back to another entry, the page would differ from the file and closing
    // would ask about a change the player did not make.
    QCOMPARE(t.Find<QComboBox>("Language")->currentData().toString(), QString("uk"));
    QCOMPARE(t.Find<QComboBox>("Language")->currentText(), QString("Українська"));
    t.Press("Button2");
    QCOMPARE(t.Messages.Questions, QStringList());
    QCOMPARE(ReadAll(file), QByteArray("language = uk\n"));
  }

  // In Russian Qt's own parts of the tools' windows, such as a question box's buttons, are
  // Russian too.
  void russianTakesQtsOwnTexts() {
    // In force before the message box is made, since the box takes its buttons' texts when they
    // are created.
    const tessaril::tools::ToolTranslation russian(QStringLiteral("ru"), "tessaril-settings",
                                                   TESSARIL_TRANSLATIONS_DIR);
    QCOMPARE(russian.Warning(), QString());
    QMessageBox box(QMessageBox::Question, "Tessaril", "?", QMessageBox::Yes | QMessageBox::No);
    // The box is not shown, so nothing waits for an answer. The ampersand marks the letter used as
    // the shortcut.
    QCOMPARE(box.button(QMessageBox::Yes)->text(), QString("&Да"));
    QCOMPARE(box.button(QMessageBox::No)->text(), QString("&Нет"));
  }

  // The tools speak the game's language: the settings file's choice, else the environment's as
  // gettext reads it.
  void languageFollowsTheGamesRule_data() {
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QStringList>("environment");  // NAME=value
    QTest::addColumn<QString>("language");
    QTest::newRow("ru over an English locale") << "ru" << QStringList{"LANG=en_US.UTF-8"} << "ru";
    QTest::newRow("en over a Russian locale") << "en" << QStringList{"LANG=ru_RU.UTF-8"} << "en";
    // Without a locale the answer is Russian, the language the texts are written in, and not
    // English.
    QTest::newRow("no locale") << "auto" << QStringList{} << "ru";
    QTest::newRow("C ignores LANGUAGE") << "auto" << QStringList{"LANG=C", "LANGUAGE=en"} << "ru";
    QTest::newRow("POSIX messages")
        << "auto" << QStringList{"LC_MESSAGES=POSIX", "LANG=en_US.UTF-8"} << "ru";
    QTest::newRow("English locale") << "auto" << QStringList{"LANG=en_GB.UTF-8"} << "en";
    QTest::newRow("Russian locale") << "auto" << QStringList{"LANG=ru_RU.UTF-8"} << "ru";
    // LC_ALL wins over LANG even though its language has no catalogue: German then gives English
    // and does not fall through to the Russian in LANG.
    QTest::newRow("LC_ALL first") << "auto" << QStringList{"LC_ALL=de_DE.UTF-8", "LANG=ru_RU.UTF-8"}
                                  << "en";
    QTest::newRow("LC_MESSAGES before LANG")
        << "auto" << QStringList{"LC_MESSAGES=ru_UA.UTF-8", "LANG=en_US.UTF-8"} << "ru";
    QTest::newRow("LANGUAGE's first entry")
        << "auto" << QStringList{"LANG=en_US.UTF-8", "LANGUAGE=ru:en"} << "ru";
    // "::en_GB" has two empty entries before the first real one, and the country is dropped from
    // that, which leaves "en".
    QTest::newRow("LANGUAGE's empty entries skipped")
        << "auto" << QStringList{"LANG=ru_RU.UTF-8", "LANGUAGE=::en_GB"} << "en";
    // "Deutsch" is not a language code, so the environment decides. This differs from "de" in the
    // last row, a proper code without a catalogue, which gives English.
    QTest::newRow("unknown setting counts as auto")
        << "Deutsch" << QStringList{"LANG=ru_RU.UTF-8"} << "ru";
    // Any language with a catalogue is spoken as asked: here "uk" has one, "de" none.
    QTest::newRow("a third language by setting") << "uk" << QStringList{} << "uk";
    QTest::newRow("a third language from the locale")
        << "auto" << QStringList{"LANG=uk_UA.UTF-8"} << "uk";
    QTest::newRow("a language without a catalogue") << "de" << QStringList{} << "en";
  }
  void languageFollowsTheGamesRule() {
    QFETCH(QString, setting);
    QFETCH(QStringList, environment);
    QFETCH(QString, language);
    // The environment is a map handed to the function, so the variables of the machine running the
    // test have no say in the result.
    std::map<std::string, std::string> variables;
    for (const QString& entry : environment) {
      // Split at the first equals sign, with all that follows it as the value.
      variables[entry.section('=', 0, 0).toStdString()] = entry.section('=', 1).toStdString();
    }
    const auto lookup = [&](const char* name) -> const char* {
      const auto found = variables.find(name);
      // Gives nullptr for a variable that is not set, as getenv does. The pointer to a value stays
      // good because the map is not changed after this.
      return found == variables.end() ? nullptr : found->second.c_str();
    };
    // The list names the languages with a catalogue. Russian is not in it and is still chosen
    // where asked for, since it needs no translation.
    QCOMPARE(tessaril::tools::ChooseToolLanguage(setting.toStdString(), lookup, {"en", "uk"}),
             language);
  }
};

// Supplies the main function: it makes the application object that widgets need and then runs the
// test slots of the class.
QTEST_MAIN(SettingsFormTest)
#include "test_settings_form.moc"
