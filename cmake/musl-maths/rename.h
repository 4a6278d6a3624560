/* Forced into every musl source the game compiles. The C library's own <math.h> comes first, and
 * musl's functions and its internal helpers then take names of their own, so they neither clash
 * with the C library's declarations (glibc declares some of the same internal names) nor replace
 * the C library's functions for the rest of the program. */
#include <math.h>
/* glibc's <math.h> brings <features.h>, and with it the shim's `hidden`; MinGW's does not. */
#include <features.h>

#define sin tessaril_musl_sin
#define cos tessaril_musl_cos
#define pow tessaril_musl_pow
#define __sin tessaril_musl___sin
#define __cos tessaril_musl___cos
#define __tan tessaril_musl___tan
#define __sinl tessaril_musl___sinl
#define __cosl tessaril_musl___cosl
#define __tanl tessaril_musl___tanl
#define __sindf tessaril_musl___sindf
#define __cosdf tessaril_musl___cosdf
#define __tandf tessaril_musl___tandf
#define __expo2 tessaril_musl___expo2
#define __expo2f tessaril_musl___expo2f
#define __rem_pio2 tessaril_musl___rem_pio2
#define __rem_pio2f tessaril_musl___rem_pio2f
#define __rem_pio2l tessaril_musl___rem_pio2l
#define __rem_pio2_large tessaril_musl___rem_pio2_large
#define __lgamma_r tessaril_musl___lgamma_r
#define __lgammaf_r tessaril_musl___lgammaf_r
#define __lgammal_r tessaril_musl___lgammal_r
#define __math_divzero tessaril_musl___math_divzero
#define __math_invalid tessaril_musl___math_invalid
#define __math_oflow tessaril_musl___math_oflow
#define __math_uflow tessaril_musl___math_uflow
#define __math_xflow tessaril_musl___math_xflow
#define __math_divzerof tessaril_musl___math_divzerof
#define __math_invalidf tessaril_musl___math_invalidf
#define __math_invalidl tessaril_musl___math_invalidl
#define __math_oflowf tessaril_musl___math_oflowf
#define __math_uflowf tessaril_musl___math_uflowf
#define __math_xflowf tessaril_musl___math_xflowf
#define __exp_data tessaril_musl___exp_data
#define __pow_log_data tessaril_musl___pow_log_data
