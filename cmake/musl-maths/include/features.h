/* musl's own <features.h> gives its sources the `hidden` attribute; the C library's, where there is
 * one, is kept. */
#pragma once
#if defined(__has_include_next)
#if __has_include_next(<features.h>)
#include_next <features.h>
#endif
#endif
#ifndef hidden
#define hidden __attribute__((__visibility__("hidden")))
#endif
