#pragma once
// Where a tool's message boxes go: the real boxes in the program, a recorder in the tests,
// so that a test never waits on a modal box.
#include <QString>

#include "toolkit/SaveQuestion.h"

class QWidget;

namespace tessaril::tools {

class Messages {
 public:
  virtual ~Messages() = default;
  // A note with one OK button; returns when the user has closed it.
  virtual void Info(QWidget* parent, const QString& text) = 0;
  // An error with one OK button; returns when the user has closed it.
  virtual void Error(QWidget* parent, const QString& text) = 0;
  // A question with the buttons "Сохранить", "Не сохранять" and "Отмена"; closing the box
  // without a button cancels.
  virtual SaveChoice AskToSave(QWidget* parent, const QString& text) = 0;
};

// Modal QMessageBox windows, titled with the application's display name.
class MessageBoxes final : public Messages {
 public:
  void Info(QWidget* parent, const QString& text) override;
  void Error(QWidget* parent, const QString& text) override;
  SaveChoice AskToSave(QWidget* parent, const QString& text) override;
};

}  // namespace tessaril::tools
