/*
 * Hands each message to a free function that runs a modal box, keeping no state, so each call
 * blocks until the user closes it.
 */
#include "toolkit/Messages.h"

#include "toolkit/SaveQuestion.h"
#include "toolkit/ToolBoxes.h"

namespace tessaril::tools {

void MessageBoxes::Info(QWidget* parent, const QString& text) {
  ShowBox(QMessageBox::Information, parent, text);
}

void MessageBoxes::Error(QWidget* parent, const QString& text) {
  ShowBox(QMessageBox::Critical, parent, text);
}

SaveChoice MessageBoxes::AskToSave(QWidget* parent, const QString& text) {
  return AskToSaveInBox(parent, text);
}

}  // namespace tessaril::tools
