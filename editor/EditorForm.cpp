#include "editor/EditorForm.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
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
#include <QTemporaryDir>
#include <QToolButton>
#include <QUndoCommand>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "formats/AtomicFile.h"
#include "formats/Folders.h"
#include "toolkit/GameProgram.h"
#include "toolkit/Messages.h"
#include "toolkit/ToolLanguage.h"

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
  return std::filesystem::path(name.toStdU16String());
}

QString FromPath(const std::filesystem::path& path) {
  return QDir::cleanPath(QString::fromStdU16String(path.u16string()));
}

constexpr char kTitle[] = "Level Editor v1.0";

bool SameCells(const formats::LevelGrid& a, const formats::LevelGrid& b) {
  for (int column = formats::kFirstColumn; column <= formats::kLastColumn; ++column) {
    for (int row = formats::kFirstRow; row <= formats::kLastRow; ++row) {
      if (a.At(column, row) != b.At(column, row)) return false;
    }
  }
  return true;
}

// Any name may be chosen, so that the box can name a level not saved yet.
QString ChooseLevelFile(QWidget* parent, const QString& current) {
  QFileDialog dialog(parent,
                     QCoreApplication::translate("tessaril::editor::TForm1", "Файл уровня"));
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setNameFilters({QCoreApplication::translate("tessaril::editor::TForm1", "Уровни (*.lev)"),
                         QCoreApplication::translate("tessaril::editor::TForm1", "Все файлы (*)")});
  const QFileInfo start(current);
  dialog.setDirectory(start.absolutePath());
  dialog.selectFile(start.fileName());
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().constFirst();
}

// `chosen` named relative to `folder`; empty when it lies outside it.
QString RelativeInside(const std::filesystem::path& folder, const QString& chosen) {
  if (folder.empty()) return {};
  const QString relative = QDir(FromPath(folder)).relativeFilePath(chosen);
  if (relative == QLatin1String("..") || relative.startsWith(QLatin1String("../")) ||
      QDir::isAbsolutePath(relative)) {
    return {};
  }
  return relative;
}

// A chosen file is named as a typed name would be where that name means it: inside the player's
// folder, relative to it; inside the data folder, relative to it unless the player has a file of
// that name, which a relative name would load instead. Any other keeps its full path.
QString NameForBox(const formats::Folders& folders, const QString& chosen) {
  QString relative = RelativeInside(folders.Player, chosen);
  if (relative.isEmpty()) {
    relative = RelativeInside(folders.Data, chosen);
    if (!relative.isEmpty() && FromPath(folders.Find(ToPath(relative))) != QDir::cleanPath(chosen))
      relative.clear();
  }
  return QDir::toNativeSeparators(relative.isEmpty() ? chosen : relative);
}

constexpr QKeyCombination kUndoKeys = Qt::CTRL | Qt::Key_Z;
constexpr QKeyCombination kRedoKeys = Qt::CTRL | Qt::SHIFT | Qt::Key_Z;
constexpr QKeyCombination kRedoKeysToo = Qt::CTRL | Qt::Key_Y;

}  // namespace

// One undo step: the whole grid before and after a click, a stroke, New or Load.
class GridEdit final : public QUndoCommand {
 public:
  GridEdit(TForm1& form, const formats::LevelGrid& before, const formats::LevelGrid& after,
           const QString& name)
      : QUndoCommand(name), form_(form), before_(before), after_(after) {}

  // Pushing redoes the step over a grid that already shows it, which changes nothing.
  void undo() override { form_.ShowGrid(before_); }
  void redo() override { form_.ShowGrid(after_); }

 private:
  TForm1& form_;
  formats::LevelGrid before_;
  formats::LevelGrid after_;
};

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

TForm1::TForm1(Messages& messages, formats::Folders folders, QWidget* parent)
    : QWidget(parent),
      messages_(messages),
      folders_(std::move(folders)),
      launcher_(tools::StartGame),
      programFolder_(QCoreApplication::applicationDirPath()),
      fileChooser_(ChooseLevelFile) {
  setWindowTitle(QString::fromLatin1(kTitle));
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
  BuildShortcuts();
  GridChanged();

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

  // Bevel3, widened from 825 with Panel2 to take in the play button.
  MakeBevel(Panel1, {8, 6, 857, 57}, QFrame::Box, QFrame::Sunken);

  QFrame* bevel2 = MakeBevel(Panel1, {16, 14, 145, 41}, QFrame::Panel, QFrame::Raised);
  bevel2->setObjectName(QStringLiteral("Bevel2"));
  QLabel* label4 = MakeLabel(Panel1, tr("Имя файла"), {24, 14}, "Label4");
  label4->setAutoFillBackground(true);  // the caption sits on the bevel's edge, over its line
  // The box and the file chooser's button share the group, 8 pixels in from either side, as
  // the caption is; the box gave up 12 pixels of the form's width for the button.
  Edit1 = new QLineEdit(QStringLiteral("file1.lev"), Panel1);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  Edit1->setGeometry(24, 30, 109, 21);
  auto* browse = new QToolButton(Panel1);
  browse->setObjectName(QStringLiteral("BrowseButton"));
  browse->setText(QStringLiteral("…"));
  browse->setToolTip(tr("Выбрать файл"));
  browse->setGeometry(135, 30, 18, 21);

  MakeBevel(Panel1, {168, 14, 193, 41}, QFrame::Panel, QFrame::Raised);  // Bevel5
  MakeBevel(Panel1, {184, 22, 25, 25}, QFrame::Box, QFrame::Sunken);     // Bevel6
  Label2 = MakeLabel(Panel1, QStringLiteral("0"), {192, 30}, "Label2");
  QPushButton* button4 = MakeButton(Panel1, tr("Обновить"), {232, 22, 57, 25}, "Button4");
  QPushButton* bitBtn2 = MakeButton(Panel1, tr("О нас "), {296, 22, 57, 25}, "BitBtn2");
  bitBtn2->setIcon(style()->standardIcon(QStyle::SP_MessageBoxInformation));
  bitBtn2->setIconSize({12, 12});

  MakeBevel(Panel1, {368, 14, 177, 41}, QFrame::Panel, QFrame::Raised);  // Bevel4
  QLabel* label3 = MakeLabel(Panel1, tr("Выбран тип:"), {376, 22}, "Label3");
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
  panel2->setGeometry(552, 14, 305, 41);  // widened from 273 for the play button
  QPushButton* button1 = MakeButton(panel2, tr("Новый"), {8, 8, 55, 25}, "Button1");
  QPushButton* button2 = MakeButton(panel2, tr("Загрузить"), {64, 8, 62, 25}, "Button2");
  QPushButton* button3 = MakeButton(panel2, tr("Сохранить"), {128, 8, 70, 25}, "Button3");
  QPushButton* bitBtn1 = MakeButton(panel2, tr("Выход"), {200, 8, 65, 25}, "BitBtn1");
  bitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
  bitBtn1->setIconSize({12, 12});
  QPushButton* play = MakeButton(panel2, QStringLiteral("▶"), {267, 8, 30, 25}, "PlayButton");
  play->setToolTip(tr("Играть в окне (F5)"));

  // The goal line sits in the free strip above the grid's first row.
  countLabel_ = MakeLabel(this, QString(), {16, 40}, "CountLabel");
  emptyWarning_ = MakeLabel(this, tr("Уровень пуст: игра сочтёт его пройденным сразу."), {120, 40},
                            "EmptyWarning");
  QPalette warningColours = emptyWarning_->palette();
  warningColours.setColor(QPalette::WindowText, QColor(160, 0, 0));
  emptyWarning_->setPalette(warningColours);

  // SpinEdit1Change and SpinEdit1Click: the text changes with typing and with the arrows.
  connect(SpinEdit1, &QSpinBox::textChanged, this, &TForm1::RequestRedraw);
  connect(button4, &QPushButton::clicked, this, &TForm1::RequestRedraw);
  connect(bitBtn2, &QPushButton::clicked, this, &TForm1::BitBtn2Click);
  connect(button1, &QPushButton::clicked, this, &TForm1::Button1Click);
  connect(button2, &QPushButton::clicked, this, &TForm1::Button2Click);
  connect(button3, &QPushButton::clicked, this, &TForm1::Button3Click);
  connect(bitBtn1, &QPushButton::clicked, this, &TForm1::BitBtn1Click);
  connect(browse, &QToolButton::clicked, this, &TForm1::BrowseClick);
  connect(play, &QPushButton::clicked, this, &TForm1::PlayClick);
}

void TForm1::BuildShortcuts() {
  QAction* undo = undoStack_.createUndoAction(this);
  undo->setShortcut(kUndoKeys);
  addAction(undo);
  QAction* redo = undoStack_.createRedoAction(this);
  redo->setShortcuts({kRedoKeys, kRedoKeysToo});
  addAction(redo);
  // The keyboard mostly stays in the file name box or the kind selector, since clicks on the
  // grid do not take it; their own text undo would swallow the keys.
  Edit1->installEventFilter(this);
  SpinEdit1->installEventFilter(this);
  for (QLineEdit* box : SpinEdit1->findChildren<QLineEdit*>()) box->installEventFilter(this);
  const auto command = [this](QKeySequence keys, void (TForm1::*handler)()) {
    auto* action = new QAction(this);
    action->setShortcut(keys);
    connect(action, &QAction::triggered, this, handler);
    addAction(action);
  };
  command(QKeySequence(Qt::CTRL | Qt::Key_N), &TForm1::Button1Click);
  command(QKeySequence(Qt::CTRL | Qt::Key_O), &TForm1::Button2Click);
  command(QKeySequence(Qt::CTRL | Qt::Key_S), &TForm1::Button3Click);
  command(QKeySequence(Qt::Key_F5), &TForm1::PlayClick);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride) {
    const QKeyCombination keys = static_cast<QKeyEvent*>(event)->keyCombination();
    // Stopped here unaccepted, the keys go on to the window's undo and redo.
    if (keys == kUndoKeys || keys == kRedoKeys || keys == kRedoKeysToo) return true;
  }
  return QWidget::eventFilter(watched, event);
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

int TForm1::LevelGoal() const {
  // The game's goal is the declared count when it is 0 or less, else the records its reader
  // keeps. Save declares exactly the grid's bricks and writes each as a record inside the
  // grid with a kind 1 .. 9, all of which the reader keeps: the goal is the brick count, and
  // 0 for an empty grid, which the game counts as cleared at once.
  return levelGrid_.BrickCount();
}

void TForm1::ClearGrid() {
  levelGrid_.Clear();
  gridShown_ = true;
  GridChanged();
}

void TForm1::RecordChange(const formats::LevelGrid& before, const QString& name) {
  if (!SameCells(before, levelGrid_))
    undoStack_.push(new GridEdit(*this, before, levelGrid_, name));
}

void TForm1::ShowGrid(const formats::LevelGrid& grid) {
  levelGrid_ = grid;
  GridChanged();
}

void TForm1::GridChanged() {
  const int goal = LevelGoal();
  countLabel_->setText(tr("Кирпичей: %1").arg(goal));
  countLabel_->adjustSize();
  emptyWarning_->setVisible(goal == 0);
  RequestRedraw();
}

bool TForm1::MayLoseChanges(Leaving leaving) {
  if (!Modified()) return true;
  // Load reads the file named in the box, so saving there first would overwrite the very file
  // being loaded: the grid goes back to its own file, or to one the user names.
  QString target = Edit1->text();
  if (leaving == Leaving::Load) target = gridFile_;
  const QString question = target.isEmpty()
                               ? tr("Уровень изменён. Сохранить его?")
                               : tr("Уровень изменён. Сохранить его в «%1»?").arg(target);
  switch (messages_.AskToSave(this, question)) {
    case tools::SaveChoice::Discard:
      return true;
    case tools::SaveChoice::Cancel:
      return false;
    case tools::SaveChoice::Save:
      break;
  }
  if (target.isEmpty()) target = fileChooser_(this, Edit1->text());
  if (target.isEmpty() || !WriteGridTo(target)) return false;
  undoStack_.setClean();
  gridFile_ = target;
  return true;
}

QString TForm1::SavedFile(const QString& name) const {
  const std::filesystem::path file = folders_.Own(ToPath(name));
  return file.empty() ? QString() : FromPath(file);
}

QString TForm1::LoadedFile(const QString& name) const {
  return FromPath(folders_.Find(ToPath(name)));
}

void TForm1::ShowFileInTitle(const QString& file) {
  const QString title = QString::fromLatin1(kTitle);
  setWindowTitle(file.isEmpty() ? title
                                : QDir::toNativeSeparators(file) + QStringLiteral(" — ") + title);
}

bool TForm1::WriteGridTo(const QString& name) {
  const std::string bytes = formats::WriteLevel(levelGrid_);
  const QString file = SavedFile(name);
  if (file.isEmpty()) {
    messages_.Error(this, tr("Некуда сохранить «%1»: нет папки для файлов игрока (%2)")
                              .arg(name, tools::ToolErrorText(formats::NoPlayersFolderReason())));
    return false;
  }
  // The player's folder and its levels/ are the editor's to make; a folder typed in the name
  // must be there already.
  if (QDir::isRelativePath(name)) {
    std::error_code ignored;  // the save says what is wrong
    formats::MakeFolders(folders_.Player / "levels", ignored);
  }
  // The shared writer puts the new file beside the old one and renames it over only when
  // everything is written and flushed: a failed save leaves the previous file as it was. A
  // level is written as a file of its own: a link in its place (to a shipped level, say) is
  // replaced, and what it leads to is left as it was.
  try {
    formats::WriteFileAtomically(ToPath(file), bytes, formats::Links::Replace);
  } catch (const formats::FileWriteError& e) {
    messages_.Error(this, tools::ToolErrorText(e.what()));
    return false;
  }
  return true;
}

void TForm1::Button1Click() {
  if (!MayLoseChanges(Leaving::New)) return;
  const formats::LevelGrid before = levelGrid_;
  ClearGrid();
  RecordChange(before, tr("Новый"));
  // An empty grid holds nothing to lose.
  undoStack_.setClean();
  gridFile_.clear();
  ShowFileInTitle({});
}

void TForm1::Button2Click() {
  if (!MayLoseChanges(Leaving::Load)) return;
  const formats::LevelGrid before = levelGrid_;
  ClearGrid();
  const QString name = Edit1->text();
  const QString file = LoadedFile(name);
  const formats::LevelReadResult result = formats::ReadLevelFile(ToPath(file));
  // The grid now holds what the file gives, or nothing: either way nothing of it is unsaved.
  const auto recordLoad = [&] {
    RecordChange(before, tr("Загрузить"));
    undoStack_.setClean();
    gridFile_ = name;
  };
  if (!result.Opened) {
    recordLoad();
    ShowFileInTitle({});
    messages_.Error(
        this,
        tr("Не удалось прочитать '%1': %2").arg(name, tools::ToolErrorText(result.OpenError)));
    return;
  }
  // The reader keeps only records inside the grid with kinds 0 .. 9; a later record for the
  // same cell overwrites an earlier one.
  for (const formats::LevelRecord& record : result.Records) {
    levelGrid_.Set(record.Column, record.Row, static_cast<std::uint8_t>(record.Kind));
  }
  GridChanged();
  recordLoad();
  ShowFileInTitle(file);
  if (result.Cut) {
    messages_.Error(this, tr("Прочитаны только первые %1 МБ файла '%2': он длиннее")
                              .arg(formats::kMaxLevelFileBytes >> 20)
                              .arg(name));
  }
  if (result.Error) {
    messages_.Error(this, tr("Не удалось прочитать '%1': в строке %2 стоит '%3', а не число")
                              .arg(name)
                              .arg(result.Error->Line)
                              .arg(QString::fromStdString(result.Error->Text)));
  }
}

void TForm1::Button3Click() {
  const QString name = Edit1->text();
  if (!WriteGridTo(name)) return;
  undoStack_.setClean();
  gridFile_ = name;
  ShowFileInTitle(SavedFile(name));
  messages_.Info(this, tr("Сохранено"));
  RequestRedraw();
}

void TForm1::BitBtn1Click() { close(); }  // the question comes with the close event

void TForm1::BrowseClick() {
  // The file Load would read, else where Save would write.
  QString offered = LoadedFile(Edit1->text());
  if (!QFileInfo::exists(offered) && !SavedFile(Edit1->text()).isEmpty())
    offered = SavedFile(Edit1->text());
  const QString chosen = fileChooser_(this, offered);
  if (!chosen.isEmpty()) Edit1->setText(NameForBox(folders_, chosen));
}

void TForm1::PlayClick() {
  if (!playFolder_) {
    playFolder_ = std::make_unique<QTemporaryDir>(QDir::tempPath() +
                                                  QStringLiteral("/tessaril-editor-XXXXXX"));
  }
  if (!playFolder_->isValid()) {
    messages_.Error(this, tr("Не удалось создать папку для игры уровня: %1")
                              .arg(tools::ToolErrorText(playFolder_->errorString().toStdString())));
    playFolder_.reset();
    return;
  }
  // A file of its own for every launch: a game started earlier may still read its level.
  const QString level = QFileInfo(playFolder_->filePath(QStringLiteral("play%1.lev").arg(++plays_)))
                            .absoluteFilePath();
  if (!WriteGridTo(level)) return;
  const tools::GameStart game = tools::GameToStart(programFolder_);
  if (!launcher_(game.Program, {QStringLiteral("--windowed"), QStringLiteral("--level"), level},
                 game.Folder)) {
    messages_.Error(this, tr("Не удалось запустить '%1'").arg(game.Program));
  }
}

void TForm1::BitBtn2Click() {
  messages_.Info(this, tr("Редактор уровней для Zelvorin2- Tessaril."));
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

void TForm1::mousePressEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  // A second button pressed during a stroke goes on with it.
  if (!strokeStart_) strokeStart_ = levelGrid_;
  lastStrokePoint_ = p;
  FormMouseDown(p);
}

void TForm1::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  if (strokeStart_ && event->buttons() != Qt::NoButton) {
    PlaceAlong(lastStrokePoint_, p);
    lastStrokePoint_ = p;
  }
  FormMouseMove(p);
}

void TForm1::mouseReleaseEvent(QMouseEvent* event) {
  if (!strokeStart_ || event->buttons() != Qt::NoButton) return;
  // The whole stroke, from press to the last button's release, is one undo step.
  RecordChange(*strokeStart_, tr("Рисование"));
  strokeStart_.reset();
}

void TForm1::FormMouseDown(QPoint p) {
  // Every mouse button places the selected kind.
  if (PlaceAt(p)) GridChanged();
  RequestRedraw();
}

bool TForm1::PlaceAt(QPoint p) {
  const std::optional<Cell> cell = CellAt(p);
  if (!cell) return false;
  const auto kind = static_cast<std::uint8_t>(SelectedKind());
  if (levelGrid_.At(cell->Column, cell->Row) == kind) return false;
  levelGrid_.Set(cell->Column, cell->Row, kind);
  return true;
}

void TForm1::PlaceAlong(QPoint from, QPoint to) {
  const QPoint way = to - from;
  const int steps = std::max(std::abs(way.x()), std::abs(way.y()));
  bool changed = false;
  for (int step = 1; step <= steps; ++step) {
    const QPoint p(from.x() + way.x() * step / steps, from.y() + way.y() * step / steps);
    // Only points a click could reach: left of the window the truncating division would still
    // find column -2.
    if (rect().contains(p)) changed = PlaceAt(p) || changed;
  }
  if (changed) GridChanged();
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

void TForm1::closeEvent(QCloseEvent* event) {
  if (MayLoseChanges(Leaving::Exit)) {
    event->accept();
  } else {
    event->ignore();
  }
}

}  // namespace tessaril::editor
