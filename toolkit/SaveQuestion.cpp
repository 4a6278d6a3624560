/*
 * Builds a warning box, relabels its three standard buttons, runs it modally and turns the result
 * into a SaveChoice.
 */
#include "toolkit/SaveQuestion.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>

#include "toolkit/ToolBoxes.h"

namespace tessaril::tools {

SaveChoice AskToSaveInBox(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::Warning, QGuiApplication::applicationDisplayName(), text,
                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
  // Only the label changes: the button keeps its standard code, which the switch below matches.
  box.button(QMessageBox::Save)
      ->setText(QCoreApplication::translate("tessaril::tools::SaveQuestion", "Сохранить"));
  box.button(QMessageBox::Discard)
      ->setText(QCoreApplication::translate("tessaril::tools::SaveQuestion", "Не сохранять"));
  box.button(QMessageBox::Cancel)
      ->setText(QCoreApplication::translate("tessaril::tools::SaveQuestion", "Отмена"));
  box.setDefaultButton(QMessageBox::Save);
  box.setEscapeButton(QMessageBox::Cancel);
  // Must precede exec(), as the box takes its size from the layout when shown.
  FitTitle(box);
  switch (box.exec()) {
    case QMessageBox::Save:
      return SaveChoice::Save;
    case QMessageBox::Discard:
      return SaveChoice::Discard;
    // Escape and closing the window also land here, so dismissing the box never discards work.
    default:
      return SaveChoice::Cancel;
  }
}

}  // namespace tessaril::tools
