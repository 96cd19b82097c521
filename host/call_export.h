// Calls an extension's export the way the runtime does: one machine word per descriptor letter.
#pragma once

#include <cstdint>

enum : int { MAX_EXPORT_ARGS = 16 };

// Calls `function` with `count` words. On the 32-bit target the words are pushed last first
// and `*popped` receives the bytes the callee took off the stack (a stdcall export pops 4 per
// word); the stack is put right either way. On 64-bit the call is an ordinary one with
// pointer-sized words and `*popped` is 4 per word.
std::intptr_t CallExport(void* function, const std::intptr_t* words, int count, int* popped);
