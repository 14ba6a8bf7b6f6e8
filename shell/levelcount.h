// How many levels the shell shows, owned here, below the levels, and every number of the shell
// that follows from it or stands beside it: the last level, the unlock count, the level-select
// strip's pages and the page flags.
//
// The count sizes the root's per-level fields (tId<N>, timeCount<N>, gameScore<N>, read by the
// store keys and the player's `expect root field`). levels/levels.h lists exactly this many
// levels, and the build stops when the two differ.
#pragma once

namespace shell {

inline constexpr int kLevelCount = 5;

// ---- the last level: the game ends with it. Its end keeps no progress (no incFunc: its score
// and time reach the store at the next end of another level) and goes on to the escape screen;
// every other level's end keeps the progress and goes back to the level select.
inline constexpr int kLastLevel = kLevelCount;
constexpr bool isLastLevel(int n) { return n == kLastLevel; }
// The screen the root shows once level n's completion banner has gone.
constexpr const char* screenAfterLevel(int n) { return isLastLevel(n) ? "escapepage" : "levelpage"; }

// ---- the unlock count selectCnt: tiles 1 .. selectCnt of the strip are open. With nothing stored
// every level is open.
inline constexpr double kUnlockedAtStart = kLevelCount;
// The end of a level raises the unlock count to the next level, and writes it to the store, only
// while the count is below this bound. It is the strip's, not the level count: the count is 5 from
// the start and a level's end raises it to at most 5, so below 7 every end of a level writes it,
// and the stored game (selectCnt 5 after any end) and the walkthroughs' `expect store selectCnt 5`
// rely on that write. A count of 7 or more, hand-written in the store, is kept as it is.
inline constexpr double kUnlockBelow = 7;
static_assert(kUnlockedAtStart < kUnlockBelow, "a game started afresh would never write its unlock count to the store");

// ---- the level-select strip: the tiles levl1 .. levl8 of the shell's clip, two a page, four
// pages; page 1 holds tiles 1 and 2. The strip stands at the page's x; at any other x (moving
// between pages) the page buttons do nothing. nextlevel leads toward page 1 and is hidden there,
// prevlevel toward the last page and is hidden there.
inline constexpr int kTilesPerPage = 2;
inline constexpr int kStripPages = 4;
inline constexpr double kStripPageX[kStripPages] = {60, -1000, -2000, -3000};
constexpr int pageOfTile(int k) { return (k + kTilesPerPage - 1) / kTilesPerPage; }
// The page flags hfj1 .. hfj3: the page of the last level chosen, one flag for each page that
// holds a level, where the level select opens after Again.
inline constexpr int kLevelPages = pageOfTile(kLevelCount);
static_assert(kLevelCount <= kTilesPerPage * kStripPages, "the level-select strip has no tile for every level");

}  // namespace shell
