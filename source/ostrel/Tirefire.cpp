// The tire fire's look and how it burns.
#include "ostrel/Tirefire.h"

#include "AssetPaths.h"

namespace ostrel {

namespace {
const Fire::Settings TIREFIRE{
    AssetPaths::tirefire__png, 64, 32,
    32, 22,    // the top of the heap in the 64 x 32 picture
    3,         // its smoke always leans right
    15, 0.05,  // smoke: lifespan, interval
    0.03,      // flames: interval
};
}  // namespace

Tirefire::Tirefire(double px, double py) : Fire(px, py, TIREFIRE) {}

}  // namespace ostrel
