/*
 * Gathers the facts about the screen that the display rules later turn into lines, without
 * changing any setting. LookAtDisplay reads size and depth from the screen's device context first,
 * because the search for 640 by 480 keeps to that depth. The search records the mode it would
 * take, or else the refusals and the other depths; the displays and colours follow. The two mode
 * calls go through DisplayModes, which a derived class can replace, while the rest asks Windows
 * directly.
 */
#include "coursecheck/display_check.h"

#include <algorithm>

#include "vidlaunch/launch_rules.h"

BOOL DisplayModes::Enumerate(DWORD number, DEVMODEA* mode) {
    return EnumDisplaySettingsA(nullptr, number, mode);
}

LONG DisplayModes::Test(DEVMODEA* mode) {
    return ChangeDisplaySettingsA(mode, CDS_TEST);
}

namespace {

// A COLORREF keeps red in its lowest byte, so the bytes are swapped: 0x0000FF, pure red, becomes
// 0xFF0000.
std::uint32_t Rgb(COLORREF colour) {
    return GetRValue(colour) << 16 | GetGValue(colour) << 8 | GetBValue(colour);
}

// The launcher's own search (its first steps: width and height asked for, the depth in force
// kept), counting the modes the system's test refused.
void SearchAsTheLauncher(DisplayModes& modes, DisplayFacts* facts) {
    // Both callbacks share this structure: the second tests whichever mode the first read last.
    DEVMODEA mode = {};
    mode.dmSize = sizeof mode;
    mode.dmDriverExtra = 0;
    facts->switchMode = FindSwitchMode(
        facts->bitsPerPixel,
        [&](std::uint32_t number, ModeShape* shape) {
            if (!modes.Enumerate(number, &mode))
                return false;
            // Only flagged fields count in the test, so the depth in force is kept although
            // dmBitsPerPel is filled in.
            mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT;
            *shape = {mode.dmPelsWidth, mode.dmPelsHeight, mode.dmBitsPerPel};
            return true;
        },
        [&] {
            if (modes.Test(&mode) == DISP_CHANGE_SUCCESSFUL)
                return true;
            ++facts->refusedModes;
            return false;
        });
    if (facts->switchMode >= 0)
        return;
    // For the maintainer: the depths at which the display does list 640 by 480.
    for (DWORD number = 0; modes.Enumerate(number, &mode); ++number) {
        // A mode is often listed once per refresh rate, so a depth is added only the first time.
        const int bits = static_cast<int>(mode.dmBitsPerPel);
        auto& depths = facts->otherDepthsWith640;
        if (mode.dmPelsWidth == 640 && mode.dmPelsHeight == 480 && bits != facts->bitsPerPixel &&
            std::find(depths.begin(), depths.end(), bits) == depths.end())
            depths.push_back(bits);
    }
    std::sort(facts->otherDepthsWith640.begin(), facts->otherDepthsWith640.end());
}

}  // namespace

DisplayFacts LookAtDisplay(DisplayModes& modes) {
    DisplayFacts facts;
    HDC screen = GetDC(nullptr);
    if (screen) {
        facts.width = GetDeviceCaps(screen, HORZRES);
        facts.height = GetDeviceCaps(screen, VERTRES);
        facts.bitsPerPixel = GetDeviceCaps(screen, BITSPIXEL);
        facts.refreshRate = GetDeviceCaps(screen, VREFRESH);
        ReleaseDC(nullptr, screen);
    }
    // At 640 by 480 the search is skipped and switchMode stays -1, so a reader of the facts must
    // look at the size before it.
    if (facts.width != 640 || facts.height != 480)
        SearchAsTheLauncher(modes, &facts);

    facts.displays = GetSystemMetrics(SM_CMONITORS);
    DISPLAY_DEVICEA device = {};
    // Windows checks the size field, so it is set before the call.
    device.cb = sizeof device;
    for (DWORD number = 0; EnumDisplayDevicesA(nullptr, number, &device, 0); ++number) {
        if (device.StateFlags & DISPLAY_DEVICE_PRIMARY_DEVICE) {
            facts.mainDisplay = device.DeviceName;
            break;
        }
    }
    // The main display's top left corner is the origin of the screen's coordinates.
    facts.mainLeft = facts.mainTop = 0;

    HIGHCONTRASTA contrast = {};
    contrast.cbSize = sizeof contrast;
    if (SystemParametersInfoA(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0)) {
        facts.contrastSetting = (contrast.dwFlags & HCF_HIGHCONTRASTON) != 0;
        if (facts.contrastSetting && contrast.lpszDefaultScheme)
            facts.contrastName = contrast.lpszDefaultScheme;
    }
    facts.windowColour = Rgb(GetSysColor(COLOR_WINDOW));
    facts.windowTextColour = Rgb(GetSysColor(COLOR_WINDOWTEXT));
    return facts;
}
