#pragma once
// TForm1: the level editor's window. The upper part shows the level as a 16 x 16 grid of 50 x 20
// cells, drawn on the window itself, with the level's brick count above it; a panel along the
// bottom holds the file commands, the kind selector with its preview, and the readout of the
// kind under the pointer. Every change of the grid can be undone.
#include <QPixmap>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QUndoStack>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "editor/Palette.h"
#include "formats/Folders.h"
#include "formats/LevelFile.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTemporaryDir;

namespace tessaril::tools {
class Messages;
}

namespace tessaril::editor {

class GridEdit;
using tools::Messages;
class PreviewBox;

// A grid cell: column -2 .. 13, row 0 .. 15.
struct Cell {
  int Column = 0;
  int Row = 0;
  bool operator==(const Cell&) const = default;
};

// Starts `program` with `arguments` in `workingFolder` without waiting for it; true when it
// started.
using Launcher = std::function<bool(const QString& program, const QStringList& arguments,
                                    const QString& workingFolder)>;
// Asks the user for a level file's name, offering the file `current` (a full path) first; empty
// when cancelled.
using FileChooser = std::function<QString(QWidget* parent, const QString& current)>;

class TForm1 : public QWidget {
  Q_OBJECT

 public:
  // The grid's origin (the hidden Bevel1) and cell size, in window client pixels. The first
  // row is drawn one cell below the origin, at y 60.
  static constexpr int kGridLeft = 16;
  static constexpr int kGridTop = 40;
  static constexpr int kCellWidth = 50;
  static constexpr int kCellHeight = 20;
  // Client area of the 883 x 522 window under a standard frame. The form was 851 wide; the
  // 32 pixels more make room for the play button at the end of the file commands.
  static constexpr int kClientWidth = 875;
  static constexpr int kClientHeight = 488;
  static constexpr int kOuterWidth = 883;
  static constexpr int kOuterHeight = 522;
  static constexpr int kPanelHeight = 72;

  // A relative file name is the player's: saved into the player's folder (its levels/ made when
  // missing), and loaded from it, else from the game's data folder, as the game looks levels up.
  TForm1(Messages& messages, formats::Folders folders, QWidget* parent = nullptr);
  ~TForm1() override;

  // The cell a mouse event at client pixel p acts on. Division truncates toward zero, so the
  // 16-pixel strip left of the grid belongs to column -2.
  static std::optional<Cell> CellAt(QPoint p);

  const formats::LevelGrid& LevelGrid() const { return levelGrid_; }
  bool GridShown() const { return gridShown_; }
  // The selector's kind; 0 while its text is not a number.
  int SelectedKind() const;
  const std::array<QPixmap, kPaletteSize>& Palette() const { return palette_; }
  // The number of bricks the game sets as the level's goal when it plays what Save writes.
  int LevelGoal() const;
  // True while the grid differs from what was last loaded, saved or started anew.
  bool Modified() const { return !undoStack_.isClean(); }
  QUndoStack& UndoStack() { return undoStack_; }

  // How the play button starts the game; tests capture the launch instead. It starts the game
  // beside the editor in its program folder, else "tessaril" from the PATH, in the current
  // folder (tools::GameToStart).
  void SetLauncher(Launcher launcher) { launcher_ = std::move(launcher); }
  void SetProgramFolder(const QString& folder) { programFolder_ = folder; }
  // The file a name in the file name box means when saving, and when loading.
  QString SavedFile(const QString& name) const;
  QString LoadedFile(const QString& name) const;
  // The dialog behind "…", and behind saving a level that has no file yet.
  void SetFileChooser(FileChooser chooser) { fileChooser_ = std::move(chooser); }

  void Button1Click();  // "Новый": empty grid, shown
  void Button2Click();  // "Загрузить": New, then read the file named in Edit1
  void Button3Click();  // "Сохранить": write the grid to the file named in Edit1
  void BitBtn1Click();  // "Выход"
  void BitBtn2Click();  // "О нас ": the note about the program
  void BrowseClick();   // "…": puts a chosen file's name into Edit1
  void PlayClick();     // "▶": plays the grid in the game, in a window
  // Schedules one repaint of the grid and the preview; requests before it merge into it.
  void RequestRedraw();

  // Draws the preview of the selected kind at (0, 0) of the preview box.
  void PaintPreview(QPainter& painter) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;  // FormMouseDown
  void mouseMoveEvent(QMouseEvent* event) override;   // FormMouseMove, and painting on
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;  // activation requests a redraw
  void closeEvent(QCloseEvent* event) override;
  // Lets the grid's undo and redo keys through the text boxes.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  friend class GridEdit;
  // What is about to replace the grid, for the question about unsaved changes.
  enum class Leaving { New, Load, Exit };

  void BuildPanel();
  void BuildShortcuts();
  void FormMouseDown(QPoint p);
  void FormMouseMove(QPoint p);
  // Puts the selected kind into the cell at p, if any; true when the cell changed.
  bool PlaceAt(QPoint p);
  // Places along the straight way from `from` (already placed) to `to`, so a quick drag leaves
  // no gaps.
  void PlaceAlong(QPoint from, QPoint to);
  void ClearGrid();
  // Makes the change from `before` to the present grid one undo step, if anything changed.
  void RecordChange(const formats::LevelGrid& before, const QString& name);
  void ShowGrid(const formats::LevelGrid& grid);  // undo and redo
  void GridChanged();
  // Asks before unsaved changes are lost; true when the caller may go on.
  bool MayLoseChanges(Leaving leaving);
  // Writes the grid through the level writer to the file `name` means (SavedFile), reporting a
  // failure; true when written.
  bool WriteGridTo(const QString& name);
  // The window's title names the file the grid was last loaded from or saved to.
  void ShowFileInTitle(const QString& file);

  Messages& messages_;
  formats::Folders folders_;
  formats::LevelGrid levelGrid_;
  bool gridShown_ = false;
  std::array<QPixmap, kPaletteSize> palette_;
  QPixmap greyedBrick_;

  QUndoStack undoStack_;
  // The grid as it was when the held button went down, while a stroke is being painted.
  std::optional<formats::LevelGrid> strokeStart_;
  QPoint lastStrokePoint_;
  // The file the grid was last loaded from or saved to; empty for a new level.
  QString gridFile_;

  Launcher launcher_;
  QString programFolder_;
  FileChooser fileChooser_;
  // Levels handed to the game live here until the editor ends: the game reads its level only
  // when a game starts, which may be long after it was launched.
  std::unique_ptr<QTemporaryDir> playFolder_;
  int plays_ = 0;

  QFrame* Panel1 = nullptr;
  QLineEdit* Edit1 = nullptr;
  QLabel* Label2 = nullptr;
  QSpinBox* SpinEdit1 = nullptr;
  PreviewBox* PaintBox1 = nullptr;
  QLabel* countLabel_ = nullptr;
  QLabel* emptyWarning_ = nullptr;
};

}  // namespace tessaril::editor
