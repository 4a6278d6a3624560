// The browser's tabs share the records through the page's storage (web/shell.js); each call
// waits, through Asyncify, for the page's promise. A page without that part (a test's) has
// nothing to share.
#include <emscripten.h>

#include "formats/SharedRecords.h"

namespace {

EM_ASYNC_JS(void, tessaril_take_shared_records, (), {
  if (Module.tessarilSharedRecords) await Module.tessarilSharedRecords.take();
});

EM_ASYNC_JS(void, tessaril_give_shared_records, (), {
  if (Module.tessarilSharedRecords) await Module.tessarilSharedRecords.give();
});

}  // namespace

namespace tessaril::formats {

void TakeSharedRecords() { tessaril_take_shared_records(); }
void GiveSharedRecords() { tessaril_give_shared_records(); }

}  // namespace tessaril::formats
