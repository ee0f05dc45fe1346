// The campfire's look and how it burns.
#include "ostrel/Campfire.h"

#include "AssetPaths.h"

namespace ostrel {

namespace {
const Fire::Settings CAMPFIRE{
    AssetPaths::campfire__png, 16, 16,
    8, 8,     // the middle of the 16 x 16 logs
    0,        // its smoke may rise straight up
    10, 0.1,  // smoke: lifespan, interval
    0.04,     // flames: interval
};
}  // namespace

Campfire::Campfire(double px, double py) : Fire(px, py, CAMPFIRE) {}

}  // namespace ostrel
