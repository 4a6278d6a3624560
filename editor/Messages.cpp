/*
 * Hands the editor's messages and its save question to the shared tool boxes, returning the user's
 * choice unchanged.
 */
#include "editor/Messages.h"

#include "translations/SaveQuestion.h"
#include "translations/ToolBoxes.h"

namespace tessaril::editor {

void MessageBoxes::Info(QWidget* parent, const QString& text) {
  tools::ShowBox(QMessageBox::Information, parent, text);
}

void MessageBoxes::Error(QWidget* parent, const QString& text) {
  // Differs from Info only in the icon passed.
  tools::ShowBox(QMessageBox::Critical, parent, text);
}

SaveChoice MessageBoxes::AskToSave(QWidget* parent, const QString& text) {
  return tools::AskToSaveInBox(parent, text);
}

}  // namespace tessaril::editor
