// SpotList blocks: a movable block of 2n + 1 32-bit words, word 0 the count n, spot i
// (numbered from 1) with lo in word 2i - 1 and hi in word 2i. Locked only for each single
// read or write.
#pragma once

#include <windows.h>

#include "edit/spot.h"

// A list of `count` spots, all unrecorded; null when the heap refuses it.
HGLOBAL NewSpotList(int count);
// The count; 0 without a list.
int SpotCount(HGLOBAL list);
// Spot i; {0, 0} for a number below 1, above the count, or without a list.
Spot GetSpot(HGLOBAL list, int i);
// Does nothing for a number outside 1..count or without a list.
void SetSpot(HGLOBAL list, int i, Spot spot);

// The list's entries as an array (entry i at index i - 1), locked for one pass over them;
// null and a count of 0 without a list. UnlockSpots ends the pass.
Spot* LockSpots(HGLOBAL list, int* count);
void UnlockSpots(HGLOBAL list);
