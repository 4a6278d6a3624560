#include "toolkit/ToolBoxes.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QSpacerItem>
#include <QWidget>

namespace tessaril::tools {

int TitleBarWidth(const QWidget& box, const QString& title) {
  QFont font = box.font();
  font.setBold(true);
  const QFontMetrics metrics(font);
  // Title fonts run up to a quarter larger than the text's; the icon and the buttons are about
  // a line and a half square each, and the bar's edges and gaps take another two lines.
  return metrics.horizontalAdvance(title) * 5 / 4 + metrics.height() * 8;
}

void FitTitle(QMessageBox& box) {
  // The box sets its own fixed size when shown, from its layout's minimum: a strut in the
  // layout is what widens it.
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (grid == nullptr) return;
  grid->addItem(new QSpacerItem(TitleBarWidth(box, box.windowTitle()), 0, QSizePolicy::Fixed,
                                QSizePolicy::Minimum),
                grid->rowCount(), 0, 1, grid->columnCount());
}

void ShowBox(QMessageBox::Icon icon, QWidget* parent, const QString& text) {
  QMessageBox box(icon, QGuiApplication::applicationDisplayName(), text, QMessageBox::Ok, parent);
  FitTitle(box);
  box.exec();
}

}  // namespace tessaril::tools
