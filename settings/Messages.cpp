/*
 * Puts up notes, errors and the save question as modal message boxes, each call blocking until the
 * user closes its box. The question turns the button pressed into a SaveChoice; the other two
 * return nothing. No state is kept between calls.
 */
#include "settings/Messages.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>

namespace tessaril::settings {

void MessageBoxes::Info(QWidget* parent, const QString& text) {
  QMessageBox::information(parent, QGuiApplication::applicationDisplayName(), text);
}

void MessageBoxes::Error(QWidget* parent, const QString& text) {
  QMessageBox::critical(parent, QGuiApplication::applicationDisplayName(), text);
}

SaveChoice MessageBoxes::AskToSave(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::Warning, QGuiApplication::applicationDisplayName(), text,
                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
  // Only the labels change: the buttons keep their standard codes, which the switch on the result
  // relies on.
  box.button(QMessageBox::Save)
      ->setText(QCoreApplication::translate("tessaril::settings::MessageBoxes", "Сохранить"));
  box.button(QMessageBox::Discard)
      ->setText(QCoreApplication::translate("tessaril::settings::MessageBoxes", "Не сохранять"));
  box.button(QMessageBox::Cancel)
      ->setText(QCoreApplication::translate("tessaril::settings::MessageBoxes", "Отмена"));
  box.setDefaultButton(QMessageBox::Save);
  box.setEscapeButton(QMessageBox::Cancel);
  switch (box.exec()) {
    case QMessageBox::Save:
      return SaveChoice::Save;
    case QMessageBox::Discard:
      return SaveChoice::Discard;
    // Cancel, Escape and the closed window end here, so nothing is saved or discarded without its
    // own button.
    default:
      return SaveChoice::Cancel;
  }
}

}  // namespace tessaril::settings
