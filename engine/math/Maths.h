// The transcendental functions the game's rules use, computed here from + - * / alone, so a
// replay gives the same numbers on every platform whatever its C runtime's libm rounds to.
// Accurate to about one unit in the last place; sqrt, floor and fmod stay with <cmath>, whose
// results IEEE arithmetic fixes exactly.
#pragma once

namespace flx::math {

double sin(double x);
double cos(double x);
// The angle of (x, y) in radians, in -pi..pi, with the usual signs for zeros.
double atan2(double y, double x);
double exp(double x);
// 2 to the power x.
double exp2(double x);

}  // namespace flx::math
