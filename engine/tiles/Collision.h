// Overlap and collide between objects, groups (nested) and tilemaps, and the separation rule.
#pragma once

#include <functional>

#include "engine/core/Object.h"

namespace flx {

class Basic;

// Called with each overlapping pair, the first from the first argument.
using NotifyCallback = std::function<void(Object*, Object*)>;
// Decides whether an overlapping pair counts (collide separates here); false drops the pair.
using ProcessCallback = std::function<bool(Object*, Object*)>;

// Pushes two overlapping objects apart, X then Y. True when either axis moved them.
bool separate(Object& a, Object& b);
bool separateX(Object& a, Object& b);
bool separateY(Object& a, Object& b);

namespace G {

// a and b may each be an object, a tilemap or a group of them (groups nest); b null means a
// against itself. Only objects that exist and lie at least partly inside G::worldBounds are
// tested, an object is never paired with itself, and pairs come in a's member order, then b's.
// Boxes are tested where they are now; against a tilemap, its solid tiles count.
// True when any pair overlapped (and passed `process`).
bool overlap(Basic* a, Basic* b = nullptr, const NotifyCallback& notify = {},
             const ProcessCallback& process = {});
// overlap() that separates each pair; only pairs that were separated are notified and count.
// Here boxes are swept from their last position to the current one, and against a tilemap
// every solid tile under that sweep is tested, so fast objects stop at walls instead of
// passing through.
bool collide(Basic* a, Basic* b = nullptr, const NotifyCallback& notify = {});

// How overlap and collide find candidate pairs: testing every pair below a measured count, a
// grid above it (MEASURED, the default), or always one of the two (benchmarks and tests compare
// them; both find the same pairs in the same order).
enum class BroadPhase { MEASURED, BRUTE_FORCE, GRID };
void setBroadPhase(BroadPhase mode);

}  // namespace G
}  // namespace flx
