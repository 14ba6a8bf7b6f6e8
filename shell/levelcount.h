// How many levels the shell shows, owned here, below the levels: it sizes the root's per-level
// fields (tId<N>, timeCount<N>, gameScore<N>, read by the store keys and the player's `expect root
// field`). levels/levels.h lists exactly this many levels, and the build stops when the two differ.
#pragma once

namespace shell {

inline constexpr int kLevelCount = 5;

}  // namespace shell
