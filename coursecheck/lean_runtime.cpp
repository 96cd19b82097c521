// coursecheck is built without exceptions, and so that the C++ library's exception, unwinding
// and thread support stays out of the file (two thirds of it otherwise), the library's few
// throwing corners end the program here instead: a string that cannot grow, an allocation
// the heap refuses, a string's own check. The check's strings are a few KiB; none of them
// happens but on a broken machine or by a fault of ours, and exit code 3 says so.
#include <windows.h>

#include <cstddef>
#include <new>

namespace {

[[noreturn]] void Stop() {
    ExitProcess(3);
}

}  // namespace

namespace std {

void __throw_length_error(const char*) {
    Stop();
}
void __throw_logic_error(const char*) {
    Stop();
}
void __throw_out_of_range(const char*) {
    Stop();
}
void __throw_out_of_range_fmt(const char*, ...) {
    Stop();
}
void __throw_invalid_argument(const char*) {
    Stop();
}
void __throw_bad_alloc() {
    Stop();
}
void __throw_bad_array_new_length() {
    Stop();
}
// A string's own check (_GLIBCXX_ASSERTIONS) that failed.
void __glibcxx_assert_fail(const char*, int, const char*, const char*) noexcept {
    Stop();
}

}  // namespace std

void* operator new(std::size_t size) {
    void* block = HeapAlloc(GetProcessHeap(), 0, size ? size : 1);
    if (!block)
        Stop();
    return block;
}
void operator delete(void* block) noexcept {
    if (block)
        HeapFree(GetProcessHeap(), 0, block);
}
void operator delete(void* block, std::size_t) noexcept {
    operator delete(block);
}
