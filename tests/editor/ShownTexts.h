#pragma once
// What a person can read on a tool's window, widget by widget, for the checks that the window
// shows one language: every text, title, tool tip, tab, item and action a widget or one inside
// it holds. Shared by the editor's and the settings tool's tests.
#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStringList>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QWidget>

namespace tessaril::testing {

// "where: text" for every non-empty text on `root` and the widgets inside it.
inline QStringList ShownTexts(QWidget& root) {
  QStringList texts;
  const auto add = [&texts](const QObject* owner, const char* what, const QString& text) {
    if (!text.isEmpty()) {
      texts << QStringLiteral("%1 %2 %3: %4")
                   .arg(QString::fromLatin1(owner->metaObject()->className()), owner->objectName(),
                        QString::fromLatin1(what), text);
    }
  };
  QList<QWidget*> widgets = root.findChildren<QWidget*>();
  widgets.prepend(&root);
  for (QWidget* w : widgets) {
    add(w, "title", w->windowTitle());
    add(w, "tool tip", w->toolTip());
    add(w, "what's this", w->whatsThis());
    add(w, "status tip", w->statusTip());
    add(w, "accessible name", w->accessibleName());
    add(w, "accessible description", w->accessibleDescription());
    if (auto* button = qobject_cast<QAbstractButton*>(w)) add(w, "text", button->text());
    if (auto* label = qobject_cast<QLabel*>(w)) add(w, "text", label->text());
    if (auto* box = qobject_cast<QLineEdit*>(w)) {
      add(w, "text", box->text());
      add(w, "placeholder", box->placeholderText());
    }
    if (auto* group = qobject_cast<QGroupBox*>(w)) add(w, "title", group->title());
    if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
      for (int i = 0; i < tabs->count(); ++i) {
        add(w, "tab", tabs->tabText(i));
        add(w, "tab tool tip", tabs->tabToolTip(i));
      }
    }
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
      for (int i = 0; i < combo->count(); ++i) add(w, "item", combo->itemText(i));
    }
    for (const QAction* action : w->actions()) {
      add(action, "text", action->text());
      add(action, "tool tip", action->toolTip());
    }
  }
  return texts;
}

// The texts with a Cyrillic letter in them.
inline QStringList RussianTexts(const QStringList& texts) {
  return texts.filter(QRegularExpression(QStringLiteral("[\\x{0400}-\\x{04FF}]")));
}

// The width a button needs to show its whole caption. A push button's size hint is no measure:
// styles give one with text at least 80 pixels, far more than the tools' fixed buttons, so the
// caption, icon and the style's margins are added up as the style itself does before that.
inline int NeededWidth(const QAbstractButton& button) {
  if (!qobject_cast<const QPushButton*>(&button) && !qobject_cast<const QToolButton*>(&button)) {
    return button.sizeHint().width();  // check boxes and radio buttons: mark, gap and text
  }
  QString text = button.text();
  text.remove(QLatin1Char('&'));
  int width = button.fontMetrics().horizontalAdvance(text);
  if (!button.icon().isNull()) width += button.iconSize().width() + 4;
  const QStyle* style = button.style();
  return width + style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, &button) +
         2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &button);
}

// "where: text" for every visible button inside `root` narrower than its caption needs.
inline QStringList ClippedButtons(QWidget& root) {
  QStringList clipped;
  for (QAbstractButton* button : root.findChildren<QAbstractButton*>()) {
    if (!button->isVisibleTo(&root) || button->text().isEmpty()) continue;
    if (NeededWidth(*button) > button->width()) {
      clipped << QStringLiteral("%1 '%2': %3 wide, needs %4")
                     .arg(button->objectName(), button->text())
                     .arg(button->width())
                     .arg(NeededWidth(*button));
    }
  }
  return clipped;
}

}  // namespace tessaril::testing
