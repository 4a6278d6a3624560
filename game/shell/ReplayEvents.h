#pragma once
// The items a replay keeps of what came in: an input event and a reading, both ways.
#include <cstdint>

#include "formats/ReplayFile.h"
#include "game/machine/Platform.h"

namespace tessaril {

formats::ReplayItem EventItem(const InputEvent& event);
InputEvent EventOf(const formats::ReplayItem& item);
// A reading (a clock's, a frame's lag) of this kind.
formats::ReplayItem Reading(formats::ReplayItemKind kind, std::int64_t value);

}  // namespace tessaril
