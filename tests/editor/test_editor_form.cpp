// The level editor driven as a person drives it: clicks at window pixels, typed text, buttons.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <memory>

#include "editor/EditorForm.h"
#include "toolkit/Messages.h"
#include "editor/Palette.h"
#include "formats/Catalogue.h"
#include "tests/editor/ShownTexts.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/NamedPipe.h"
#include "tests/support/PermissionsBind.h"
#include "tests/support/QtToolTest.h"
#include "toolkit/ToolLanguage.h"

using tessaril::editor::Cell;
using tessaril::tools::SaveChoice;
using tessaril::editor::TForm1;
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

using tessaril::testing::RecordingMessages;

// One recorded call of the launcher that Editor hands to the form. The recording lambda fills it
// by position, so the field order has to stay program, arguments, folder.
struct Launch {
  QString Program;
  QStringList Arguments;
  QString Folder;
};

// Window pixel in the middle of a grid cell.
QPoint CellCentre(int column, int row) {
  // Columns start at -2, and row 0 lies one cell height below kGridTop, hence the + 2 and + 1.
  // With the 50 by 20 cells and the origin (16, 40) that gridIsPaintedWheneverExposed uses, cell
  // (0, 0) gives x = 16 + 2 * 50 + 25 = 141 and y = 40 + 20 + 10 = 70.
  return {TForm1::kGridLeft + (column + 2) * TForm1::kCellWidth + TForm1::kCellWidth / 2,
          TForm1::kGridTop + (row + 1) * TForm1::kCellHeight + TForm1::kCellHeight / 2};
}

// The grid's cells as (column, row, kind) triples for every non-empty cell, column by column.
QList<int> Bricks(const tessaril::formats::LevelGrid& grid) {
  // The scan order, not the order of placing, decides the result, so expected lists must be sorted
  // by column and then by row. Bricks placed as (13, 15, 9) and then (-2, 0, 2) come back as -2,
  // 0, 2, 13, 15, 9.
  QList<int> bricks;
  for (int column = -2; column <= 13; ++column) {
    for (int row = 0; row <= 15; ++row) {
      if (grid.At(column, row) != 0) bricks << column << row << grid.At(column, row);
    }
  }
  return bricks;
}

// One editor window on the screen, with its controls found as a person finds them.
// Its player's folder and data folder are the test's working folder unless a test gives others.
struct Editor {
  // Declared before Form because members are built in declaration order and Form receives it in
  // its constructor. Form is then also destroyed first, while the recorder still exists.
  RecordingMessages Messages;
  TForm1 Form;
  QList<Launch> Launches;  // what the play button started, instead of starting it
  // What the recording launcher answers. Set to false, it makes a start fail without any process
  // being involved; the attempt is still added to Launches.
  bool LaunchStarts = true;
  QStringList Offered;  // what the file dialog was opened on
  QString Chosen;       // what the file dialog answers; empty for cancelled

  // The default argument is evaluated at each call, so it names the folder that is current when
  // the editor is built. A test that changes folder first gets that one unless it passes its own
  // folders.
  explicit Editor(const tessaril::formats::Folders& folders =
                      tessaril::formats::OneFolder(std::filesystem::current_path()))
      : Form{Messages, folders} {
    // Both callbacks capture this, so an Editor must stay at one address for as long as its form
    // lives; the fixture keeps it behind a unique_ptr.
    Form.SetLauncher(
        [this](const QString& program, const QStringList& arguments, const QString& folder) {
          Launches.append({program, arguments, folder});
          return LaunchStarts;
        });
    // Stands in for the modal file dialog, which would block the test. It notes what the dialog
    // would have opened on and answers at once with Chosen.
    Form.SetFileChooser([this](QWidget*, const QString& current) {
      Offered << current;
      return Chosen;
    });
    // The folder need not exist. playStartsTheGameOnACopyOfTheLevel puts a file named tessaril
    // into bin to act as the game beside the editor, or leaves bin out to get the fallback to the
    // PATH.
    Form.SetProgramFolder(QDir::current().filePath("bin"));
  }

  // Finds a child by object name and by type together; findChild gives null unless both match. A
  // control whose class changes therefore needs its T changed in the tests as well.
  template <typename T>
  T* Control(const char* name) {
    return Form.findChild<T*>(QLatin1String(name));
  }
  // Clicks the middle of the button with real mouse events, so the button's own handling runs too.
  // It looks for a QPushButton; BrowseButton is a QToolButton, so its test clicks it directly.
  void Press(const char* button) {
    QTest::mouseClick(Control<QPushButton>(button), Qt::LeftButton);
  }
  // The event goes to the form itself at a window position, not to a child widget, because the
  // grid is part of the form's own surface.
  void ClickCell(int column, int row, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(&Form, button, {}, CellCentre(column, row));
  }
  // Selects the whole text of an edit box and types over it.
  void TypeInto(QWidget* box, const QString& text) {
    // Ctrl+A selects the old text so that the first typed character replaces it. Typing an empty
    // string sends no key at all, so clearing the box needs the Backspace. The focus stays in the
    // box afterwards, which decides where a later Keys call sends its shortcut.
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty()) QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
  }
  // Goes through the keyboard, so the selector's own limits apply as they do for a person. Kind 0
  // turns the following clicks into erasing.
  void SelectKind(int kind) { TypeInto(Control<QSpinBox>("SpinEdit1"), QString::number(kind)); }
  void SetFileName(const QString& name) { TypeInto(Control<QLineEdit>("Edit1"), name); }
  // Places the (column, row, kind) triples by selecting each kind and clicking its cells.
  void Place(const QList<int>& bricks) {
    // The bound i + 2 < size skips an empty list and a cut-off last triple. Each triple is a click
    // of its own and so an undo step of its own where it changes the grid, unlike a Drag. The
    // selector is left at the last triple's kind.
    for (qsizetype i = 0; i + 2 < bricks.size(); i += 3) {
      SelectKind(bricks[i + 2]);
      ClickCell(bricks[i], bricks[i + 1]);
    }
  }
  // The kind of the cell last passed by the pointer, as text. It keeps its value while the pointer
  // is outside the grid.
  QString Readout() { return Control<QLabel>("Label2")->text(); }
  QString CountLine() { return Control<QLabel>("CountLabel")->text(); }
  // isVisibleTo asks whether the label would show if Form were shown, so the answer does not
  // depend on the state of the window itself.
  bool WarnsEmpty() { return Control<QLabel>("EmptyWarning")->isVisibleTo(&Form); }
  // Typed where the keyboard is, as a person types them.
  void Keys(const QKeySequence& keys) {
    // With no active window there is no focus widget, and the form takes the keys instead.
    // Otherwise the keys go to the focused box first, so the tests also cover shortcuts pressed
    // while the person is typing in it.
    QWidget* focus = QApplication::focusWidget();
    QTest::keySequence(focus ? focus : &Form, keys);
  }
  // Presses at the first point, moves through the others with the button held, releases.
  void Drag(const QList<QPoint>& path, Qt::MouseButton button = Qt::LeftButton) {
    // The path must hold at least one point, and its points may lie outside the window. The
    // release is sent at the last point, so the loop adds nothing for a path of a single point,
    // which is a press and release in place.
    QTest::mousePress(&Form, button, {}, path.first());
    for (qsizetype i = 1; i < path.size(); ++i) QTest::mouseMove(&Form, path[i]);
    QTest::mouseRelease(&Form, button, {}, path.last());
  }
};

const QKeySequence kUndo(Qt::CTRL | Qt::Key_Z);
const QKeySequence kRedo(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
// The second binding for redo. undoAndRedoEveryChange presses it after an undo and expects the
// same grid that kRedo gave.
const QKeySequence kRedoToo(Qt::CTRL | Qt::Key_Y);

// The three commands that can lose changes. unsavedChangesAreAskedAbout maps New to Button1, Load
// to Button2 and Exit to BitBtn1.
enum class Command { New, Load, Exit };

}  // namespace

// Lets the two enums be used as data columns with addColumn and QFETCH. The macro specialises a Qt
// template, so it has to stand outside every namespace, after the closing brace above.
Q_DECLARE_METATYPE(Command)
Q_DECLARE_METATYPE(SaveChoice)

class EditorFormTest : public QObject {
  Q_OBJECT

 private:
  // Declared before the editor so that it is destroyed after it. cleanup resets the two in the
  // same order.
  std::unique_ptr<WorkingFolder> folder_;
  std::unique_ptr<Editor> editor_;

  // Builds, shows and activates an editor and returns a reference that holds until the next Open
  // or cleanup. The default folders are worked out at the call, so the working folder must already
  // have been entered, which init does.
  Editor& Open(const tessaril::formats::Folders& folders =
                   tessaril::formats::OneFolder(std::filesystem::current_path())) {
    // The new editor is built before the assignment deletes the one before it. References from an
    // earlier Open dangle after this line, so a test that opens twice must have copied what it
    // needs.
    editor_ = std::make_unique<Editor>(folders);
    editor_->Form.show();
    // A warning rather than a QVERIFY: that macro leaves the function with a plain return, which a
    // function returning a reference cannot do.
    if (!QTest::qWaitForWindowExposed(&editor_->Form))
      qWarning("the editor window was not exposed");
    // Shortcuts act only in the active window.
    editor_->Form.activateWindow();
    if (!QTest::qWaitForWindowActive(&editor_->Form)) qWarning("the editor window is not active");
    return *editor_;
  }

 private slots:
  // QtTest calls this before each test function and again before each data row, so every row
  // starts with a fresh folder and no editor. A failure here keeps that row's test body from
  // running.
  void init() {
    folder_ = std::make_unique<WorkingFolder>();
    QVERIFY(folder_->Entered());
  }
  void cleanup() {
    // The editor goes first, while the folder it works in still exists. QtTest runs this after a
    // failed test as well, so nothing is carried into the next row.
    editor_.reset();
    folder_.reset();
  }

  void windowHasTheLayoutOfTheForm() {
    Editor& e = Open();
    // No file has been loaded or saved yet, so the title is the bare program name. Once there is
    // one, the title starts with the file's full path.
    QCOMPARE(e.Form.windowTitle(), QString("Level Editor v1.0"));
    // 32 pixels wider than the form, for the play button.
    QCOMPARE(e.Form.size(), QSize(875, 488));
    // The panel spans the full width and the lowest 72 pixels, so its top is at 488 - 72 = 416,
    // below the grid, whose last pixel row is 379.
    QCOMPARE(e.Control<QFrame>("Panel1")->geometry(), QRect(0, 488 - 72, 875, 72));
    struct Place {
      const char* Name;
      QRect Geometry;
      const char* Caption;
    };
    // geometry() is measured from a widget's own parent, not from the window, which is how the
    // rectangles of Button4 and BitBtn1 can overlap in this table. The captions are compared
    // exactly, including the space at the end of the one for BitBtn2.
    const Place places[] = {
        {"Button4", {232, 22, 57, 25}, "Обновить"}, {"BitBtn2", {296, 22, 57, 25}, "О нас "},
        {"Button1", {8, 8, 55, 25}, "Новый"},       {"Button2", {64, 8, 62, 25}, "Загрузить"},
        {"Button3", {128, 8, 70, 25}, "Сохранить"}, {"BitBtn1", {200, 8, 65, 25}, "Выход"},
        {"PlayButton", {267, 8, 30, 25}, "▶"},
    };
    for (const Place& place : places) {
      auto* button = e.Control<QPushButton>(place.Name);
      // Stops with the missing control's name before the pointer is used in the comparisons below.
      QVERIFY2(button, place.Name);
      QCOMPARE(button->geometry(), place.Geometry);
      QCOMPARE(button->text(), QString::fromUtf8(place.Caption));
    }
    QCOMPARE(e.Control<QFrame>("Panel2")->geometry(), QRect(552, 14, 305, 41));
    QCOMPARE(e.Control<QToolButton>("BrowseButton")->geometry(), QRect(135, 30, 18, 21));
    QCOMPARE(e.Control<QToolButton>("BrowseButton")->text(), QString("…"));
    QCOMPARE(e.Control<QLabel>("CountLabel")->pos(), QPoint(16, 40));
    QCOMPARE(e.Control<QLineEdit>("Edit1")->geometry(), QRect(24, 30, 109, 21));
    QCOMPARE(e.Control<QLineEdit>("Edit1")->text(), QString("file1.lev"));
    QCOMPARE(e.Control<QLabel>("Label4")->text(), QString("Имя файла"));
    QCOMPARE(e.Control<QLabel>("Label4")->pos(), QPoint(24, 14));
    QCOMPARE(e.Control<QLabel>("Label3")->text(), QString("Выбран тип:"));
    QCOMPARE(e.Control<QLabel>("Label3")->geometry(), QRect(376, 22, 42, 26));
    QCOMPARE(e.Control<QLabel>("Label2")->pos(), QPoint(192, 30));
    QCOMPARE(e.Readout(), QString("0"));
    auto* spin = e.Control<QSpinBox>("SpinEdit1");
    QCOMPARE(spin->geometry(), QRect(432, 22, 41, 22));
    QCOMPARE(spin->minimum(), 0);
    QCOMPARE(spin->maximum(), 9);
    QCOMPARE(spin->value(), 1);
    QCOMPARE(e.Control<QWidget>("PaintBox1")->geometry(), QRect(480, 24, 65, 33));
    // The grid stays hidden until New or Load, although an empty level already exists behind it.
    QVERIFY(!e.Form.GridShown());
    QCOMPARE(e.Form.LevelGrid().BrickCount(), 0);
  }

  // The file name box and the chooser's button stay inside the frame drawn round them.
  void fileControlsLieInsideTheirGroup() {
    Editor& e = Open();
    auto* group = e.Control<QFrame>("Bevel2");
    QVERIFY(group);
    // contentsRect is in the frame's own coordinates, while geometry() of the two controls is in
    // their parent's. Adding the frame's position brings them into one system, provided the
    // controls and the frame share a parent.
    const QRect inside = group->contentsRect().translated(group->pos());
    const QRect box = e.Control<QLineEdit>("Edit1")->geometry();
    const QRect browse = e.Control<QToolButton>("BrowseButton")->geometry();
    // The printed edges are inclusive, as QRect::right() is left + width - 1. Edit1 at 24 with
    // width 109 shows as 24..132, and BrowseButton starts at 135.
    const auto describe = [](QRect r) {
      return QString("%1..%2 x %3..%4").arg(r.left()).arg(r.right()).arg(r.top()).arg(r.bottom());
    };
    QVERIFY2(inside.contains(box),
             qPrintable("box " + describe(box) + " outside " + describe(inside)));
    QVERIFY2(inside.contains(browse),
             qPrintable("button " + describe(browse) + " outside " + describe(inside)));
    QVERIFY(!box.intersects(browse));
  }

  void clickPlacesTheSelectedKind_data() {
    // The button travels as an int and is cast back in the test. Column and row matter where hits
    // is true; in the other rows they are fillers.
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("hits");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("row");
    // The 16 pixels left of the grid count as column -2, so that column takes x from 0 to 65,
    // while the others are 50 wide. Column -1 starts at 66, which the "second column" row checks.
    QTest::newRow("strip left of the grid, top")
        << QPoint(0, 60) << int(Qt::LeftButton) << true << -2 << 0;
    QTest::newRow("strip left of the grid, bottom")
        << QPoint(15, 379) << int(Qt::LeftButton) << true << -2 << 15;
    QTest::newRow("first cell's corner")
        << QPoint(16, 60) << int(Qt::LeftButton) << true << -2 << 0;
    QTest::newRow("second column") << QPoint(66, 79) << int(Qt::LeftButton) << true << -1 << 0;
    // The far limits are the last pixels inside: 16 + 16 * 50 = 816 and 60 + 16 * 20 = 380 are the
    // first ones outside. The rows for just below and just right of the grid click exactly there.
    QTest::newRow("last cell's corner")
        << QPoint(815, 379) << int(Qt::LeftButton) << true << 13 << 15;
    // An ordinary inner cell: (367 - 16) / 50 is 7, less 2 gives column 5, and (220 - 60) / 20
    // gives row 8. The right button places a brick just as the left one does.
    QTest::newRow("right button") << QPoint(367, 220) << int(Qt::RightButton) << true << 5 << 8;
    QTest::newRow("middle button") << QPoint(116, 65) << int(Qt::MiddleButton) << true << 0 << 0;
    QTest::newRow("just above the grid")
        << QPoint(100, 59) << int(Qt::LeftButton) << false << 0 << 0;
    QTest::newRow("top of the window") << QPoint(5, 5) << int(Qt::LeftButton) << false << 0 << 0;
    QTest::newRow("just below the grid")
        << QPoint(100, 380) << int(Qt::LeftButton) << false << 0 << 0;
    QTest::newRow("just right of the grid")
        << QPoint(816, 100) << int(Qt::LeftButton) << false << 0 << 0;
  }
  void clickPlacesTheSelectedKind() {
    QFETCH(QPoint, at);
    QFETCH(int, button);
    QFETCH(bool, hits);
    QFETCH(int, column);
    QFETCH(int, row);
    Editor& e = Open();
    e.Press("Button1");
    // Differs from the selector's starting value 1, so the check below shows that the selected
    // kind was placed and not the default.
    e.SelectKind(4);
    QTest::mouseClick(&e.Form, Qt::MouseButton(button), {}, at);
    if (hits) {
      QCOMPARE(e.Form.LevelGrid().At(column, row), 4);
      // Together with the check of the cell, a count of one shows that the click touched no second
      // cell.
      QCOMPARE(e.Form.LevelGrid().BrickCount(), 1);
    } else {
      QCOMPARE(e.Form.LevelGrid().BrickCount(), 0);
    }
  }

  void kindZeroErasesAndGreysThePreview() {
    Editor& e = Open();
    e.Press("Button1");
    e.Place({3, 4, 6});
    QCOMPARE(e.Form.LevelGrid().At(3, 4), 6);
    // Taken while kind 6 is selected, to be compared with the picture for kind 0. Without that
    // comparison a preview that was grey for every kind would pass.
    const QImage brick = e.Control<QWidget>("PaintBox1")->grab().toImage();
    e.SelectKind(0);
    e.ClickCell(3, 4);
    QCOMPARE(e.Form.LevelGrid().BrickCount(), 0);
    const QImage greyed = e.Control<QWidget>("PaintBox1")->grab().toImage();
    QVERIFY(brick != greyed);
    // Covers the 50 by 20 pixels of the brick picture at the top left. The rest of the 65 by 33
    // paint box is not looked at.
    for (int y = 0; y < 20; ++y) {
      for (int x = 0; x < 50; ++x) {
        const QColor c = greyed.pixelColor(x, y);
        QVERIFY2(c.red() == c.green() && c.green() == c.blue(), "the preview of kind 0 is grey");
      }
    }
  }

  // Digits that would make a kind above 9, a minus sign, or letters are refused as they are
  // typed; an emptied box counts as kind 0.
  void selectorKeepsKindsWithin0To9_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("kind");
    QTest::newRow("a kind") << "7"
                            << "7" << 7;
    // 7 is accepted, and the 5 after it would make 75, above 9, so it is dropped. In the next row
    // the 2 of 12 goes the same way and leaves 1.
    QTest::newRow("two digits") << "75"
                                << "7" << 7;
    QTest::newRow("ten and more") << "12"
                                  << "1" << 1;
    QTest::newRow("negative") << "-3"
                              << "3" << 3;
    // The letter is refused before it can replace the selected text, so the 5 that the test set
    // beforehand stays both in the box and as the kind.
    QTest::newRow("letters") << "x"
                             << "5" << 5;
    QTest::newRow("emptied") << ""
                             << "" << 0;
  }
  void selectorKeepsKindsWithin0To9() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(int, kind);
    Editor& e = Open();
    e.Press("Button1");
    // Sets the selector and cell (0, 0) to 5, so each row starts from a known kind that a refused
    // entry must leave alone.
    e.Place({0, 0, 5});
    e.TypeInto(e.Control<QSpinBox>("SpinEdit1"), typed);
    QCOMPARE(e.Control<QSpinBox>("SpinEdit1")->text(), shown);
    QCOMPARE(e.Form.SelectedKind(), kind);
    // Checks that the kind reported is the kind a click uses. In the emptied row this click writes
    // 0 and so erases the 5.
    e.ClickCell(0, 0);
    QCOMPARE(e.Form.LevelGrid().At(0, 0), kind);
  }

  void clicksBeforeNewChangeHiddenCellsThatNewClears() {
    Editor& e = Open();
    // The hidden grid already takes clicks, here with the selector's starting kind 1.
    e.ClickCell(2, 2);
    QVERIFY(!e.Form.GridShown());
    QCOMPARE(e.Form.LevelGrid().At(2, 2), 1);
    e.Press("Button1");
    QVERIFY(e.Form.GridShown());
    QCOMPARE(e.Form.LevelGrid().BrickCount(), 0);
  }

  void readoutFollowsThePointerAndKeepsItsValueOutside() {
    Editor& e = Open();
    e.Press("Button1");
    // Three cells with three different kinds, so each value read below tells which cell the
    // pointer was taken to be in.
    e.Place({-2, 0, 2, 13, 15, 9, 5, 7, 3});
    QTest::mouseMove(&e.Form, CellCentre(13, 15));
    QCOMPARE(e.Readout(), QString("9"));
    QTest::mouseMove(&e.Form, QPoint(816, 100));  // right of the grid
    QCOMPARE(e.Readout(), QString("9"));
    QTest::mouseMove(&e.Form, QPoint(3, 65));  // the strip left of the grid: column -2
    QCOMPARE(e.Readout(), QString("2"));
    QTest::mouseMove(&e.Form, QPoint(300, 30));  // above the grid
    QCOMPARE(e.Readout(), QString("2"));
    QTest::mouseMove(&e.Form, CellCentre(5, 7));
    QCOMPARE(e.Readout(), QString("3"));
    // An empty cell inside the grid is a reading of its own and shows 0, whereas leaving the grid
    // keeps the previous value.
    QTest::mouseMove(&e.Form, CellCentre(5, 8));
    QCOMPARE(e.Readout(), QString("0"));
    QTest::mouseMove(&e.Form, QPoint(400, 390));  // below the grid
    QCOMPARE(e.Readout(), QString("0"));
  }

  void dragPaintsEveryCellItEntersAsOneUndoStep_data() {
    QTest::addColumn<QList<QPoint>>("path");
    QTest::addColumn<int>("button");
    QTest::addColumn<QList<int>>("bricks");
    // The path has two points and no move event in the cells between, so columns 1 to 3 are filled
    // only if the editor follows the line from one point to the next.
    QTest::newRow("a jump along a row fills the cells between")
        << QList<QPoint>{CellCentre(0, 0), CellCentre(4, 0)} << int(Qt::LeftButton)
        << QList<int>{0, 0, 3, 1, 0, 3, 2, 0, 3, 3, 0, 3, 4, 0, 3};
    QTest::newRow("down a column, right button")
        << QList<QPoint>{CellCentre(2, 13), CellCentre(2, 14), CellCentre(2, 15)}
        << int(Qt::RightButton) << QList<int>{2, 13, 3, 2, 14, 3, 2, 15, 3};
    // The press at (141, 30) is above the grid, in line with column 0. The way to (141, 90)
    // crosses row 0 at y 60 to 79 before it ends in row 1, so both cells are painted.
    QTest::newRow("pressed above the grid, dragged into it")
        << QList<QPoint>{QPoint(141, 30), CellCentre(0, 1)} << int(Qt::LeftButton)
        << QList<int>{0, 0, 3, 0, 1, 3};
    // The pointer leaves row 5 at y 170, goes up to 130 at x 850, right of the grid, and returns
    // into row 3. It passes the height of row 4 outside the grid, so that cell must stay empty.
    QTest::newRow("out of the grid and back in")
        << QList<QPoint>{CellCentre(13, 5), QPoint(850, 170), QPoint(850, 130), CellCentre(13, 3)}
        << int(Qt::LeftButton) << QList<int>{13, 3, 3, 13, 5, 3};
    // From column -1 the line runs left through column -2 and the strip, which belongs to the same
    // column. Below x 0 there is no cell, so nothing more is added.
    QTest::newRow("out of the window on the left, through the strip left of the grid")
        << QList<QPoint>{QPoint(80, 110), QPoint(-30, 110)} << int(Qt::LeftButton)
        << QList<int>{-2, 2, 3, -1, 2, 3};
    // The first leg stays at y 30, above the grid, and the second at x -20, left of the strip. No
    // cell is touched, so no undo step may appear either.
    QTest::newRow("down outside the window, left of the strip")
        << QList<QPoint>{QPoint(141, 30), QPoint(-20, 30), QPoint(-20, 110)} << int(Qt::LeftButton)
        << QList<int>();
  }
  void dragPaintsEveryCellItEntersAsOneUndoStep() {
    QFETCH(QList<QPoint>, path);
    QFETCH(int, button);
    QFETCH(QList<int>, bricks);
    Editor& e = Open();
    e.Press("Button1");
    e.SelectKind(3);
    e.Drag(path, Qt::MouseButton(button));
    QCOMPARE(Bricks(e.Form.LevelGrid()), bricks);
    // A whole stroke is one step, and a stroke that changes nothing leaves none. The exact count
    // also shows that pressing New on a grid that was already empty adds no step.
    QCOMPARE(e.Form.UndoStack().count(), bricks.isEmpty() ? 0 : 1);
    e.Keys(kUndo);
    QCOMPARE(e.Form.LevelGrid().BrickCount(), 0);
    e.Keys(kRedo);
    QCOMPARE(Bricks(e.Form.LevelGrid()), bricks);
  }

  void movingWithoutAButtonPlacesNothing() {
    Editor& e = Open();
    e.Press("Button1");
    QTest::mouseClick(&e.Form, Qt::LeftButton, {}, CellCentre(0, 0));
    // The click has released the button, so these moves cross four cells with nothing held. They
    // must neither paint nor go on with the earlier stroke.
    for (int column = 1; column <= 4; ++column) QTest::mouseMove(&e.Form, CellCentre(column, 0));
    QCOMPARE(Bricks(e.Form.LevelGrid()), QList<int>({0, 0, 1}));
  }

  // A relative name is the player's: saved into the player's folder (its levels/ made when
  // missing), never into the working folder; loaded from the player's folder, else from the
  // game's data folder, as the game finds its levels. The title names the file.
  void relativeNamesAreThePlayersAndFallBackToTheShippedLevels() {
    // Taken before the change into work, so that the paths built from it stay absolute and keep
    // pointing at the same places.
    const QDir here = QDir::current();
    // The player folder is deliberately not made here: the save below has to create it together
    // with levels.
    QVERIFY(here.mkpath("data/levels") && here.mkpath("work"));
    WriteAll("data/levels/lev7.lev", "1\r\n3\r\n4\r\n5\r\n");
    const tessaril::formats::Folders folders{here.absoluteFilePath("data").toStdString(),
                                             here.absoluteFilePath("player").toStdString(),
                                             {}};
    // An empty folder of its own as the current one. Anything written relative to the current
    // folder would land here and show up in the listing further down.
    QVERIFY(QDir::setCurrent("work"));
    Editor& e = Open(folders);
    e.SetFileName("levels/lev7.lev");
    e.Press("Button2");
    QCOMPARE(e.Messages.Errors, QStringList());
    QCOMPARE(Bricks(e.Form.LevelGrid()), QList<int>({3, 4, 5}));
    QCOMPARE(e.Form.windowTitle(),
             here.absoluteFilePath("data/levels/lev7.lev") + QString(" — Level Editor v1.0"));
    // Makes the level differ from the shipped one, so the later load shows which of the two files
    // was read.
    e.Place({0, 0, 9});
    e.Press("Button3");
    QCOMPARE(e.Messages.Errors, QStringList());
    QCOMPARE(e.Messages.Infos, QStringList({"Сохранено"}));
    const QString saved = here.absoluteFilePath("player/levels/lev7.lev");
    QCOMPARE(ReadAll(saved), QByteArray("2\r\n0\r\n0\r\n9\r\n3\r\n4\r\n5\r\n"));
    QCOMPARE(ReadAll(here.absoluteFilePath("data/levels/lev7.lev")),
             QByteArray("1\r\n3\r\n4\r\n5\r\n"));
    QCOMPARE(e.Form.windowTitle(), saved + QString(" — Level Editor v1.0"));
    QCOMPARE(QDir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    // From now on the name loads the player's level.
    e.Press("Button1");
    // New drops the link to the file and the title loses its path, while the box keeps the name
    // for the Load that follows.
    QCOMPARE(e.Form.windowTitle(), QString("Level Editor v1.0"));
    e.Press("Button2");
    QCOMPARE(Bricks(e.Form.LevelGrid()), QList<int>({0, 0, 9, 3, 4, 5}));
    // An absolute name is itself.
    e.SetFileName(here.absoluteFilePath("mine.lev"));
    e.Press("Button3");
    QCOMPARE(ReadAll(here.absoluteFilePath("mine.lev")), ReadAll(saved));
    QVERIFY(QDir::setCurrent(here.absolutePath()));
  }

  // Saving a shipped level's name where the player's folder holds a link to the installed file
  // (as older versions left it): the link is replaced by the player's own file and the installed
  // level stays as it was, for an ordinary user (who could not write it) and for root (who
  // could).
  void savingOverALinkToAShippedLevelWritesThePlayersOwnFile_data() {
    QTest::addColumn<bool>("ordinaryUser");
    QTest::newRow("an ordinary user") << true;
    QTest::newRow("root") << false;
  }
  void savingOverALinkToAShippedLevelWritesThePlayersOwnFile() {
    QFETCH(bool, ordinaryUser);
    const QDir here = QDir::current();
    QVERIFY(here.mkpath("share/games/tessaril/levels") && here.mkpath("player/levels"));
    const QString installed = here.absoluteFilePath("share/games/tessaril/levels/lev1.lev");
    const QByteArray shipped = "1\r\n5\r\n5\r\n1\r\n";
    WriteAll(installed, shipped);
    QVERIFY(QFile::link(installed, "player/levels/lev1.lev"));
    // Neither the installed file nor its folder allows writing, so under ordinary permissions the
    // level can be neither changed in place nor replaced through its folder.
    QVERIFY(QFile::setPermissions(installed, QFile::ReadOwner | QFile::ReadGroup));
    QVERIFY(QFile::setPermissions(here.absoluteFilePath("share/games/tessaril/levels"),
                                  QFile::ReadOwner | QFile::ExeOwner));
    Editor& e = Open({here.absoluteFilePath("share/games/tessaril").toStdString(),
                      here.absoluteFilePath("player").toStdString(),
                      {}});
    e.Press("Button1");
    e.Place({2, 3, 4});
    e.SetFileName("levels/lev1.lev");
    {
      // Held by a pointer in a block of its own, so that in the first row it applies to the save
      // and ends before the permissions are restored.
      std::unique_ptr<PermissionsBind> bind;
      if (ordinaryUser) bind = std::make_unique<PermissionsBind>();
      e.Press("Button3");
    }
    // Removing a file needs write permission on its folder. This comes before the checks because a
    // failed QCOMPARE leaves the function at once, and the folder still has to be cleared away
    // afterwards.
    QVERIFY(QFile::setPermissions(here.absoluteFilePath("share/games/tessaril/levels"),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QCOMPARE(e.Messages.Errors, QStringList());
    QCOMPARE(e.Messages.Infos, QStringList({"Сохранено"}));
    const QFileInfo own("player/levels/lev1.lev");
    // Writing through the link would have left it in place and changed the installed file. The
    // checks below look at both files, and at the installed folder for a leftover.
    QVERIFY(!own.isSymLink());
    QCOMPARE(ReadAll(own.filePath()), QByteArray("1\r\n2\r\n3\r\n4\r\n"));
    QCOMPARE(ReadAll(installed), shipped);
    QCOMPARE(QDir("share/games/tessaril/levels").entryList(QDir::Files), QStringList({"lev1.lev"}));
  }

  void saveWritesTheLevelAndLoadReadsItBack_data() {
    QTest::addColumn<QList<int>>("bricks");
    QTest::addColumn<QByteArray>("file");
    // A level file is the number of bricks and then column, row and kind for each, every number on
    // a line ending in CR LF. An empty grid is the count 0 alone.
    QTest::newRow("empty grid") << QList<int>() << QByteArray("0\r\n");
    // Placed in the opposite order to the one expected in the file: saving goes by column and then
    // by row, whatever the order of the clicks.
    QTest::newRow("two bricks in the corners")
        << QList<int>{13, 15, 9, -2, 0, 2} << QByteArray("2\r\n-2\r\n0\r\n2\r\n13\r\n15\r\n9\r\n");
    QTest::newRow("one column, top to bottom")
        << QList<int>{-1, 3, 1, -1, 0, 8} << QByteArray("2\r\n-1\r\n0\r\n8\r\n-1\r\n3\r\n1\r\n");
  }
  void saveWritesTheLevelAndLoadReadsItBack() {
    QFETCH(QList<int>, bricks);
    QFETCH(QByteArray, file);
    Editor& e = Open();
    e.Press("Button1");
    e.Place(bricks);
    e.SetFileName("level.lev");
    e.Press("Button3");
    QCOMPARE(e.Messages.Errors, QStringList());
    QCOMPARE(e.Messages.Infos, QStringList({"Сохранено"}));
    QCOMPARE(ReadAll("level.lev"), file);

    // Read from the grid and not taken from the row's list, which may be in another order than the
    // one Bricks returns.
    const QList<int> saved = Bricks(e.Form.LevelGrid());
    e.Press("Button1");
    QCOMPARE(e.Form.LevelGrid().BrickCount(), 0);
    e.Press("Button2");
    QCOMPARE(e.Messages.Errors, QStringList());
    QVERIFY(e.Form.GridShown());
    QCOMPARE(Bricks(e.Form.LevelGrid()), saved);
  }

  void fullGridRoundTripsCellForCellAndByteForByte() {
    Editor& e = Open();
    e.Press("Button1");
    QList<int> bricks;
    QByteArray expected = "256\r\n";
    for (int column = -2; column <= 13; ++column) {
      for (int row = 0; row <= 15; ++row) {
        // Runs through 1 to 9 and is never 0, so each cell holds a brick and vertical or
        // horizontal neighbours differ. Cell (-2, 0) gets 1, and cell (13, 15) gets 30 % 9 + 1 =
        // 4. Swapped rows and columns would still match this symmetric pattern in the kinds, not
        // in the coordinates written.
        const int kind = (column + 2 + row) % 9 + 1;
        bricks << column << row << kind;
        expected += QByteArray::number(column) + "\r\n" + QByteArray::number(row) + "\r\n" +
                    QByteArray::number(kind) + "\r\n";
      }
    }
    e.Place(bricks);
    QCOMPARE(Bricks(e.Form.LevelGrid()), bricks);
    e.SetFileName("full.lev");
    e.Press("Button3");
    const QByteArray written = ReadAll("full.lev");
    QCOMPARE(written, expected);
    // One line for the count and three for each of the 16 * 16 bricks: 1 + 3 * 256 = 769.
    QCOMPARE(written.count('\n'), 769);

    // New empties the grid, so what is compared and saved again under another name comes from the
    // file.
    e.Press("Button1");
    e.Press("Button2");
    QCOMPARE(Bricks(e.Form.LevelGrid()), bricks);
    e.SetFileName("again.lev");
    e.Press("Button3");
    QCOMPARE(ReadAll("again.lev"), written);
    QCOMPARE(e.Messages.Errors, QStringList());
  }

  void loadReadsFilesTheEditorNeverWrites_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QList<int>>("bricks");
    QTest::addColumn<QString>("error");  // a part of the expected message, or empty for none
    QTest::newRow("two records for one cell keep the later kind")
        << QByteArray("2\r\n0\r\n0\r\n3\r\n0\r\n0\r\n7\r\n") << QList<int>{0, 0, 7} << QString();
    QTest::newRow("a non-number stops the load and keeps the records before it")
        << QByteArray("3\r\n1\r\n2\r\n4\r\n5\r\nx7\r\n6\r\n9\r\n9\r\n9\r\n") << QList<int>{1, 2, 4}
        << QString("bad.lev': в строке 6");
    // Column 14, row 16 and kind 10 are each one past their limit. Those records are passed over
    // without a message, and reading goes on to the last one, which is stored.
    QTest::newRow("records outside the grid or the kinds are not stored")
        << QByteArray("4\r\n14\r\n0\r\n1\r\n0\r\n16\r\n1\r\n2\r\n3\r\n10\r\n-1\r\n3\r\n5\r\n")
        << QList<int>{-1, 3, 5} << QString();
    // The blank line is passed over and "4 8" gives 4, the rest of its line being ignored. The
    // records are thus (4, 5, 6) and (-2, 15, 9), listed here in Bricks order.
    QTest::newRow("LF line ends, extra text and empty lines")
        << QByteArray("2\n\n4 8\n5\n6\n-2\n15\n9\n") << QList<int>{-2, 15, 9, 4, 5, 6} << QString();
    // The count promises two records and the file holds one. The numbers missing at the end read
    // as 0, which makes a second record of kind 0 at (0, 0) and erases the 8 just stored there.
    QTest::newRow("a missing record empties column 0, row 0")
        << QByteArray("2\r\n0\r\n0\r\n8\r\n") << QList<int>() << QString();
    const QByteArray brick = "1\r\n0\r\n0\r\n5\r\n";
    // 16 * 1024 * 1024 = 16777216 bytes. The brick takes 12 of them and blanks fill the rest, so
    // this row ends exactly on the bound, which still counts as whole. The next row is one byte
    // longer and must give the message, yet keep the brick.
    const qsizetype bound = 16 << 20;
    QTest::newRow("a file of 16 MB is read whole")
        << brick + QByteArray(bound - brick.size(), ' ') << QList<int>{0, 0, 5} << QString();
    QTest::newRow("a longer one to its 16th MB, and said so")
        << brick + QByteArray(bound + 1 - brick.size(), ' ') << QList<int>{0, 0, 5}
        << QString("Прочитаны только первые 16 МБ файла 'bad.lev': он длиннее");
  }
  void loadReadsFilesTheEditorNeverWrites() {
    QFETCH(QByteArray, file);
    QFETCH(QList<int>, bricks);
    QFETCH(QString, error);
    WriteAll("bad.lev", file);
    Editor& e = Open();
    e.Place({3, 3, 1});  // discarded by the load, which starts with New
    e.SetFileName("bad.lev");
    e.Press("Button2");
    QVERIFY(e.Form.GridShown());
    QCOMPARE(Bricks(e.Form.LevelGrid()), bricks);
    if (error.isEmpty()) {
      QCOMPARE(e.Messages.Errors, QStringList());
    } else {
      QCOMPARE(e.Messages.Errors.size(), 1);
      QVERIFY2(e.Messages.Errors[0].contains(error), qPrintable(e.Messages.Errors[0]));
    }
  }

  void loadingAMissingFileReportsItAndShowsAnEmptyGrid() {
    Editor& e = Open();
    e.Place({3, 3, 1});
    e.SetFileName("nowhere.lev");
    e.Press("Button2");
    QCOMPARE(e.Messages.Errors.size(), 1);
    // The message gives the name as typed, followed by the system's reason. The load has already
    // started with New by then, so the old brick is gone and the empty grid is shown.
    QCOMPARE(e.Messages.Errors[0],
             QString("Не удалось прочитать 'nowhere.lev': No such file or directory"));
    QVERIFY(e.Form.GridShown());
    QCOMPARE(e.Form.LevelGrid().BrickCount(), 0);
  }

  // A named pipe typed into the file name box: refused at once, named in the message, and the
  // editor goes on (a reader waiting for the pipe's writer would freeze it).
  void loadingANamedPipeReportsItWithoutWaiting() {
    QVERIFY(tessaril::testing::MakeNamedPipe("pipe.lev"));
    Editor& e = Open();
    e.Place({3, 3, 1});
    e.SetFileName("pipe.lev");
    // Started before the load, since a load that waited for a writer would never reach a later
    // line. Stop tells whether the watchdog had to step in.
    tessaril::testing::PipeWatchdog watchdog("pipe.lev");
    e.Press("Button2");
    QVERIFY2(!watchdog.Stop(), "the editor waited for a writer on the named pipe");
    QCOMPARE(e.Messages.Errors,
             QStringList({"Не удалось прочитать 'pipe.lev': not a regular file"}));
    QVERIFY(e.Form.GridShown());
    QCOMPARE(e.Form.LevelGrid().BrickCount(), 0);
  }

  void failedSaveReportsAndKeepsThePreviousLevel_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("diskFull");
    // The name is that of the existing level, so a save that wrote straight into that file would
    // damage it. The second row fails before any data is written, because the folder is missing.
    QTest::newRow("writing fails part way") << "level.lev" << true;
    QTest::newRow("folder does not exist") << "missing/level.lev" << false;
  }
  void failedSaveReportsAndKeepsThePreviousLevel() {
    QFETCH(QString, name);
    QFETCH(bool, diskFull);
    const QByteArray previous = "1\r\n0\r\n0\r\n5\r\n";
    WriteAll("level.lev", previous);
    Editor& e = Open();
    e.Press("Button1");
    e.Place({1, 1, 1, 2, 2, 2});
    e.SetFileName(name);
    {
      // Allows files of 0 bytes, so the first write of data fails. The limit ends with the block,
      // before the checks read the files back.
      std::unique_ptr<FileSizeLimit> limit;
      if (diskFull) limit = std::make_unique<FileSizeLimit>(0);
      e.Press("Button3");
    }
    QCOMPARE(e.Messages.Infos, QStringList());
    QCOMPARE(e.Messages.Errors.size(), 1);
    // Named by its full path: a relative name is no longer the working folder's.
    const QString file = QDir::current().absoluteFilePath(name);
    QVERIFY2(e.Messages.Errors[0].startsWith("Cannot write '" + file + "': "),
             qPrintable(e.Messages.Errors[0]));
    // Something must follow the fixed beginning of the message: the reason for the failure, whose
    // wording is left open.
    QVERIFY(e.Messages.Errors[0].size() > QString("Cannot write '" + file + "': ").size());
    QCOMPARE(ReadAll("level.lev"), previous);
    QCOMPARE(QDir().entryList(QDir::Files), QStringList({"level.lev"}));  // no temporary left
  }

  // Under LANG=C (or a locale that is not installed) a Russian editor says why in Russian
  // letters, the system's reason too, not in the C library's transliteration.
  void failedSaveSaysWhyInTheToolsLanguage() {
    QVERIFY(QDir().mkdir("locked"));
    // Readable and searchable but not writable, so no file can be created in it.
    QVERIFY(QFile::setPermissions("locked", QFile::ReadOwner | QFile::ExeOwner));
    Editor& e = Open();
    e.SetFileName("locked/level.lev");
    {
      // Puts the Russian messages in force for this one save; with none set,
      // failedSaveReportsAndKeepsThePreviousLevel expects the same failure in English. The guard
      // after it makes the folder's mode count for the test's user, and both end with the block.
      const ToolMessagesForTest messages(QStringLiteral("ru"),
                                         QDir::cleanPath(TESSARIL_TRANSLATIONS_DIR "/../locale"));
      const PermissionsBind bound;
      e.Press("Button3");
    }
    QCOMPARE(e.Messages.Errors, QStringList({"Не удаётся записать «" +
                                             QDir::current().absoluteFilePath("locked/level.lev") +
                                             "»: отказано в доступе"}));
    QCOMPARE(e.Messages.Infos, QStringList());
  }

  // Every box the editor shows is wide enough for its title as a window manager draws it, bold,
  // between the bar's icon and its three buttons (openbox's take about 90 pixels).
  void boxTitlesFitTheirTitleBars() {
    // The display name belongs to the whole application, so it is put back below, ahead of the
    // QVERIFY2, which would leave the function on a failure.
    const QString oldName = QGuiApplication::applicationDisplayName();
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Level Editor v1.0"));  // as main()
    tessaril::tools::MessageBoxes boxes;
    QStringList short_;
    // Each box call blocks until its box is closed, so this has to run before the call. The zero
    // timer then fires inside the box's own event loop, measures the box on the screen and closes
    // it.
    const auto measureAndClose = [&] {
      QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        QFont bold = box->font();
        bold.setBold(true);
        const int needed = QFontMetrics(bold).horizontalAdvance(box->windowTitle()) + 90;
        if (box->width() < needed) {
          short_ << QStringLiteral("'%1' over '%2': %3 wide, needs %4")
                        .arg(box->windowTitle(), box->text())
                        .arg(box->width())
                        .arg(needed);
        }
        // Any button ends the box, and its answer is not used here. Boxes that are too narrow are
        // collected in short_, so one run reports them together.
        box->buttons().constLast()->click();
      });
    };
    measureAndClose();
    boxes.Info(nullptr, QStringLiteral("Сохранено"));
    measureAndClose();
    boxes.Error(nullptr, QStringLiteral("Ошибка"));
    measureAndClose();
    boxes.AskToSave(nullptr, QStringLiteral("Да?"));
    QGuiApplication::setApplicationDisplayName(oldName);
    QVERIFY2(short_.isEmpty(), qPrintable(short_.join("; ")));
  }

  // The manual pages name the window's buttons and boxes as the window shows them: both pages
  // in Russian, the program's own language, and the English page in English too.
  void manualPagesNameTheWindowsLabels() {
    // The quoted names on a page, spaces at their ends and line breaks in them left out.
    const auto quoted = [](const QString& page) {
      // The page is rendered to UTF-8 text with lines of 2000 characters, so that names are rarely
      // broken, and without bold or underline sequences inside them. An empty list means that
      // groff could not be started, took over 20 seconds or failed; the caller then skips the
      // test.
      QProcess groff;
      groff.start(QStringLiteral("groff"), {"-k", "-Tutf8", "-man", "-rLL=2000n", "-P-cbou",
                                            QStringLiteral(TESSARIL_MAN_DIR "/") + page});
      QStringList names;
      if (!groff.waitForFinished(20000) || groff.exitCode() != 0) return names;
      const QString text = QString::fromUtf8(groff.readAllStandardOutput());
      // Pairs the straight quotes from left to right, so one unpaired quote on a page would shift
      // every name after it.
      for (const auto& match : QRegularExpression("\"([^\"]*)\"").globalMatch(text))
        names << match.captured(1).simplified();
      return names;
    };
    const QStringList russianPage = quoted(QStringLiteral("ru/tessaril-editor.6"));
    const QStringList englishPage = quoted(QStringLiteral("tessaril-editor.6"));
    if (russianPage.isEmpty() || englishPage.isEmpty()) QSKIP("groff cannot render the pages");
    // Every caption of a button, and the captions of the file name box and the kind box.
    const auto labels = [](TForm1& form) {
      // simplified() trims the ends and joins inner blanks as it does for the names on the page,
      // so the caption "О нас " is compared as "О нас".
      QStringList found;
      for (const QAbstractButton* button : form.findChildren<QAbstractButton*>())
        if (!button->text().isEmpty()) found << button->text().simplified();
      for (const char* name : {"Label3", "Label4"})
        found << form.findChild<QLabel*>(QLatin1String(name))->text().simplified();
      return found;
    };
    // Collects each label missing from either page, in either language, so one failure message
    // shows the whole list.
    QStringList missing;
    const auto check = [&](const QStringList& shown, const QStringList& page, const char* which) {
      for (const QString& label : shown) {
        if (!page.contains(label))
          missing << QStringLiteral("%1 page: \"%2\"").arg(QLatin1String(which), label);
      }
    };
    const QStringList russian = labels(Open().Form);
    // Makes sure the labels are in the expected language and not an empty list, which check would
    // pass without a word. The English part has a line for the same purpose.
    QVERIFY(russian.contains("Выбран тип:"));
    check(russian, russianPage, "Russian");
    check(russian, englishPage, "English");
    {
      // Must be in force before the editor is opened. Open builds a new one here and drops the
      // Russian window, whose labels were copied into the list above.
      const tessaril::tools::ToolTranslation english(QStringLiteral("en"), "tessaril-editor",
                                                     TESSARIL_TRANSLATIONS_DIR);
      const QStringList inEnglish = labels(Open().Form);
      QVERIFY(inEnglish.contains("Brick kind:"));
      check(inEnglish, englishPage, "English");
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join('\n')));
  }

  // The grid is painted whole at every exposure: red frames on black, bricks as the game draws
  // them (kinds keyed on black let the cell show through).
  void gridIsPaintedWheneverExposed() {
    Editor& e = Open();
    const QPoint inside = CellCentre(0, 0);
    // Before New the grid is not painted, so the place where a cell will be still shows the
    // window's background.
    QVERIFY(e.Form.grab().toImage().pixelColor(inside) != QColor(Qt::black));  // not shown yet

    e.Press("Button1");
    const QList<int> bricks = {1, 0, 1, 2, 0, 2, 3, 0, 7};
    e.Place(bricks);
    const QImage window = e.Form.grab().toImage();
    // The top left pixel of the cell, at (116, 80). The row gets + 1 because row 0 starts at 60
    // and not at 40.
    const QPoint emptyCell(16 + 2 * 50, 40 + 2 * 20);  // column 0, row 1
    for (int y = 0; y < 20; ++y) {
      for (int x = 0; x < 50; ++x) {
        // The frame is the outermost ring of pixels inside each 50 by 20 cell, so neighbouring
        // cells do not share a line.
        const bool frame = x == 0 || y == 0 || x == 49 || y == 19;
        QCOMPARE(window.pixelColor(emptyCell + QPoint(x, y)), QColor(frame ? Qt::red : Qt::black));
      }
    }
    for (qsizetype i = 0; i < bricks.size(); i += 3) {
      const int kind = bricks[i + 2];
      // The picture without any transparency serves as the reference, since the expected
      // see-through pixels are worked out below.
      const QImage stored = tessaril::editor::StoredBrickPicture(kind);
      // The brick at column 1, row 0 starts at x = 16 + 3 * 50 = 166 and y = 40 + 20 = 60.
      const QPoint origin(16 + (bricks[i] + 2) * 50, 40 + (bricks[i + 1] + 1) * 20);
      for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 50; ++x) {
          QColor expected = stored.pixelColor(x, y);
          // For kinds keyed on black, a black pixel is a hole: on the cell's rim the red frame
          // shows through it, elsewhere the black of the cell. Other kinds must show their black
          // pixels as they are, even over the frame.
          if (tessaril::editor::IsKeyedOnBlack(kind) && expected == QColor(Qt::black)) {
            const bool frame = x == 0 || y == 0 || x == 49 || y == 19;
            expected = frame ? QColor(Qt::red) : QColor(Qt::black);
          }
          QCOMPARE(window.pixelColor(origin + QPoint(x, y)), expected);
        }
      }
    }
  }

  void redrawRequestsMergeIntoOnePaint() {
    Editor& e = Open();
    e.Press("Button1");
    QTest::qWait(50);  // let the paints of the click and of New happen
    struct PaintCounter : QObject {
      int Paints = 0;
      // Returning false passes each event on, so the widget still paints as usual while it is
      // being watched.
      bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++Paints;
        return false;
      }
    } counter;
    e.Control<QWidget>("PaintBox1")->installEventFilter(&counter);
    // A click, a change of the kind and "Обновить" each ask for a redraw before the loop runs.
    for (int i = 0; i < 5; ++i) e.Form.RequestRedraw();
    // Nothing may be painted inside RequestRedraw itself; the requests wait for the event loop,
    // which the next line runs. Five of them then give one paint.
    QCOMPARE(counter.Paints, 0);
    QTest::qWait(50);
    QCOMPARE(counter.Paints, 1);
  }

  void paletteHoldsTheNineBricksKeyedAsInTheGame() {
    const auto palette = tessaril::editor::LoadPalette();
    for (int kind = 1; kind <= 9; ++kind) {
      // The palette is indexed from 0 and the kinds from 1; kind 0 has no picture in it.
      const QImage stored = tessaril::editor::StoredBrickPicture(kind);
      QCOMPARE(stored.size(), QSize(50, 20));
      const QImage shown = palette[kind - 1].toImage();
      QCOMPARE(shown.size(), QSize(50, 20));
      for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 50; ++x) {
          // The mask drops the alpha byte, so only the colour decides whether a pixel counts as
          // black.
          const bool black = (stored.pixel(x, y) & 0xffffffu) == 0;
          const bool transparent = qAlpha(shown.pixel(x, y)) == 0;
          // Checks both directions at once: black pixels of keyed kinds must be transparent, and
          // no other pixel may be, including black ones of the remaining kinds.
          QCOMPARE(transparent, black && tessaril::editor::IsKeyedOnBlack(kind));
        }
      }
    }
  }

  void aboutShowsTheNoteAndExitCloses() {
    Editor& e = Open();
    e.Press("BitBtn2");
    QCOMPARE(e.Messages.Infos, QStringList({"Редактор уровней для Zelvorin2- Tessaril."}));
    QVERIFY(e.Form.isVisible());
    e.Press("BitBtn1");
    QVERIFY(!e.Form.isVisible());
    QCOMPARE(e.Messages.Errors, QStringList());
  }

  // Each change is undone with Ctrl+Z and redone with Ctrl+Shift+Z or Ctrl+Y, the count line
  // following the grid.
  void undoAndRedoEveryChange_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<QList<int>>("after");
    // Must match the bricks that the test places before the change. In the row lists the added
    // bricks come last because their columns are higher, as Bricks order demands.
    const QList<int> before = {1, 1, 2, 2, 2, 5};
    QTest::newRow("click") << "click" << (before + QList<int>{5, 5, 3});
    QTest::newRow("click erasing") << "erase" << QList<int>{2, 2, 5};
    QTest::newRow("stroke") << "stroke" << (before + QList<int>{6, 0, 3, 7, 0, 3, 8, 0, 3});
    QTest::newRow("New") << "new" << QList<int>();
    QTest::newRow("Load") << "load" << QList<int>{0, 0, 9, 13, 15, 4};
    // A failed load has already cleared the grid, and that clearing must be undoable like any
    // other change.
    QTest::newRow("Load of a missing file") << "load missing" << QList<int>();
  }
  void undoAndRedoEveryChange() {
    QFETCH(QString, change);
    QFETCH(QList<int>, after);
    WriteAll("other.lev", "2\r\n0\r\n0\r\n9\r\n13\r\n15\r\n4\r\n");
    Editor& e = Open();
    e.Press("Button1");
    e.Place({1, 1, 2, 2, 2, 5});
    const QList<int> before = Bricks(e.Form.LevelGrid());
    // Placing left the selector at 5, the last brick's kind. Kind 3 lets the new bricks be told
    // from the old ones.
    e.SelectKind(3);
    if (change == "click") e.ClickCell(5, 5);
    if (change == "erase") {
      e.SelectKind(0);
      e.ClickCell(1, 1);
    }
    if (change == "stroke") e.Drag({CellCentre(6, 0), CellCentre(8, 0)});
    if (change == "new") e.Press("Button1");
    if (change.startsWith("load")) {
      e.SetFileName(change == "load" ? "other.lev" : "missing.lev");
      e.Press("Button2");
    }
    // QCOMPARE returns from the lambda and not from the test, so after a mismatch the later steps
    // still run; the test is marked as failed all the same.
    const auto shows = [&e](const QList<int>& bricks) {
      QCOMPARE(Bricks(e.Form.LevelGrid()), bricks);
      QCOMPARE(e.CountLine(), QString("Кирпичей: %1").arg(bricks.size() / 3));
    };
    shows(after);
    e.Keys(kUndo);
    shows(before);
    e.Keys(kRedo);
    shows(after);
    e.Keys(kUndo);
    shows(before);
    e.Keys(kRedoToo);
    shows(after);
    e.Keys(kRedoToo);  // nothing more to redo
    shows(after);
    QVERIFY(e.Form.GridShown());
  }

  void shortcutsRunTheFileCommands_data() {
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<QList<int>>("bricks");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("launches");
    const QByteArray kept = "1\r\n0\r\n0\r\n5\r\n";
    // The grid holds an unsaved brick here, and no answer is queued for the recorder. New and Load
    // are expected to go on without writing it, so the recorder's reply in that case must allow
    // this.
    QTest::newRow("Ctrl+N: New") << QKeySequence(Qt::CTRL | Qt::Key_N) << QList<int>() << kept << 0;
    QTest::newRow("Ctrl+O: Load") << QKeySequence(Qt::CTRL | Qt::Key_O) << QList<int>{0, 0, 5}
                                  << kept << 0;
    QTest::newRow("Ctrl+S: Save") << QKeySequence(Qt::CTRL | Qt::Key_S) << QList<int>{3, 3, 1}
                                  << QByteArray("1\r\n3\r\n3\r\n1\r\n") << 0;
    // Playing starts the game once and leaves both the level's file and the grid alone.
    QTest::newRow("F5: play") << QKeySequence(Qt::Key_F5) << QList<int>{3, 3, 1} << kept << 1;
  }
  void shortcutsRunTheFileCommands() {
    QFETCH(QKeySequence, keys);
    QFETCH(QList<int>, bricks);
    QFETCH(QByteArray, file);
    QFETCH(int, launches);
    WriteAll("level.lev", "1\r\n0\r\n0\r\n5\r\n");
    Editor& e = Open();
    e.Press("Button1");
    e.Place({3, 3, 1});
    e.SetFileName("level.lev");  // the keyboard is in the box: the shortcuts work from there too
    e.Keys(keys);
    QCOMPARE(Bricks(e.Form.LevelGrid()), bricks);
    QCOMPARE(ReadAll("level.lev"), file);
    QCOMPARE(e.Launches.size(), launches);
    QCOMPARE(e.Messages.Errors, QStringList());
  }

  void countLineShowsTheGameGoalAndWarnsWhenEmpty_data() {
    QTest::addColumn<QList<int>>("bricks");
    QTest::addColumn<int>("goal");
    QTest::newRow("new level") << QList<int>() << 0;
    QTest::newRow("one brick") << QList<int>{4, 4, 1} << 1;
    // The second brick replaces the first in its cell, so the goal counts occupied cells and not
    // clicks.
    QTest::newRow("one cell given twice") << QList<int>{4, 4, 1, 4, 4, 9} << 1;
    QTest::newRow("placed and erased") << QList<int>{4, 4, 1, 4, 4, 0} << 0;
    QTest::newRow("corners") << QList<int>{-2, 0, 2, 13, 0, 3, -2, 15, 4, 13, 15, 5} << 4;
  }
  void countLineShowsTheGameGoalAndWarnsWhenEmpty() {
    QFETCH(QList<int>, bricks);
    QFETCH(int, goal);
    Editor& e = Open();
    e.Press("Button1");
    e.Place(bricks);
    QCOMPARE(e.Form.LevelGoal(), goal);
    QCOMPARE(e.CountLine(), QString("Кирпичей: %1").arg(goal));
    QCOMPARE(e.WarnsEmpty(), goal == 0);
    // The warning's text is set even while the label is hidden, so it is compared in every row.
    QCOMPARE(e.Control<QLabel>("EmptyWarning")->text(),
             QString("Уровень пуст: игра сочтёт его пройденным сразу."));
    // The game's goal is the count the saved file declares, every record of which it keeps.
    e.SetFileName("goal.lev");
    e.Press("Button3");
    // Splitting at the line feed leaves the carriage return on the first line and an empty piece
    // after the last. A goal of 4 gives 1 + 3 * 4 + 1 = 14 pieces.
    const QList<QByteArray> lines = ReadAll("goal.lev").split('\n');
    QCOMPARE(lines.first(), QByteArray::number(goal) + "\r");
    QCOMPARE(lines.size(), 1 + 3 * goal + 1);
  }

  void countLineFollowsLoad() {
    // Two records for one cell: the editor keeps one brick, and saves one.
    WriteAll("twice.lev", "3\r\n0\r\n0\r\n3\r\n0\r\n0\r\n7\r\n5\r\n5\r\n1\r\n");
    Editor& e = Open();
    // A freshly opened editor already warns, before New is pressed, because its level is empty.
    QVERIFY(e.WarnsEmpty());
    e.SetFileName("twice.lev");
    e.Press("Button2");
    // Three records fall on two cells, so the line shows the bricks held in the grid and not the
    // count of 3 declared in the file.
    QCOMPARE(e.CountLine(), QString("Кирпичей: 2"));
    QVERIFY(!e.WarnsEmpty());
  }

  // New, Load and Exit ask before they lose changes, and only then; the answer saves, goes
  // on without saving, or keeps everything as it was.
  void unsavedChangesAreAskedAbout_data() {
    QTest::addColumn<Command>("command");
    QTest::addColumn<bool>("modified");
    QTest::addColumn<SaveChoice>("answer");
    const std::pair<Command, const char*> commands[] = {
        {Command::New, "New"}, {Command::Load, "Load"}, {Command::Exit, "Exit"}};
    const std::pair<SaveChoice, const char*> answers[] = {{SaveChoice::Save, "save"},
                                                          {SaveChoice::Discard, "discard"},
                                                          {SaveChoice::Cancel, "cancel"}};
    for (const auto& [command, name] : commands) {
      // With nothing changed the answer should not be used. Cancel is queued so that a question
      // asked by mistake would stop the command and make the row fail.
      QTest::addRow("%s, nothing changed", name) << command << false << SaveChoice::Cancel;
      for (const auto& [answer, answerName] : answers) {
        QTest::addRow("%s, changed, %s", name, answerName) << command << true << answer;
      }
    }
  }
  void unsavedChangesAreAskedAbout() {
    QFETCH(Command, command);
    QFETCH(bool, modified);
    QFETCH(SaveChoice, answer);
    WriteAll("other.lev", "1\r\n0\r\n0\r\n5\r\n");
    Editor& e = Open();
    e.Press("Button1");
    e.Place({1, 1, 1});
    e.SetFileName("mine.lev");
    // Gives the level a file of its own and a clean state, from which the modified rows then
    // depart by one brick.
    e.Press("Button3");
    const QByteArray saved = ReadAll("mine.lev");
    if (modified) e.Place({4, 4, 2});
    QCOMPARE(e.Form.Modified(), modified);
    const QList<int> edited = Bricks(e.Form.LevelGrid());
    const QByteArray editedFile = "2\r\n1\r\n1\r\n1\r\n4\r\n4\r\n2\r\n";
    e.Messages.Answers = {answer};

    if (command == Command::New) e.Press("Button1");
    if (command == Command::Load) {
      e.SetFileName("other.lev");
      e.Press("Button2");
    }
    if (command == Command::Exit) e.Press("BitBtn1");

    // Load names the level's own file, not the one it is about to read.
    const QStringList asked = {"Уровень изменён. Сохранить его в «mine.lev»?"};
    QCOMPARE(e.Messages.Questions, modified ? asked : QStringList());
    // The file changes in a single case: there were changes and the answer was to save them.
    // Discard and Cancel both leave the earlier save in place.
    QCOMPARE(ReadAll("mine.lev"), modified && answer == SaveChoice::Save ? editedFile : saved);
    QCOMPARE(ReadAll("other.lev"), QByteArray("1\r\n0\r\n0\r\n5\r\n"));
    // Cancel stops the command only when there was something to ask about. An unmodified level
    // goes on, whatever answer is queued.
    const bool wentOn = !modified || answer != SaveChoice::Cancel;
    if (command == Command::Exit) {
      QCOMPARE(e.Form.isVisible(), !wentOn);
    } else {
      const QList<int> next = command == Command::New ? QList<int>() : QList<int>{0, 0, 5};
      QCOMPARE(Bricks(e.Form.LevelGrid()), wentOn ? next : edited);
      // After New or Load the level counts as unchanged. If the command was cancelled, the edits
      // are still there and still unsaved.
      QCOMPARE(e.Form.Modified(), !wentOn);
    }
    QCOMPARE(e.Messages.Errors, QStringList());
  }

  void modifiedFollowsTheSavedStateThroughUndo() {
    Editor& e = Open();
    e.Press("Button1");
    QVERIFY(!e.Form.Modified());
    e.Place({1, 1, 1});
    QVERIFY(e.Form.Modified());
    e.Keys(kUndo);
    QVERIFY(!e.Form.Modified());  // back to what New gave
    e.Keys(kRedo);
    // Saves under the box's starting name and makes this point of the undo history the clean one.
    // Undoing past it therefore counts as a change, and redoing back to it does not.
    e.Press("Button3");
    QVERIFY(!e.Form.Modified());
    e.Keys(kUndo);
    QVERIFY(e.Form.Modified());  // differs from the saved file
    e.Keys(kRedo);
    e.Press("BitBtn1");
    // The level was back at its saved state, so Exit had nothing to ask.
    QCOMPARE(e.Messages.Questions, QStringList());
    QVERIFY(!e.Form.isVisible());
  }

  void failedSaveOnTheQuestionKeepsTheEditorOpen() {
    Editor& e = Open();
    e.Press("Button1");
    e.Place({1, 1, 1});
    // The folder does not exist, so the save asked for in the answer must fail. Closing anyway
    // would lose the brick, so the window has to stay open and the level modified.
    e.SetFileName("missing/level.lev");
    e.Messages.Answers = {SaveChoice::Save};
    e.Press("BitBtn1");
    QCOMPARE(e.Messages.Errors.size(), 1);
    QVERIFY(e.Form.isVisible());
    QVERIFY(e.Form.Modified());
  }

  // A level never saved has no file of its own: Load asks for one rather than write over the
  // file it is about to read.
  void savingBeforeLoadAsksForAFileWhenTheLevelHasNone_data() {
    QTest::addColumn<QString>("chosen");
    QTest::newRow("a file is chosen") << "named.lev";
    QTest::newRow("the dialog is cancelled") << "";
  }
  void savingBeforeLoadAsksForAFileWhenTheLevelHasNone() {
    QFETCH(QString, chosen);
    WriteAll("other.lev", "1\r\n0\r\n0\r\n5\r\n");
    Editor& e = Open();
    e.Press("Button1");
    e.Place({1, 1, 1});
    // The box names the file to be read. Saving by that name would overwrite it with the unsaved
    // level, which the checks below rule out in both rows.
    e.SetFileName("other.lev");
    e.Messages.Answers = {SaveChoice::Save};
    // An empty string is how the chooser reports a cancelled dialog.
    e.Chosen = chosen.isEmpty() ? QString() : QDir::current().filePath(chosen);
    e.Press("Button2");
    QCOMPARE(e.Messages.Questions, QStringList({"Уровень изменён. Сохранить его?"}));
    // This dialog opens on the name as typed, while the one behind BrowseButton opens on the full
    // path.
    QCOMPARE(e.Offered, QStringList({"other.lev"}));
    QCOMPARE(ReadAll("other.lev"), QByteArray("1\r\n0\r\n0\r\n5\r\n"));
    if (chosen.isEmpty()) {
      QCOMPARE(Bricks(e.Form.LevelGrid()), QList<int>({1, 1, 1}));  // Load did not go on
    } else {
      // The old level went to the chosen file first, and then the load went on with the one named
      // in the box.
      QCOMPARE(ReadAll(chosen), QByteArray("1\r\n1\r\n1\r\n1\r\n"));
      QCOMPARE(Bricks(e.Form.LevelGrid()), QList<int>({0, 0, 5}));
    }
  }

  // The real question box: its buttons map to the answers, Escape cancels.
  void questionBoxAnswers_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<SaveChoice>("answer");
    QTest::newRow("Сохранить") << "Сохранить" << SaveChoice::Save;
    QTest::newRow("Не сохранять") << "Не сохранять" << SaveChoice::Discard;
    QTest::newRow("Отмена") << "Отмена" << SaveChoice::Cancel;
    // The empty caption stands for no button at all: the test presses Escape instead.
    QTest::newRow("Escape") << "" << SaveChoice::Cancel;
  }
  void questionBoxAnswers() {
    QFETCH(QString, button);
    QFETCH(SaveChoice, answer);
    tessaril::tools::MessageBoxes boxes;
    QStringList captions;
    QString text;
    // Armed before AskToSave, which does not return until its box is closed. The lambda runs in
    // the box's event loop, notes the text and captions and then gives the answer.
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      text = box->text();
      for (QAbstractButton* b : box->buttons()) captions << b->text();
      if (button.isEmpty()) {
        QTest::keyClick(box, Qt::Key_Escape);
        return;
      }
      for (QAbstractButton* b : box->buttons()) {
        if (b->text() == button) b->click();
      }
    });
    QCOMPARE(boxes.AskToSave(nullptr, "Уровень изменён. Сохранить его?"), answer);
    QCOMPARE(text, QString("Уровень изменён. Сохранить его?"));
    // The order of the buttons depends on the platform's style, so the captions are compared
    // sorted.
    captions.sort();
    QCOMPARE(captions, QStringList({"Не сохранять", "Отмена", "Сохранить"}));
  }

  void browseFillsTheBoxWithTheChosenFile_data() {
    QTest::addColumn<QString>("chosen");  // relative to the working folder, or absolute
    QTest::addColumn<QString>("box");
    QTest::newRow("cancelled") << ""
                               << "file1.lev";
    // The dialog returns an absolute path. A file in or below the working folder, which is also
    // the player's folder here, is shown relative to it; one elsewhere keeps its full path.
    QTest::newRow("in the working folder") << "new.lev"
                                           << "new.lev";
    QTest::newRow("below the working folder") << "levels/lev1.lev"
                                              << "levels/lev1.lev";
    QTest::newRow("elsewhere") << "/nowhere/lev2.lev"
                               << "/nowhere/lev2.lev";
  }
  void browseFillsTheBoxWithTheChosenFile() {
    QFETCH(QString, chosen);
    QFETCH(QString, box);
    Editor& e = Open();
    // A path that is already absolute passes through unchanged, so the "elsewhere" row really lies
    // outside the folder.
    e.Chosen = chosen.isEmpty() ? QString() : QDir::current().absoluteFilePath(chosen);
    QTest::mouseClick(e.Control<QToolButton>("BrowseButton"), Qt::LeftButton);
    QCOMPARE(e.Offered, QStringList({QDir::current().absoluteFilePath("file1.lev")}));
    QCOMPARE(e.Control<QLineEdit>("Edit1")->text(), box);
    // Only the name is taken: nothing is read or written.
    QVERIFY(!e.Form.GridShown());
    QCOMPARE(QDir().entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot), QStringList());
    QCOMPARE(e.Messages.Errors, QStringList());
  }

  // The play button writes the level as Save would to a file of its own and starts the game on
  // it in a window, in the current folder: the game beside the editor in its program folder (the
  // build's run folder, the installed programs' folder), else the game on the PATH.
  void playStartsTheGameOnACopyOfTheLevel_data() {
    QTest::addColumn<QString>("beside");  // what is beside the editor: "", "game", "no program"
    QTest::addColumn<bool>("starts");
    QTest::addColumn<QString>("program");  // relative to the working folder, or "tessaril"
    QTest::newRow("the game beside the editor") << "game" << true << "bin/tessaril";
    // The file exists but is not executable, so it must be passed over for the game on the PATH,
    // as if nothing were there.
    QTest::newRow("a file of the game's name that is no program")
        << "no program" << true << "tessaril";
    QTest::newRow("game on the PATH") << "" << true << "tessaril";
    QTest::newRow("game that does not start") << "" << false << "tessaril";
  }
  void playStartsTheGameOnACopyOfTheLevel() {
    QFETCH(QString, beside);
    QFETCH(bool, starts);
    QFETCH(QString, program);
    const QDir here = QDir::current();
    if (!beside.isEmpty()) {
      QVERIFY(QDir().mkpath("bin"));
      WriteAll("bin/tessaril", "#!/bin/sh\n");
      if (beside == "game") {
        // The execute permission is the one difference between the "game" and "no program" rows.
        QVERIFY(QFile::setPermissions("bin/tessaril",
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
      }
    }
    Editor& e = Open();
    e.LaunchStarts = starts;
    e.Press("Button1");
    e.Place({-2, 0, 2, 5, 7, 9});
    e.Press("PlayButton");
    // Changes the level between two launches, so that the files of the two can be told apart.
    e.Place({13, 15, 1});
    e.Press("PlayButton");
    e.SetFileName("saved.lev");
    e.Press("Button3");
    // Saved with the same bricks as at the second launch, so it serves as the reference for that
    // launch's file.
    const QByteArray written = ReadAll("saved.lev");

    // The recording launcher notes a call before it answers, so failed starts are counted here
    // too.
    QCOMPARE(e.Launches.size(), 2);
    // A game beside the editor is started by its full path. The bare name is passed on as it is,
    // for the search along the PATH.
    const QString started = program == "tessaril" ? program : here.absoluteFilePath(program);
    QStringList files;
    for (const Launch& launch : e.Launches) {
      QCOMPARE(launch.Program, started);
      QCOMPARE(launch.Folder, QDir::currentPath());
      QCOMPARE(launch.Arguments.size(), 3);
      QCOMPARE(launch.Arguments.mid(0, 2), QStringList({"--windowed", "--level"}));
      QVERIFY2(QFileInfo(launch.Arguments[2]).isAbsolute(), qPrintable(launch.Arguments[2]));
      QVERIFY(launch.Arguments[2].endsWith(".lev"));
      files << launch.Arguments[2];
    }
    // Each launch keeps its own level, still there for a game that starts later.
    QVERIFY(files[0] != files[1]);
    QCOMPARE(ReadAll(files[0]), QByteArray("2\r\n-2\r\n0\r\n2\r\n5\r\n7\r\n9\r\n"));
    QCOMPARE(ReadAll(files[1]), written);
    // Playing neither saves the level nor counts as saving it.
    QCOMPARE(e.Messages.Infos, QStringList({"Сохранено"}));
    // One message for each press of the button, since every failed start is reported by itself.
    const QStringList errors = {"Не удалось запустить '" + started + "'",
                                "Не удалось запустить '" + started + "'"};
    QCOMPARE(e.Messages.Errors, starts ? QStringList() : errors);
    // Destroys the editor that e refers to, so e must not be used below. The paths were copied
    // into files for this check.
    editor_.reset();
    QVERIFY(!QFileInfo::exists(files[0]));  // the editor cleans up after itself
  }
  // In English nothing the window shows, nor its messages and question box, is left in Russian,
  // and every English caption fits its button.
  void englishShowsNoRussianAndFits() {
    // Created before Open, as the window is expected to be in English from the start. An empty
    // Warning() is checked first.
    const tessaril::tools::ToolTranslation english(QStringLiteral("en"), "tessaril-editor",
                                                   TESSARIL_TRANSLATIONS_DIR);
    QCOMPARE(english.Warning(), QString());
    Editor& e = Open();
    // Taken before the first brick, as later actions change the warning and the count line.
    const QStringList empty = ShownTexts(e.Form);  // with the empty level's warning
    e.ClickCell(0, 0);  // the count line counts, and the undo step has a name
    e.Press("BitBtn2");
    // Gives the level the name file1.lev, which the question checked below must quote. The next
    // click makes a second brick and an unsaved change, without which closing would not ask.
    e.Press("Button3");
    e.ClickCell(1, 1);
    e.Form.close();  // asks whether to save the change
    // ShownTexts reads the widgets' properties and needs no visible window, so it works whether or
    // not the form closed.
    QStringList texts = ShownTexts(e.Form) + empty;
    // The walk does see the texts, translated.
    QVERIFY2(texts.contains("QPushButton Button3 text: Save"), qPrintable(texts.join('\n')));
    QVERIFY(texts.contains("QLabel CountLabel text: Bricks: 2"));
    texts << e.Messages.Infos << e.Messages.Errors << e.Messages.Questions;
    QVERIFY2(RussianTexts(texts).isEmpty(), qPrintable(RussianTexts(texts).join("; ")));
    QCOMPARE(e.Messages.Questions, QStringList({"The level has changed. Save it to “file1.lev”?"}));
    QVERIFY2(ClippedButtons(e.Form).isEmpty(), qPrintable(ClippedButtons(e.Form).join("; ")));
    // Pictures of the window are written only when TESSARIL_SHOTS names a folder for them; the
    // checks do not depend on it.
    if (!qEnvironmentVariableIsEmpty("TESSARIL_SHOTS")) {
      e.Form.grab().save(qEnvironmentVariable("TESSARIL_SHOTS") + "/editor-en.png");
    }

    // The real question box, with Qt's own parts.
    tessaril::tools::MessageBoxes boxes;
    // Filled while the box is open and checked after it has closed. A failing check inside the
    // lambda would return from it before Cancel is pressed and leave the box waiting.
    QStringList boxTexts;
    QStringList boxClipped;
    QStringList captions;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      boxTexts = ShownTexts(*box);
      boxClipped = ClippedButtons(*box);
      for (QAbstractButton* b : box->buttons()) captions << b->text();
      if (!qEnvironmentVariableIsEmpty("TESSARIL_SHOTS")) {
        box->grab().save(qEnvironmentVariable("TESSARIL_SHOTS") + "/editor-en-question.png");
      }
      // Closes the box, so that AskToSave returns and its answer can be compared with Cancel.
      box->button(QMessageBox::Cancel)->click();
    });
    QCOMPARE(boxes.AskToSave(nullptr, e.Messages.Questions.value(0)), SaveChoice::Cancel);
    captions.sort();
    QCOMPARE(captions, QStringList({"Cancel", "Don't Save", "Save"}));
    QVERIFY2(RussianTexts(boxTexts).isEmpty(), qPrintable(RussianTexts(boxTexts).join("; ")));
    QVERIFY2(boxClipped.isEmpty(), qPrintable(boxClipped.join("; ")));
  }
};

// Creates the QApplication and runs the private slots as tests. The moc file is included at the
// end because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(EditorFormTest)
#include "test_editor_form.moc"
