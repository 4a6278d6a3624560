#pragma once
// TForm1: the records reset tool's window, two buttons: clear the records, or leave.
#include <QWidget>

class QPushButton;

namespace tessaril::settings {

class Messages;

// The records file, relative to the current directory, where the game reads it.
inline constexpr char kRecordsFile[] = "rec.zlv";
// The program's title: taskbar text and the caption of its message boxes.
inline constexpr char kApplicationTitle[] = "Tessaril Settings";

class TForm1 : public QWidget {
  Q_OBJECT

 public:
  // Place on the screen (frame included) and client size of the 175 x 101 window under a
  // standard frame.
  static constexpr int kLeft = 192;
  static constexpr int kTop = 107;
  static constexpr int kClientWidth = 167;
  static constexpr int kClientHeight = 67;

  explicit TForm1(Messages& messages, QWidget* parent = nullptr);

  // "Отчистка рекордов": replace rec.zlv with the empty table, say "Отчищено", close. If the
  // file cannot be written, the error names it and the reason, the old file stays as it was
  // and the window stays open.
  void Button1Click();
  // "Выход": close; the records file is not touched.
  void Button2Click();

 private:
  Messages& messages_;
  QPushButton* Button1 = nullptr;
  QPushButton* Button2 = nullptr;
};

}  // namespace tessaril::settings
