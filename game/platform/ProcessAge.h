#pragma once
// How long this process has run, as the system keeps it, for the frame log's first frame: one
// file per system (ProcessAgeLinux.cpp, ProcessAgeWindows.cpp), chosen by the build.

namespace tessaril {

// Milliseconds from the process's start to now; -1 when the system does not tell.
long long MillisecondsSinceProcessStart();

}  // namespace tessaril
