// The machine's headers compiled on their own, with only the layers below them to see: one that
// named the game above (an actor, the record entry, the shell) would not build.
#include "game/machine/Clock.h"
#include "game/machine/Platform.h"
#include "game/machine/RecordEntryForm.h"
