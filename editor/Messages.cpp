/*
 * Shows the editor's notices and errors as Qt message boxes titled with the application display
 * name, and passes the save question to the shared tools code, returning its answer unchanged.
 */
#include "editor/Messages.h"

#include <QGuiApplication>
#include <QMessageBox>

#include "translations/SaveQuestion.h"

namespace tessaril::editor {

void MessageBoxes::Info(QWidget* parent, const QString& text) {
  QMessageBox::information(parent, QGuiApplication::applicationDisplayName(), text);
}

void MessageBoxes::Error(QWidget* parent, const QString& text) {
  QMessageBox::critical(parent, QGuiApplication::applicationDisplayName(), text);
}

SaveChoice MessageBoxes::AskToSave(QWidget* parent, const QString& text) {
  return tools::AskToSaveInBox(parent, text);
}

}  // namespace tessaril::editor
