// Movable global-heap blocks that outlive a call: texts a box keeps, copies handed to the
// runtime, records passed to another window. Every extension takes and gives back its blocks
// through these few routines, so that a refused block is handled the same way everywhere.
#pragma once

#include <windows.h>

// A new movable block of `size` bytes, zero-filled; null when the heap refuses it.
HGLOBAL NewBlock(SIZE_T size);
// A new movable block holding `text` (null counts as empty) in length + `extra` bytes; `extra`
// is at least 1 for the NUL. Unlocked; null when refused.
HGLOBAL NewTextBlock(const char* text, int extra);
// A new zero-filled movable block of `size` bytes holding `text` (null counts as empty), cut
// to fit and always NUL-terminated. Unlocked; null when refused.
HGLOBAL NewTextBlockOfSize(const char* text, SIZE_T size);
// A new block with a copy of the text `block` holds (length + `extra` bytes); null when
// `block` is null or the heap refuses.
HGLOBAL CopyTextBlock(HGLOBAL block, int extra);

// The block's address while locked; null for a null handle or a lock the heap refuses.
char* LockBlock(HGLOBAL block);
void UnlockBlock(HGLOBAL block);
// Frees the block (unlocked or not) and clears the handle; nothing for null.
void FreeBlock(HGLOBAL* block);

// Length of the NUL-terminated text a block holds; 0 for none.
int BlockTextLength(HGLOBAL block);

// Blocks locked for the length of a call, or for a box's life, are scratch blocks
// (frame/scratch.h), built on these.
