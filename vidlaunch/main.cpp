// The launcher's one application object and the program's entry.
#include "vidlaunch/vidlaunch.h"

#include <new>

CVidlaunchApp theApp;

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    return theApp.Run();
}

// The launcher is built without exceptions: its few objects come straight from the process
// heap, so that the C++ library's throwing allocator, its exception tables and its verbose
// terminate handler stay out of the program. A failed allocation answers null (the start-up
// checks for it); a plain new that cannot be met ends the program as an uncaught failure
// would.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return HeapAlloc(GetProcessHeap(), 0, size ? size : 1);
}
void* operator new(std::size_t size) {
    void* block = operator new(size, std::nothrow);
    if (!block)
        ExitProcess(3);
    return block;
}
void operator delete(void* block) noexcept {
    if (block)
        HeapFree(GetProcessHeap(), 0, block);
}
void operator delete(void* block, std::size_t) noexcept {
    operator delete(block);
}
extern "C" void __cxa_pure_virtual() {
    ExitProcess(3);
}
