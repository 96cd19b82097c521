// Stand-in for the course's companion DLLs (LOGBOOK.DLL, LEXIQ.DLL): lxqshort only asks
// whether a module of that name is loaded and from where.
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) {
    return TRUE;
}
