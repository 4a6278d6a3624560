#pragma once
// The transcendental functions the rules use: the ball's flight (sine, cosine), the stick's curve
// (power) and the menu's cosine table. They come in two sets, chosen per game:
//  - Portable: musl's, compiled into the game, giving the same bits on every system. Every live
//    game plays with these, so its replay plays out alike on Linux, Windows and in a browser.
//  - Recorded: what replays made before the game had its own used, the C library of the Linux
//    build (glibc). Where the C library is not glibc the portable set stands in for it, as the
//    nearest to it.
namespace tessaril {

struct RulesMaths {
  double (*Sin)(double radians);
  double (*Cos)(double radians);
  double (*Pow)(double base, double exponent);
};

const RulesMaths& PortableMaths();
const RulesMaths& RecordedMaths();

}  // namespace tessaril
