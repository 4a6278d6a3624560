/*
 * Builds a form of check boxes, sliders, radio buttons and a language list, and moves the player's
 * settings between it and one file. The constructor makes the controls, reads the file and hands
 * the result to Show(), which fills them; Shown() gathers their values back into a settings
 * record. Saving goes from Save() to Write(), which passes on the record last read along with the
 * shown one and then refills the controls from what the file holds afterwards. Two snapshots carry
 * the state between these steps: read_ is the base of the next write, kept_ is what Changed()
 * compares with.
 */
#include "settings/OptionsPage.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

#include "formats/Folders.h"
#include "toolkit/Messages.h"
#include "toolkit/ToolLanguage.h"

namespace tessaril::settings {

namespace {

// The object name gives findChild() a handle that does not depend on the translated text.
QCheckBox* NewCheckBox(const char* name, const QString& text, QWidget* parent) {
  auto* box = new QCheckBox(text, parent);
  box->setObjectName(QLatin1String(name));
  return box;
}

// A volume: a slider from 0 to 100 and its value beside it; both follow the sound's check box,
// as a volume means nothing with the sound off.
QSlider* AddVolume(QGridLayout* grid, int row, const char* name, QCheckBox* sound,
                   QWidget* parent) {
  auto* slider = new QSlider(Qt::Horizontal, parent);
  slider->setObjectName(QLatin1String(name));
  slider->setRange(0, 100);
  slider->setSingleStep(1);
  slider->setPageStep(10);
  // A free function has no tr() of the page, so the page's context is named by hand; it must match
  // the class name for the catalogue entry to be found.
  slider->setAccessibleName(sound->text() + QCoreApplication::translate(
                                                "tessaril::settings::OptionsPage", ": громкость"));
  auto* value = new QLabel(parent);
  value->setObjectName(QLatin1String(name) + QStringLiteral("Value"));
  value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // As wide as the widest value, so that the slider does not move as the number changes.
  value->setMinimumWidth(value->fontMetrics().horizontalAdvance(QStringLiteral("100")));
  QObject::connect(slider, &QSlider::valueChanged, value,
                   [value](int volume) { value->setNum(volume); });
  const auto follow = [slider, value](bool on) {
    slider->setEnabled(on);
    value->setEnabled(on);
  };
  QObject::connect(sound, &QCheckBox::toggled, slider, follow);
  // From here on the signals keep them in step.
  follow(sound->isChecked());
  // valueChanged fires only on a change: a stored volume of 0 leaves a new slider where it is, and
  // without this line its label would stay empty.
  value->setNum(slider->value());
  grid->addWidget(sound, row, 0);
  grid->addWidget(slider, row, 1);
  grid->addWidget(value, row, 2);
  return slider;
}

}  // namespace

// The controls come first and the file is read last, because Show() and Shown() use every one of
// them. Qt's parent links own the widgets and layouts made here, so nothing is deleted by hand.
OptionsPage::OptionsPage(Messages& messages, std::filesystem::path file, QWidget* parent)
    : QWidget(parent), messages_(messages), file_(std::move(file)) {
  auto* sound = new QGroupBox(tr("Звук"), this);
  auto* soundGrid = new QGridLayout(sound);
  Music = NewCheckBox("Music", tr("Музыка"), sound);
  MusicVolume = AddVolume(soundGrid, 0, "MusicVolume", Music, sound);
  Effects = NewCheckBox("Effects", tr("Звуковые эффекты"), sound);
  EffectsVolume = AddVolume(soundGrid, 1, "EffectsVolume", Effects, sound);
  soundGrid->setColumnStretch(1, 1);
  soundGrid->setColumnMinimumWidth(1, 120);

  auto* play = new QGroupBox(tr("Игра"), this);
  auto* playColumn = new QVBoxLayout(play);
  Fullscreen = NewCheckBox("Fullscreen", tr("Во весь экран"), play);
  PauseOnFocusLoss =
      NewCheckBox("PauseOnFocusLoss", tr("Пауза при переключении на другое окно"), play);
  Rumble = NewCheckBox("Rumble", tr("Вибрация контроллера"), play);
  playColumn->addWidget(Fullscreen);
  playColumn->addWidget(PauseOnFocusLoss);
  playColumn->addWidget(Rumble);

  auto* scaling = new QGroupBox(tr("Масштабирование"), this);
  auto* scalingRow = new QHBoxLayout(scaling);
  // The group draws nothing: it keeps the buttons exclusive and maps each to an id.
  Scaling = new QButtonGroup(this);
  const struct {
    const char* Name;
    QString Text;
    formats::Scaling Value;
  } choices[] = {
      {"ScalingSmooth", tr("Сглаженное"), formats::Scaling::Smooth},
      {"ScalingSharp", tr("Чёткое"), formats::Scaling::Sharp},
      {"ScalingWhole", tr("Целые кратные"), formats::Scaling::Whole},
  };
  for (const auto& choice : choices) {
    auto* button = new QRadioButton(choice.Text, scaling);
    button->setObjectName(QLatin1String(choice.Name));
    // The id is the enum's own value, which lets Show() find the button by the setting and Shown()
    // cast checkedId() back.
    Scaling->addButton(button, static_cast<int>(choice.Value));
    scalingRow->addWidget(button);
  }
  scalingRow->addStretch(1);

  // The languages by their own names, so that a player who cannot read the one shown finds his.
  auto* languageRow = new QHBoxLayout;
  auto* languageLabel = new QLabel(tr("Язык:"), this);
  languageLabel->setObjectName(QStringLiteral("LanguageLabel"));
  Language = new QComboBox(this);
  Language->setObjectName(QStringLiteral("Language"));
  // Fills the list before Show() selects in it; with no choice made yet, the first entry, auto, is
  // selected.
  ListLanguages(
      tools::ToolLanguages(QStringLiteral("tessaril-settings"),
                           tools::TranslationsFolder(QCoreApplication::applicationDirPath())));
  languageLabel->setBuddy(Language);
  languageRow->addWidget(languageLabel);
  languageRow->addWidget(Language);
  languageRow->addStretch(1);

  auto* note = new QLabel(tr("Запущенная игра применит изменения при следующем запуске."), this);
  note->setObjectName(QStringLiteral("Note"));

  SaveButton = new QPushButton(tr("Сохранить"), this);
  SaveButton->setObjectName(QStringLiteral("Save"));
  connect(SaveButton, &QPushButton::clicked, this, &OptionsPage::Save);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(SaveButton);

  auto* column = new QVBoxLayout(this);
  column->addWidget(sound);
  column->addWidget(play);
  column->addWidget(scaling);
  column->addLayout(languageRow);
  column->addWidget(note);
  column->addStretch(1);
  column->addLayout(buttons);

  formats::LoadedSettings loaded;
  if (!file_.empty()) loaded = formats::ReadPlayerSettingsFile(file_);
  if (!loaded.Unreadable.empty() && !loaded.Warnings.empty()) {
    messages_.Error(this, tools::ToolErrorText(loaded.Warnings.front()) + QStringLiteral("\n\n") +
                              tr("Файл оставлен как есть: показаны значения по умолчанию, и "
                                 "сохранить их в этот файл нельзя, пока он не читается."));
  } else {
    for (const std::string& warning : loaded.Warnings)
      std::fprintf(stderr, "%s\n", qPrintable(tools::ToolErrorText(warning)));
  }
  // The order matters: Shown() starts from a copy of read_, so read_ is set before kept_ is taken.
  // kept_ comes from the controls rather than from the file's record, so that Changed() compares
  // like with like and a freshly opened page counts as unchanged.
  read_ = loaded.Settings;
  Show(read_);
  kept_ = Shown();
}

// Setting the check boxes also sends their toggled signals, which enable or grey out the volumes.
// The scale needs a button with its id: button() returns null for an id the constructor gave to
// none.
void OptionsPage::Show(const formats::PlayerSettings& settings) {
  Music->setChecked(settings.Music);
  MusicVolume->setValue(settings.MusicVolume);
  Effects->setChecked(settings.Effects);
  EffectsVolume->setValue(settings.EffectsVolume);
  Rumble->setChecked(settings.Rumble);
  Fullscreen->setChecked(settings.Fullscreen);
  Scaling->button(static_cast<int>(settings.Scale))->setChecked(true);
  PauseOnFocusLoss->setChecked(settings.PauseOnFocusLoss);
  // A language the file names that has no catalogue here is kept as it is, not turned into auto.
  const QString language = QString::fromStdString(settings.Language);
  if (Language->findData(language) < 0) Language->addItem(tools::LanguageName(language), language);
  // The item's data is searched, not its text, as the text is a language's name and the data its
  // code.
  Language->setCurrentIndex(std::max(0, Language->findData(language)));
}

// Can be called again at any time: the current code is read before clear() drops the items, then
// looked up in the new list. Given "ru" and "en", the list becomes auto, ru, en, with Russian
// entered once.
void OptionsPage::ListLanguages(const QStringList& available) {
  const QString current = Language->currentData().toString();
  Language->clear();
  Language->addItem(tr("Автоматически"), QStringLiteral("auto"));
  Language->addItem(tools::LanguageName(QStringLiteral("ru")), QStringLiteral("ru"));
  for (const QString& language : available) {
    if (language != QLatin1String("ru")) Language->addItem(tools::LanguageName(language), language);
  }
  // The choice shown stays, even a language this tool has no catalogue of.
  if (!current.isEmpty() && Language->findData(current) < 0)
    Language->addItem(tools::LanguageName(current), current);
  Language->setCurrentIndex(std::max(0, Language->findData(current)));
}

// Fields without a control come through from read_ as they were, so Changed() never sees a
// difference in them.
formats::PlayerSettings OptionsPage::Shown() const {
  formats::PlayerSettings settings = read_;
  settings.Music = Music->isChecked();
  settings.MusicVolume = MusicVolume->value();
  settings.Effects = Effects->isChecked();
  settings.EffectsVolume = EffectsVolume->value();
  settings.Rumble = Rumble->isChecked();
  settings.Fullscreen = Fullscreen->isChecked();
  settings.Scale = static_cast<formats::Scaling>(Scaling->checkedId());
  settings.PauseOnFocusLoss = PauseOnFocusLoss->isChecked();
  settings.Language = Language->currentData().toString().toStdString();
  return settings;
}

// Stays silent on failure, since Write() has already shown the reason.
void OptionsPage::Save() {
  if (Write()) messages_.Info(this, tr("Сохранено"));
}

// Each failure returns before read_ and kept_ are touched, so the edits stay on the page and still
// count as changed.
bool OptionsPage::Write() {
  if (file_.empty()) {
#ifdef _WIN32
    // Windows keeps the settings in the player's folder, so the same reason stands.
    messages_.Error(this, tr("Не удалось записать настройки: нет папки для файлов игрока (%1)")
                              .arg(tools::ToolErrorText(formats::NoPlayersFolderReason())));
#else
    messages_.Error(this, tr("Не удалось записать настройки: ни XDG_CONFIG_HOME, ни HOME "
                             "не указывают папку для них"));
#endif
    return false;
  }
  formats::PlayerSettings now;
  // Both records are needed to tell the page's edits from changes made elsewhere. If read_ has a
  // music volume of 40, the page shows 60 and the game has meanwhile switched Fullscreen in the
  // file, the volume becomes 60 and the game's Fullscreen stays; now receives that result.
  const std::string error = formats::UpdatePlayerSettingsFile(file_, read_, Shown(), &now);
  if (!error.empty()) {
    messages_.Error(this, tools::ToolErrorText(error));
    return false;
  }
  // Takes over the outcome in the constructor's order; Show() brings changes made elsewhere into
  // the controls before kept_ records them.
  read_ = now;
  Show(read_);
  kept_ = Shown();
  return true;
}

}  // namespace tessaril::settings
