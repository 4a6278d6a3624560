#pragma once
// TForm1: the settings tool's window. Its first page, "Рекорды", is the records reset tool as it
// always was, two buttons: clear the records, or leave. The second, "Параметры", holds the
// player's options (OptionsPage); the third, "Записи", the game's replays (ReplaysPage).
#include <QWidget>
#include <filesystem>

#include "formats/Folders.h"

class QCloseEvent;
class QPushButton;
class QTabWidget;

namespace tessaril::tools {
class Messages;
}

namespace tessaril::settings {

using tools::Messages;
class OptionsPage;
class ReplaysPage;

// The records file, in the player's folder, where the game reads it.
inline constexpr char kRecordsFile[] = "rec.zlv";
// The program's title: taskbar text and the caption of its message boxes.
inline constexpr char kApplicationTitle[] = "Tessaril Settings";

class TForm1 : public QWidget {
  Q_OBJECT

 public:
  // Place on the screen (frame included) of the window, and the size of the records page's
  // panel, which was the whole client area of the reset tool's 175 x 101 window.
  static constexpr int kLeft = 192;
  static constexpr int kTop = 107;
  static constexpr int kClientWidth = 167;
  static constexpr int kClientHeight = 67;

  // `settingsFile` is the player's settings file; the records and replays are in the player's
  // folder of `folders`.
  TForm1(Messages& messages, const std::filesystem::path& settingsFile,
         const formats::Folders& folders, QWidget* parent = nullptr);

  // "Отчистка рекордов": replace rec.zlv with the empty table and drop the records' replays,
  // one writer at a time with the games (formats::ClearRecords), say "Отчищено", close. If the
  // file cannot be written, the error names it and the reason, the old file stays as it was
  // and the window stays open.
  void Button1Click();
  // "Выход": close; the records file is not touched.
  void Button2Click();

  // The replays page, for the launcher and the game program that its watch buttons start.
  ReplaysPage& Replays() { return *ReplaysTab; }
  // The options page, for the languages it offers.
  OptionsPage& OptionsTab() { return *Options; }

 protected:
  // Options changed and not saved are not lost without a question: save them, leave them, or
  // stay. A save that fails keeps the window open, with the error said.
  void closeEvent(QCloseEvent* event) override;

 private:
  Messages& messages_;
  formats::Folders folders_;
  QTabWidget* Pages = nullptr;
  OptionsPage* Options = nullptr;
  ReplaysPage* ReplaysTab = nullptr;
  QPushButton* Button1 = nullptr;
  QPushButton* Button2 = nullptr;
};

}  // namespace tessaril::settings
