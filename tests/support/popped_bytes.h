// Calls an export the way the runtime does on 32-bit Windows (32-bit words pushed right to
// left, result in EAX) and measures how many bytes the callee took off the stack: stdcall
// callees pop their arguments, cdecl ones leave them and the runtime's stack drifts. Only the
// 32-bit build can show this, so the 64-bit twin has no such call.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

struct MeasuredCall {
    std::uint32_t result;
    std::uint32_t popped;  // bytes the callee removed from the stack
};

#if !defined(_WIN64)
struct PopFrame {
    FARPROC function;
    const std::uint32_t* args;
    unsigned count;
    MeasuredCall call;
};
static_assert(offsetof(PopFrame, args) == 4 && offsetof(PopFrame, count) == 8 &&
              offsetof(PopFrame, call) == 12 && offsetof(MeasuredCall, popped) == 4,
              "the offsets the assembly uses");

inline MeasuredCall CallMeasuringPop(FARPROC function, const std::uint32_t* args, unsigned count) {
    PopFrame frame = {function, args, count, {}};
    // EBX points at the frame, ESI keeps the stack pointer to restore whatever the callee did,
    // EDI the one it was called with; all three survive the call under either convention.
    asm volatile(
        "movl %%esp, %%esi\n\t"
        "movl 8(%%ebx), %%ecx\n\t"
        "movl 4(%%ebx), %%edx\n\t"
        "1:\n\t"
        "testl %%ecx, %%ecx\n\t"
        "jz 2f\n\t"
        "pushl -4(%%edx,%%ecx,4)\n\t"
        "decl %%ecx\n\t"
        "jmp 1b\n\t"
        "2:\n\t"
        "movl %%esp, %%edi\n\t"
        "call *(%%ebx)\n\t"
        "movl %%esp, %%ecx\n\t"
        "subl %%edi, %%ecx\n\t"
        "movl %%esi, %%esp\n\t"
        "movl %%eax, 12(%%ebx)\n\t"
        "movl %%ecx, 16(%%ebx)\n\t"
        :
        : "b"(&frame)
        : "eax", "ecx", "edx", "esi", "edi", "memory", "cc");
    return frame.call;
}
#endif
