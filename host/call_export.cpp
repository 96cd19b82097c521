/*
 * Calls a function known by its address alone, with a number of machine words chosen at run time.
 * On 32-bit x86, assembly pushes the words and measures how many bytes the callee popped.
 * Elsewhere a table built at compile time holds one caller per argument count, CallExport picks
 * its entry by count, and the popped figure is computed instead of measured.
 */
#include "host/call_export.h"

#include <array>
#include <utility>

#if defined(__i386__)

// Pushes the words last first, calls, and measures the stack pointer after the call against
// the one before the pushes; the frame pointer restores the stack even for a callee that
// popped the wrong amount.
extern "C" std::uint32_t CallStdcallWords(void* function, const std::intptr_t* words, int count,
                                          int* popped);
// Three words leave esp at ebp - 24 before the call. A callee that pops 12 brings it to ebp - 12,
// so -12 + 12 + 12 reports 12; one that pops nothing reports 0.
asm(R"(
    .text
    .globl _CallStdcallWords
    .def _CallStdcallWords; .scl 2; .type 32; .endef
_CallStdcallWords:
    pushl %ebp
    movl %esp, %ebp
    pushl %ebx
    pushl %esi
    pushl %edi
    movl 12(%ebp), %esi
    movl 16(%ebp), %ecx
1:  testl %ecx, %ecx
    jz 2f
    decl %ecx
    pushl (%esi,%ecx,4)
    jmp 1b
2:  call *8(%ebp)
    movl %esp, %ecx
    subl %ebp, %ecx
    addl $12, %ecx
    movl 16(%ebp), %edx
    leal (%ecx,%edx,4), %ecx
    movl 20(%ebp), %edx
    movl %ecx, (%edx)
    leal -12(%ebp), %esp
    popl %edi
    popl %esi
    popl %ebx
    popl %ebp
    ret
)");

std::intptr_t CallExport(void* function, const std::intptr_t* words, int count, int* popped) {
    return static_cast<std::int32_t>(CallStdcallWords(function, words, count, popped));
}

#else

namespace {

using Word = std::intptr_t;

// The comma expression yields Word once per index, so I = 0, 1 gives the type Word (*)(Word,
// Word).
template <size_t... I>
Word CallWith(void* function, const Word* words, std::index_sequence<I...>) {
    using Function = Word (*)(decltype(I, Word())...);
    return reinterpret_cast<Function>(function)(words[I]...);
}

template <size_t N>
Word CallN(void* function, const Word* words) {
    return CallWith(function, words, std::make_index_sequence<N>());
}

template <size_t... N>
constexpr auto MakeCallTable(std::index_sequence<N...>) {
    return std::array<Word (*)(void*, const Word*), sizeof...(N)>{CallN<N>...};
}

}  // namespace

std::intptr_t CallExport(void* function, const std::intptr_t* words, int count, int* popped) {
    // No arguments is a case too, hence 17 entries. The count indexes the table directly and must
    // be 0 to 16; ReadDescriptors turns away longer argument lists.
    static const auto table = MakeCallTable(std::make_index_sequence<MAX_EXPORT_ARGS + 1>());
    *popped = 4 * count;
    return table[count](function, words);
}

#endif
