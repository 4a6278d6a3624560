#pragma once
// gettext's header, for every file that looks texts up. Where gettext is not part of the C
// library (Windows), libintl.h puts its own printf family and setlocale in place of the C
// library's by macros, which turn std::snprintf into std::libintl_snprintf and leave
// std::setlocale the C library's anyway (<clocale> undoes the macro). The C library's own are
// meant everywhere, so the macros go; SystemLocaleWindows.cpp calls gettext's setlocale by its
// own name.
#include <libintl.h>

#undef fprintf
#undef vfprintf
#undef printf
#undef vprintf
#undef sprintf
#undef vsprintf
#undef snprintf
#undef vsnprintf
#undef asprintf
#undef vasprintf
#undef fwprintf
#undef vfwprintf
#undef wprintf
#undef vwprintf
#undef swprintf
#undef vswprintf
#undef setlocale
