// The launcher's one application object and the program's entry.
#include "vidlaunch/vidlaunch.h"

CVidlaunchApp theApp;

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    return theApp.Run();
}
