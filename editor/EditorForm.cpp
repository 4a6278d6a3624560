#include "editor/EditorForm.h"

#include <QEvent>
#include <QFile>
#include <QFrame>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOption>
#include <filesystem>
#include <string>

#include "editor/Messages.h"
#include "formats/AtomicFile.h"

namespace tessaril::editor {

namespace {

QFrame* MakeBevel(QWidget* parent, QRect place, QFrame::Shape shape, QFrame::Shadow shadow) {
  auto* bevel = new QFrame(parent);
  bevel->setFrameStyle(shape | shadow);
  bevel->setGeometry(place);
  return bevel;
}

QPushButton* MakeButton(QWidget* parent, const QString& caption, QRect place, const char* name) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QLatin1String(name));
  button->setGeometry(place);
  return button;
}

QLabel* MakeLabel(QWidget* parent, const QString& caption, QPoint place, const char* name) {
  auto* label = new QLabel(caption, parent);
  label->setObjectName(QLatin1String(name));
  label->move(place);
  label->adjustSize();
  return label;
}

std::filesystem::path ToPath(const QString& name) {
  return std::filesystem::path(QFile::encodeName(name).toStdString());
}

}  // namespace

// PaintBox1: the preview of the selected kind, painted by the form.
class PreviewBox final : public QWidget {
 public:
  PreviewBox(const TForm1& form, QWidget* parent) : QWidget(parent), form_(form) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    form_.PaintPreview(painter);
  }

 private:
  const TForm1& form_;
};

TForm1::TForm1(Messages& messages, QWidget* parent) : QWidget(parent), messages_(messages) {
  setWindowTitle(QStringLiteral("Level Editor v1.0"));
  // The form's face is "MS Sans Serif", 8 points at 96 dpi; DejaVu Sans Condensed is as
  // narrow, so the captions fit the form's button sizes.
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans Condensed"),
                    QStringLiteral("DejaVu Sans")});
  font.setPixelSize(11);
  setFont(font);
  resize(kClientWidth, kClientHeight);
  setMouseTracking(true);  // the readout follows the pointer without a button held

  palette_ = LoadPalette();
  // Kind 0 erases; its preview is palette picture 1 (the kind-2 brick) greyed out.
  QStyleOption option;
  option.initFrom(this);
  greyedBrick_ = style()->generatedIconPixmap(QIcon::Disabled, palette_[1], &option);

  BuildPanel();

  // Centred on the screen, frame included.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - QPoint(kOuterWidth / 2, kOuterHeight / 2));
  }
}

TForm1::~TForm1() = default;

void TForm1::BuildPanel() {
  Panel1 = new QFrame(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
  Panel1->setGeometry(0, height() - kPanelHeight, width(), kPanelHeight);

  MakeBevel(Panel1, {8, 6, 825, 57}, QFrame::Box, QFrame::Sunken);  // Bevel3

  MakeBevel(Panel1, {16, 14, 145, 41}, QFrame::Panel, QFrame::Raised);  // Bevel2
  QLabel* label4 = MakeLabel(Panel1, QStringLiteral("Имя файла"), {24, 14}, "Label4");
  label4->setAutoFillBackground(true);  // the caption sits on the bevel's edge, over its line
  Edit1 = new QLineEdit(QStringLiteral("file1.lev"), Panel1);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  Edit1->setGeometry(32, 30, 121, 21);

  MakeBevel(Panel1, {168, 14, 193, 41}, QFrame::Panel, QFrame::Raised);  // Bevel5
  MakeBevel(Panel1, {184, 22, 25, 25}, QFrame::Box, QFrame::Sunken);     // Bevel6
  Label2 = MakeLabel(Panel1, QStringLiteral("0"), {192, 30}, "Label2");
  QPushButton* button4 =
      MakeButton(Panel1, QStringLiteral("Обновить"), {232, 22, 57, 25}, "Button4");
  QPushButton* bitBtn2 = MakeButton(Panel1, QStringLiteral("О нас "), {296, 22, 57, 25}, "BitBtn2");
  bitBtn2->setIcon(style()->standardIcon(QStyle::SP_MessageBoxInformation));
  bitBtn2->setIconSize({12, 12});

  MakeBevel(Panel1, {368, 14, 177, 41}, QFrame::Panel, QFrame::Raised);  // Bevel4
  QLabel* label3 = MakeLabel(Panel1, QStringLiteral("Выбран тип:"), {376, 22}, "Label3");
  label3->setWordWrap(true);
  label3->resize(42, 26);
  SpinEdit1 = new QSpinBox(Panel1);
  SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
  SpinEdit1->setGeometry(432, 22, 41, 22);
  // A typed kind outside 0 .. 9 is refused keystroke by keystroke, so no cell can take it.
  SpinEdit1->setRange(0, formats::kMaxKind);
  SpinEdit1->setValue(1);
  PaintBox1 = new PreviewBox(*this, Panel1);
  PaintBox1->setObjectName(QStringLiteral("PaintBox1"));
  PaintBox1->setGeometry(480, 24, 65, 33);

  auto* panel2 = new QFrame(Panel1);
  panel2->setObjectName(QStringLiteral("Panel2"));
  panel2->setFrameStyle(QFrame::Panel | QFrame::Raised);
  panel2->setGeometry(552, 14, 273, 41);
  QPushButton* button1 = MakeButton(panel2, QStringLiteral("Новый"), {8, 8, 55, 25}, "Button1");
  QPushButton* button2 =
      MakeButton(panel2, QStringLiteral("Загрузить"), {64, 8, 62, 25}, "Button2");
  QPushButton* button3 =
      MakeButton(panel2, QStringLiteral("Сохранить"), {128, 8, 70, 25}, "Button3");
  QPushButton* bitBtn1 = MakeButton(panel2, QStringLiteral("Выход"), {200, 8, 65, 25}, "BitBtn1");
  bitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
  bitBtn1->setIconSize({12, 12});

  // SpinEdit1Change and SpinEdit1Click: the text changes with typing and with the arrows.
  connect(SpinEdit1, &QSpinBox::textChanged, this, &TForm1::RequestRedraw);
  connect(button4, &QPushButton::clicked, this, &TForm1::RequestRedraw);
  connect(bitBtn2, &QPushButton::clicked, this, &TForm1::BitBtn2Click);
  connect(button1, &QPushButton::clicked, this, &TForm1::Button1Click);
  connect(button2, &QPushButton::clicked, this, &TForm1::Button2Click);
  connect(button3, &QPushButton::clicked, this, &TForm1::Button3Click);
  connect(bitBtn1, &QPushButton::clicked, this, &TForm1::BitBtn1Click);
}

std::optional<Cell> TForm1::CellAt(QPoint p) {
  const int c = (p.x() - kGridLeft) / kCellWidth;
  const int r = (p.y() - kGridTop) / kCellHeight;
  if (c < 0 || c > 15 || r < 1 || r > 16) return std::nullopt;
  return Cell{c + formats::kFirstColumn, r - 1};
}

int TForm1::SelectedKind() const {
  bool isNumber = false;
  const int kind = SpinEdit1->cleanText().toInt(&isNumber);
  if (!isNumber || kind < 0 || kind > formats::kMaxKind) return 0;
  return kind;
}

void TForm1::Button1Click() {
  levelGrid_.Clear();
  gridShown_ = true;
  RequestRedraw();
}

void TForm1::Button2Click() {
  Button1Click();
  const QString name = Edit1->text();
  const formats::LevelReadResult result = formats::ReadLevelFile(ToPath(name));
  if (!result.Opened) {
    messages_.Error(
        this,
        QStringLiteral("Cannot read '%1': %2").arg(name, QString::fromStdString(result.OpenError)));
    return;
  }
  // The reader keeps only records inside the grid with kinds 0 .. 9; a later record for the
  // same cell overwrites an earlier one.
  for (const formats::LevelRecord& record : result.Records) {
    levelGrid_.Set(record.Column, record.Row, static_cast<std::uint8_t>(record.Kind));
  }
  RequestRedraw();
  if (result.Error) {
    messages_.Error(this, QStringLiteral("Cannot read '%1': line %2 holds '%3', not a number")
                              .arg(name)
                              .arg(result.Error->Line)
                              .arg(QString::fromStdString(result.Error->Text)));
  }
}

void TForm1::Button3Click() {
  const QString name = Edit1->text();
  const std::string bytes = formats::WriteLevel(levelGrid_);
  // The shared writer puts the new file beside the old one and renames it over only when
  // everything is written and flushed: a failed save leaves the previous file as it was.
  try {
    formats::WriteFileAtomically(std::filesystem::path(name.toStdU16String()), bytes);
  } catch (const formats::FileWriteError& e) {
    messages_.Error(this, QString::fromStdString(e.what()));
    return;
  }
  messages_.Info(this, QStringLiteral("Сохранено"));
  RequestRedraw();
}

void TForm1::BitBtn1Click() { close(); }

void TForm1::BitBtn2Click() {
  messages_.Info(this, QStringLiteral("Редактор уровней для Zelvorin2- Tessaril."));
}

void TForm1::RequestRedraw() {
  // update() asks for one repaint however often it is called before the event loop runs; the
  // window's repaint takes the preview box with it.
  update();
}

void TForm1::PaintPreview(QPainter& painter) const {
  const int kind = SelectedKind();
  if (kind > 0) {
    // Over black, as a brick stands in its grid cell.
    painter.fillRect(0, 0, kCellWidth, kCellHeight, Qt::black);
    painter.drawPixmap(0, 0, palette_[kind - 1]);
  } else {
    painter.drawPixmap(0, 0, greyedBrick_);
  }
}

void TForm1::paintEvent(QPaintEvent*) {
  // The whole grid is painted whenever the window is exposed, so a window that covered it
  // leaves nothing erased behind.
  if (!gridShown_) return;
  QPainter painter(this);
  painter.setPen(Qt::red);
  for (int column = formats::kFirstColumn; column <= formats::kLastColumn; ++column) {
    for (int row = formats::kFirstRow; row <= formats::kLastRow; ++row) {
      const QRect cell(kGridLeft + (column + 2) * kCellWidth, kGridTop + (row + 1) * kCellHeight,
                       kCellWidth, kCellHeight);
      painter.fillRect(cell, Qt::black);
      painter.drawRect(cell.adjusted(0, 0, -1, -1));  // a 1-pixel frame inside the 50 x 20 cell
      const int kind = levelGrid_.At(column, row);
      // A value without a palette picture (above 9) shows as an empty cell.
      if (kind >= 1 && kind <= kPaletteSize) painter.drawPixmap(cell.topLeft(), palette_[kind - 1]);
    }
  }
}

void TForm1::mousePressEvent(QMouseEvent* event) { FormMouseDown(event->position().toPoint()); }

void TForm1::mouseMoveEvent(QMouseEvent* event) { FormMouseMove(event->position().toPoint()); }

void TForm1::FormMouseDown(QPoint p) {
  // Every mouse button places the selected kind.
  if (const std::optional<Cell> cell = CellAt(p)) {
    levelGrid_.Set(cell->Column, cell->Row, static_cast<std::uint8_t>(SelectedKind()));
  }
  RequestRedraw();
}

void TForm1::FormMouseMove(QPoint p) {
  // Outside the grid the readout keeps its last value.
  if (const std::optional<Cell> cell = CellAt(p)) {
    Label2->setText(QString::number(levelGrid_.At(cell->Column, cell->Row)));
    Label2->adjustSize();
  }
}

void TForm1::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Panel1->setGeometry(0, height() - kPanelHeight, width(), kPanelHeight);  // along the bottom
}

void TForm1::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) RequestRedraw();
}

}  // namespace tessaril::editor
