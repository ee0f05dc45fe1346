// Which side an arrow, bow or character is on.
#pragma once

namespace ostrel {

enum class Team { PLAYER = 0, ENEMY = 1 };

}  // namespace ostrel
