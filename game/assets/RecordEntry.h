#pragma once
// TForm2: the record-entry dialog. The platform shows its window modally and feeds it input;
// the rules (name field, OK step) live here.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "formats/RecordReplays.h"
#include "game/actors/GameState.h"
#include "game/machine/RecordEntryForm.h"

namespace tessaril {

// Where a game keeps its records when not in the records file: a replay's played game keeps a
// copy of its own, in memory.
class RecordsStore {
 public:
  virtual ~RecordsStore() = default;
  // The records file's bytes, as the game reads them.
  virtual std::string Read() = 0;
  // As formats::EnterRecord, on these records.
  virtual formats::RecordEntry Enter(const std::string& name, std::int32_t score,
                                     const std::function<std::string(std::string)>& seen) = 0;
};

// What the record entry needs of the main form.
class RecordEntryHost {
 public:
  virtual ~RecordEntryHost() = default;
  virtual GameState& State() = 0;
  // The main form's Label1: the score just reached, as text.
  virtual std::string ScoreCaption() const = 0;
  // Enters the record into the records (formats::EnterRecord). Throws formats::FileWriteError.
  virtual formats::RecordEntry EnterRecord(const std::string& name, std::int32_t score) = 0;
  virtual void ShowError(std::string_view text) = 0;
  virtual void PlayMusic() = 0;
};

class TForm2 final : public RecordEntryForm {
 public:
  explicit TForm2(RecordEntryHost& main) : main_(main) {}

  // Label2 := the main form's Label1 (the score just reached). The name field takes the focus
  // with its whole text selected, as a desktop edit box does, so that what is typed replaces
  // the name of the last entry instead of running on after it.
  void FormActivate() override;
  // A typed character (UTF-8). Accepted only when it is a name character (Windows-1251
  // representable, not a control character) and the field holds fewer than 15 characters;
  // an accepted character first replaces the selected text.
  void Edit1KeyPress(std::string_view character) override;
  // Pasted text: its name characters in turn, as if typed (the first one accepted replaces the
  // selected text); the rest are dropped, and so is what goes past 15 characters.
  void Edit1Paste(std::string_view text) override;
  // Enter runs OK; Backspace and Delete remove the selected text, and without a selection
  // Backspace removes the last character (the caret is always at the end, so Delete has
  // nothing after it to remove).
  void Edit1KeyDown(int key) override;
  // Ctrl+A: selects the whole text (nothing when the field is empty).
  void Edit1SelectAll() override { Edit1Selected = !Edit1.empty(); }
  void Image1MouseMove() override { OkHighlighted = false; }
  void StaticText1MouseMove() override { OkHighlighted = true; }
  // OK: place the result in the records file as it is now, one writer at a time (the file read
  // again under the records' lock, the replays beside it moved with their records; see
  // formats/RecordReplays.h), Score := -1000, music restored, close. A failed write, or a lock
  // another program holds too long, shows the error naming the file and the reason and changes
  // nothing else.
  void Button1Click() override;
  // The dialog closed without OK: no record is written, and the rest is as after OK.
  void Decline();

 private:
  RecordEntryHost& main_;
};

}  // namespace tessaril
