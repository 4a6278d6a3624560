#pragma once
// The question both tools ask before unsaved work would be lost (the editor's level, the settings
// tool's options): a modal box with "Сохранить", "Не сохранять" and "Отмена".
#include <QString>

class QWidget;

namespace tessaril::tools {

// The answers; closing the box without a button cancels.
enum class SaveChoice { Save, Discard, Cancel };

// Asks `text` in a warning box over parent, titled with the application's display name.
SaveChoice AskToSaveInBox(QWidget* parent, const QString& text);

}  // namespace tessaril::tools
