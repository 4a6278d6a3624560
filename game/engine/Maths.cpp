#include "game/engine/Maths.h"

#include <cmath>

extern "C" {
double tessaril_musl_sin(double);
double tessaril_musl_cos(double);
double tessaril_musl_pow(double, double);
}

namespace tessaril {
namespace {

constexpr RulesMaths kPortable{tessaril_musl_sin, tessaril_musl_cos, tessaril_musl_pow};
#ifdef __GLIBC__
// The C library's, through functions of their own: called as the rules' code called them (the
// compiler may join a sine and a cosine of one angle into one call, which gives the same bits).
double SystemSin(double x) { return std::sin(x); }
double SystemCos(double x) { return std::cos(x); }
double SystemPow(double b, double e) { return std::pow(b, e); }
constexpr RulesMaths kRecorded{SystemSin, SystemCos, SystemPow};
#else
constexpr RulesMaths kRecorded = kPortable;
#endif

}  // namespace

const RulesMaths& PortableMaths() { return kPortable; }
const RulesMaths& RecordedMaths() { return kRecorded; }

}  // namespace tessaril
