#pragma once
// The record-entry form as its window sees it: the texts it shows and what a key or a click
// does. The rules of the entry are the game's (TForm2, game/assets/RecordEntry.h); a window of
// the machine only shows the form and feeds it.
#include <string>
#include <string_view>

namespace tessaril {

class RecordEntryForm {
 public:
  virtual ~RecordEntryForm() = default;

  // The form is shown: the score to show is read and the name field takes the focus.
  virtual void FormActivate() = 0;
  // A typed character (UTF-8), pasted text, and the keys kBackspace, kEnter and kDelete.
  virtual void Edit1KeyPress(std::string_view character) = 0;
  virtual void Edit1Paste(std::string_view text) = 0;
  virtual void Edit1KeyDown(int key) = 0;
  // Ctrl+A: the whole name selected.
  virtual void Edit1SelectAll() = 0;
  // The pointer left the OK box, or came over it.
  virtual void Image1MouseMove() = 0;
  virtual void StaticText1MouseMove() = 0;
  // OK.
  virtual void Button1Click() = 0;

  std::string Edit1 = "PLAYER";  // the name field (UTF-8); kept from one entry to the next
  bool Edit1Selected = false;    // the whole of Edit1 is selected; a selection is never partial
  std::string Label2 = "0";      // the score shown
  bool OkHighlighted = true;     // the OK box is yellow; blue once the pointer leaves it
  bool Visible = false;          // shown; the modal loop runs while set
  bool Confirmed = false;        // OK went through
  int LastPlace = -1;            // where OK put the record (0 the best); -1 when it fit nowhere

  static constexpr int kBackspace = 8;
  static constexpr int kEnter = 13;
  static constexpr int kDelete = 46;
};

}  // namespace tessaril
