// A DLL that exports a function but carries no "DLL_HEADER" descriptors.
#include <windows.h>

extern "C" __declspec(dllexport) LONG WINAPI Unlisted() {
    return 1;
}
