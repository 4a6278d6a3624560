// TForm2: the name field and the OK step of the record entry.
#include "game/assets/RecordEntry.h"

#include <charconv>

#include "formats/AtomicFile.h"
#include "formats/Cp1251.h"
#include "formats/RecordReplays.h"
#include "formats/RecordsFile.h"
#include "formats/Utf8.h"

namespace tessaril {

void TForm2::FormActivate() {
  Label2 = main_.ScoreCaption();
  Edit1SelectAll();
}

void TForm2::Edit1KeyPress(std::string_view character) {
  if (!formats::IsNameCharacter(character)) return;
  // Checked before the limit: a full name that is selected is replaced, not kept.
  if (Edit1Selected) {
    Edit1.clear();
    Edit1Selected = false;
  }
  if (formats::Utf8Length(Edit1) >= formats::kMaxNameLength) return;
  Edit1.append(character);
}

void TForm2::Edit1Paste(std::string_view text) {
  for (const std::string& character : formats::SplitUtf8(text)) Edit1KeyPress(character);
}

void TForm2::Edit1KeyDown(int key) {
  if (key == kEnter) {
    Button1Click();
  } else if ((key == kBackspace || key == kDelete) && Edit1Selected) {
    Edit1.clear();
    Edit1Selected = false;
  } else if (key == kBackspace && !Edit1.empty()) {
    std::size_t cut = Edit1.size() - 1;
    while (cut > 0 && (static_cast<unsigned char>(Edit1[cut]) & 0xC0) == 0x80) --cut;
    Edit1.erase(cut);
  }
}

void TForm2::Button1Click() {
  std::int32_t r = 0;
  std::from_chars(Label2.data(), Label2.data() + Label2.size(), r);
  // A result that no longer beats any entry (the file changed since the game read it) leaves
  // the file as it is.
  try {
    LastPlace = main_.EnterRecord(Edit1, r).Place;
  } catch (const formats::FileWriteError& e) {
    // Nothing changes, so OK can be tried again.
    main_.ShowError(e.what());
    return;
  }
  Confirmed = true;
  Decline();
}

void TForm2::Decline() {
  GameState& s = main_.State();
  s.Score = -1000;
  s.MusicOn = s.MusicSaved;
  if (s.MusicOn) main_.PlayMusic();
  Visible = false;
}

}  // namespace tessaril
