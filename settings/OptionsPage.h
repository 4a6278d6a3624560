#pragma once
// The settings tool's "Параметры" page: every option of the player's settings file, and a
// button that writes them. The game reads the file when it starts.
#include <QStringList>
#include <QWidget>
#include <filesystem>

#include "formats/PlayerSettings.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSlider;

namespace tessaril::tools {
class Messages;
}

namespace tessaril::settings {

using tools::Messages;

class OptionsPage : public QWidget {
  Q_OBJECT

 public:
  // Shows the options `file` holds (the defaults where it says nothing, or nothing usable; its
  // warnings go to stderr). A file that is there but cannot be read is said in a box, once: the
  // page shows the defaults and never writes it. An empty `file` means there is nowhere to keep
  // settings: the page shows the defaults and saving says so.
  OptionsPage(Messages& messages, std::filesystem::path file, QWidget* parent = nullptr);

  // "Сохранить": writes into the file, as it is now, the options changed on the page since it
  // was last read or saved; what the game or the player changed in it meanwhile stays, and the
  // page then shows the file as it is. A failure (a file that cannot be read is one) names the
  // file and the reason; success says "Сохранено".
  void Save();
  // The same without the note: true when the file was written, false after saying why not.
  bool Write();
  // Whether the controls show anything else than what was last read or saved.
  bool Changed() const { return Shown() != kept_; }

  // The languages offered besides auto and Russian: those the tools have catalogues of (beside
  // the program, until told otherwise), each by its own name. The choice shown stays.
  void ListLanguages(const QStringList& available);

  // The options as the controls show them; the window's place is the one last read.
  formats::PlayerSettings Shown() const;

 private:
  void Show(const formats::PlayerSettings& settings);

  Messages& messages_;
  std::filesystem::path file_;
  formats::PlayerSettings read_;  // what the file held when last read or saved
  formats::PlayerSettings kept_;  // what the controls showed when last read or saved

  QCheckBox* Music = nullptr;
  QSlider* MusicVolume = nullptr;
  QCheckBox* Effects = nullptr;
  QSlider* EffectsVolume = nullptr;
  QCheckBox* Rumble = nullptr;
  QCheckBox* Fullscreen = nullptr;
  QButtonGroup* Scaling = nullptr;
  QCheckBox* PauseOnFocusLoss = nullptr;
  QComboBox* Language = nullptr;  // its items' data: "auto", "ru", "en", another code
  QPushButton* SaveButton = nullptr;
};

}  // namespace tessaril::settings
