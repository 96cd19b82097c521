/*
 * Stores spots in movable blocks and reaches them through short locks. Single reads and writes
 * lock and unlock within one call, while LockSpots keeps its lock until UnlockSpots. A list that
 * cannot be locked reads as empty.
 */
#include "edit/spot_list.h"

#include <cstdint>

#include "frame/movable.h"

namespace {

// Spot words are 32 bits in both widths: the block layout is the same for every build.
static_assert(sizeof(Spot) == 2 * sizeof(std::int32_t), "a spot is two words of the block");

std::int32_t* LockWords(HGLOBAL list) {
    return reinterpret_cast<std::int32_t*>(LockBlock(list));
}

}  // namespace

HGLOBAL NewSpotList(int count) {
    if (count < 0)
        count = 0;
    HGLOBAL list = NewBlock((2 * static_cast<SIZE_T>(count) + 1) * sizeof(std::int32_t));
    std::int32_t* words = LockWords(list);
    if (!words) {
        FreeBlock(&list);
        return nullptr;
    }
    words[0] = count;
    // Zeros would pass IsRecorded as a spot at position 0.
    for (int i = 1; i <= count; ++i) {
        words[2 * i - 1] = kUnrecordedSpot.lo;
        words[2 * i] = kUnrecordedSpot.hi;
    }
    UnlockBlock(list);
    return list;
}

int SpotCount(HGLOBAL list) {
    const std::int32_t* words = LockWords(list);
    if (!words)
        return 0;
    const int count = words[0];
    UnlockBlock(list);
    return count;
}

Spot GetSpot(HGLOBAL list, int i) {
    // This fallback passes IsRecorded too, so callers must check the number against SpotCount.
    Spot spot = {0, 0};
    const std::int32_t* words = LockWords(list);
    if (!words)
        return spot;
    // Spot 2 is words 3 and 4; number 0 would reach word -1 and the count.
    if (i >= 1 && i <= words[0])
        spot = {words[2 * i - 1], words[2 * i]};
    UnlockBlock(list);
    return spot;
}

void SetSpot(HGLOBAL list, int i, Spot spot) {
    std::int32_t* words = LockWords(list);
    if (!words)
        return;
    if (i >= 1 && i <= words[0]) {
        words[2 * i - 1] = spot.lo;
        words[2 * i] = spot.hi;
    }
    UnlockBlock(list);
}

Spot* LockSpots(HGLOBAL list, int* count) {
    std::int32_t* words = LockWords(list);
    *count = words ? words[0] : 0;
    // Skips the count word; the pointer holds only until UnlockSpots, since the block may move
    // afterwards.
    return words ? reinterpret_cast<Spot*>(words + 1) : nullptr;
}

void UnlockSpots(HGLOBAL list) {
    UnlockBlock(list);
}
