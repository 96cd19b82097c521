// Prints, between brackets, what lxqshort's Get32BitCommandLine answers in this process, so
// that a test can choose the command line. Exit code 1 when the DLL or the result is missing.
#include <windows.h>

#include <cstdio>

int main() {
    HMODULE module = LoadLibraryA("lxqshort.dll");
    auto get = module ? reinterpret_cast<HGLOBAL(WINAPI*)()>(GetProcAddress(module, "Get32BitCommandLine"))
                      : nullptr;
    HGLOBAL handle = get ? get() : nullptr;
    const char* text = handle ? static_cast<const char*>(GlobalLock(handle)) : nullptr;
    if (!text)
        return 1;
    std::printf("[%s]", text);
    std::fflush(stdout);
    GlobalUnlock(handle);
    GlobalFree(handle);
    return 0;
}
