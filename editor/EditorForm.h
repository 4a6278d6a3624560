#pragma once
// TForm1: the level editor's window. The upper part shows the level as a 16 x 16 grid of 50 x 20
// cells, drawn on the window itself; a panel along the bottom holds the file commands, the kind
// selector with its preview, and the readout of the kind under the pointer.
#include <QPixmap>
#include <QPoint>
#include <QWidget>
#include <array>
#include <optional>

#include "editor/Palette.h"
#include "formats/LevelFile.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace tessaril::editor {

class Messages;
class PreviewBox;

// A grid cell: column -2 .. 13, row 0 .. 15.
struct Cell {
  int Column = 0;
  int Row = 0;
  bool operator==(const Cell&) const = default;
};

class TForm1 : public QWidget {
  Q_OBJECT

 public:
  // The grid's origin (the hidden Bevel1) and cell size, in window client pixels. The first
  // row is drawn one cell below the origin, at y 60.
  static constexpr int kGridLeft = 16;
  static constexpr int kGridTop = 40;
  static constexpr int kCellWidth = 50;
  static constexpr int kCellHeight = 20;
  // Client area of the 851 x 522 window under a standard frame.
  static constexpr int kClientWidth = 843;
  static constexpr int kClientHeight = 488;
  static constexpr int kOuterWidth = 851;
  static constexpr int kOuterHeight = 522;
  static constexpr int kPanelHeight = 72;

  explicit TForm1(Messages& messages, QWidget* parent = nullptr);
  ~TForm1() override;

  // The cell a mouse event at client pixel p acts on. Division truncates toward zero, so the
  // 16-pixel strip left of the grid belongs to column -2.
  static std::optional<Cell> CellAt(QPoint p);

  const formats::LevelGrid& LevelGrid() const { return levelGrid_; }
  bool GridShown() const { return gridShown_; }
  // The selector's kind; 0 while its text is not a number.
  int SelectedKind() const;
  const std::array<QPixmap, kPaletteSize>& Palette() const { return palette_; }

  void Button1Click();  // "Новый": empty grid, shown
  void Button2Click();  // "Загрузить": New, then read the file named in Edit1
  void Button3Click();  // "Сохранить": write the grid to the file named in Edit1
  void BitBtn1Click();  // "Выход"
  void BitBtn2Click();  // "О нас ": the note about the program
  // Schedules one repaint of the grid and the preview; requests before it merge into it.
  void RequestRedraw();

  // Draws the preview of the selected kind at (0, 0) of the preview box.
  void PaintPreview(QPainter& painter) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;  // FormMouseDown
  void mouseMoveEvent(QMouseEvent* event) override;   // FormMouseMove
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;  // activation requests a redraw

 private:
  void BuildPanel();
  void FormMouseDown(QPoint p);
  void FormMouseMove(QPoint p);

  Messages& messages_;
  formats::LevelGrid levelGrid_;
  bool gridShown_ = false;
  std::array<QPixmap, kPaletteSize> palette_;
  QPixmap greyedBrick_;

  QFrame* Panel1 = nullptr;
  QLineEdit* Edit1 = nullptr;
  QLabel* Label2 = nullptr;
  QSpinBox* SpinEdit1 = nullptr;
  PreviewBox* PaintBox1 = nullptr;
};

}  // namespace tessaril::editor
