// The records reader of the main form and the game-over record entry.
#include "formats/RecordsFile.h"
#include "game/assets/RecordEntry.h"
#include "game/shell/MainForm.h"

namespace tessaril {

void TMainForm::Button6Click() {
  const formats::RecordsTable table = formats::ReadRecordsFile(PathOf("rec.zlv"));
  for (int i = 0; i < kRecordCount; ++i) {
    State.RecordNames[i] = table.Names[i];
    State.RecordScores[i] = table.Scores[i];
  }
}

void TMainForm::ShowRecordEntry() {
  GameState& s = State;
  Label1Caption = std::to_string(s.Score);
  DXTimer.SetEnabled(false, Platform_.clock.Milliseconds());
  s.MusicSaved = s.MusicOn;
  s.MusicOn = false;
  StopMusic();
  Form2->Visible = true;
  Platform_.recordDialog.RunModal(*Form2);
  Form2->Visible = false;
  // The main form becomes active again: the frame timer runs and the new table is read.
  FormActivate();
}

}  // namespace tessaril
