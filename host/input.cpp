/*
 * Turns pointer moves, clicks, wheel turns, key combinations and text into INPUT events and hands
 * each batch to SendInput in one call, so no other input gets in between. Mouse actions first move
 * the pointer and stop if it did not arrive. Nothing is remembered between calls: a combination
 * pressed without release stays down until a later call releases it.
 */
#include "host/input.h"

#include <vector>

#include "host/keys.h"

namespace {

bool Send(std::vector<INPUT>& inputs, std::string* error) {
    // An empty batch is a success, as for a text of nothing but carriage returns or a click count
    // of 0.
    if (inputs.empty())
        return true;
    // A smaller count than asked for is a failure, but the events already taken are not withdrawn.
    const UINT sent = SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    if (sent != inputs.size()) {
        *error = "the system took " + std::to_string(sent) + " of " +
                 std::to_string(inputs.size()) + " input events";
        return false;
    }
    return true;
}

INPUT Mouse(DWORD flags, DWORD data = 0) {
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    input.mi.mouseData = data;
    return input;
}

INPUT Key(KeyStroke key, bool up) {
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key.vk;
    // The virtual key decides what is pressed; the scan code is for windows that read it from the
    // key message.
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(key.vk, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = (key.extended ? KEYEVENTF_EXTENDEDKEY : 0) | (up ? KEYEVENTF_KEYUP : 0);
    return input;
}

// Presses the keys in order and releases them in reverse, as a hand plays a combination.
void AppendKeys(const std::vector<KeyStroke>& keys, bool press, bool release,
                std::vector<INPUT>* inputs) {
    if (press) {
        for (const KeyStroke& key : keys)
            inputs->push_back(Key(key, false));
    }
    if (release) {
        for (auto key = keys.rbegin(); key != keys.rend(); ++key)
            inputs->push_back(Key(*key, true));
    }
}

}  // namespace

bool MovePointer(POINT screen, std::string* error) {
    SetCursorPos(screen.x, screen.y);
    // A move event as well, so that the window under the point hears of it as input.
    std::vector<INPUT> inputs = {Mouse(MOUSEEVENTF_MOVE)};
    if (!Send(inputs, error))
        return false;
    POINT now = {};
    GetCursorPos(&now);
    // The system keeps the pointer on the screen, so a point outside it shows up here as a
    // different position.
    if (now.x != screen.x || now.y != screen.y) {
        *error = "the pointer went to (" + std::to_string(now.x) + ", " + std::to_string(now.y) +
                 "), not to (" + std::to_string(screen.x) + ", " + std::to_string(screen.y) + ")";
        return false;
    }
    return true;
}

bool ClickAt(POINT screen, MouseButton button, int clicks, std::string* error) {
    if (!MovePointer(screen, error))
        return false;
    const DWORD down = button == MouseButton::Left ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_RIGHTDOWN;
    const DWORD up = button == MouseButton::Left ? MOUSEEVENTF_LEFTUP : MOUSEEVENTF_RIGHTUP;
    std::vector<INPUT> inputs;
    // Two clicks go out as down, up, down, up without a pause, close enough for a double-click.
    for (int i = 0; i < clicks; ++i) {
        inputs.push_back(Mouse(down));
        inputs.push_back(Mouse(up));
    }
    return Send(inputs, error);
}

bool TurnWheel(POINT screen, int notches, std::string* error) {
    if (!MovePointer(screen, error))
        return false;
    // A negative delta scrolls down, hence the sign: 2 notches give -240, wrapped into the
    // unsigned field.
    std::vector<INPUT> inputs = {
        Mouse(MOUSEEVENTF_WHEEL, static_cast<DWORD>(-notches * WHEEL_DELTA))};
    return Send(inputs, error);
}

bool SendKeys(const std::string& combo, bool press, bool release, std::string* error) {
    std::vector<KeyStroke> keys;
    if (!ParseKeyCombo(combo, &keys, error))
        return false;
    std::vector<INPUT> inputs;
    AppendKeys(keys, press, release, &inputs);
    return Send(inputs, error);
}

bool TypeText(const std::string& text, std::string* error) {
    std::vector<INPUT> inputs;
    const KeyStroke modifiers[] = {{VK_SHIFT, false}, {VK_CONTROL, false}, {VK_MENU, false}};
    for (char c : text) {
        // A line end of \r\n must give one Enter, which the \n supplies.
        if (c == '\r')
            continue;
        // Each character as the keys that produce it on the keyboard in use.
        const SHORT scan = c == '\n' ? VK_RETURN : VkKeyScanA(c);
        // No key of this layout gives the character, so it goes as a Unicode unit without a
        // virtual key.
        if (scan == -1) {
            INPUT input = {};
            input.type = INPUT_KEYBOARD;
            wchar_t unit = 0;
            MultiByteToWideChar(CP_ACP, 0, &c, 1, &unit, 1);
            input.ki.wScan = unit;
            input.ki.dwFlags = KEYEVENTF_UNICODE;
            inputs.push_back(input);
            input.ki.dwFlags |= KEYEVENTF_KEYUP;
            inputs.push_back(input);
            continue;
        }
        // The high byte names the modifiers: bit 0 shift, bit 1 control, bit 2 alt.
        std::vector<KeyStroke> keys;
        for (int bit = 0; bit < 3; ++bit) {
            // On a US layout 'A' gives 0x141: bit 0 adds Shift and the low byte 0x41 is the key,
            // so Shift goes down first and comes up last.
            if (scan & (0x100 << bit))
                keys.push_back(modifiers[bit]);
        }
        keys.push_back({static_cast<unsigned short>(scan & 0xFF), false});
        AppendKeys(keys, true, true, &inputs);
    }
    return Send(inputs, error);
}
