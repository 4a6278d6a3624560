/*
 * Turns input events and plain readings into replay items for keeping, and items back into events
 * for playback.
 */
#include "game/shell/ReplayEvents.h"

namespace tessaril {
using formats::ReplayItem;
using formats::ReplayItemKind;

ReplayItem EventItem(const InputEvent& e) {
  ReplayItem item;
  item.Kind = ReplayItemKind::Event;
  // Kept as a number that EventOf casts back, so renumbering the enumerators would change what
  // kept items mean.
  item.EventType = static_cast<std::uint8_t>(e.Type);
  item.X = e.X;
  item.Y = e.Y;
  item.Key = e.Key;
  item.Flag = e.Alt;
  item.Text = e.Text;
  item.Stick = e.Stick;
  item.Button = static_cast<std::uint8_t>(e.Button);
  return item;
}

// Doesn't look at Kind: the caller checks it first.
InputEvent EventOf(const ReplayItem& item) {
  InputEvent e;
  e.Type = static_cast<EventType>(item.EventType);
  e.X = item.X;
  e.Y = item.Y;
  e.Key = item.Key;
  e.Alt = item.Flag;
  e.Text = item.Text;
  e.Stick = item.Stick;
  e.Button = static_cast<ControllerButton>(item.Button);
  return e;
}

ReplayItem Reading(ReplayItemKind kind, std::int64_t value) {
  ReplayItem item;
  item.Kind = kind;
  item.Value = value;
  return item;
}

}  // namespace tessaril
