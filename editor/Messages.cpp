#include "editor/Messages.h"

#include <QGuiApplication>
#include <QMessageBox>

namespace tessaril::editor {

void MessageBoxes::Info(QWidget* parent, const QString& text) {
  QMessageBox::information(parent, QGuiApplication::applicationDisplayName(), text);
}

void MessageBoxes::Error(QWidget* parent, const QString& text) {
  QMessageBox::critical(parent, QGuiApplication::applicationDisplayName(), text);
}

}  // namespace tessaril::editor
