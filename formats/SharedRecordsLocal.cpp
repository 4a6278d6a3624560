// Where every game reads the same files, the lock file is all the sharing there is.
#include "formats/SharedRecords.h"

namespace tessaril::formats {

void TakeSharedRecords() {}
void GiveSharedRecords() {}

}  // namespace tessaril::formats
