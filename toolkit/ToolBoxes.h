#pragma once
// The tools' message boxes, titled with the application's display name. Qt sizes a box for its
// text and buttons and leaves the title 50 pixels beside it in the text's own font; a window
// manager draws the title bolder, between its icon and its buttons, and cuts the rest ("Le… .0"
// over "Сохранено"). These boxes are wide enough for the whole title.
#include <QMessageBox>
#include <QString>

class QWidget;

namespace tessaril::tools {

// The width a title bar needs to show `title` whole over `box`: the title in the bold face
// window managers use, a little larger than the box's text, and room for the bar's icon and its
// three buttons.
int TitleBarWidth(const QWidget& box, const QString& title);

// Makes `box` at least as wide as its title bar needs (TitleBarWidth of its window title).
void FitTitle(QMessageBox& box);

// A modal box with one OK button over parent; returns when it is closed.
void ShowBox(QMessageBox::Icon icon, QWidget* parent, const QString& text);

}  // namespace tessaril::tools
