// Real input, as a person produces it: through SendInput, so that windows see the messages of
// the system's own input handling (focus, capture, double-clicks, key state, characters).
#pragma once

#include <windows.h>

#include <string>

enum class MouseButton { Left, Right };

// Puts the pointer on a screen point; false when it did not get there.
bool MovePointer(POINT screen, std::string* error);
bool ClickAt(POINT screen, MouseButton button, int clicks, std::string* error);
// Wheel notches at a screen point; positive turns away from the user (scrolls down).
bool TurnWheel(POINT screen, int notches, std::string* error);
// "Ctrl+C": presses in order, releases in reverse order; `press`/`release` alone do one half.
bool SendKeys(const std::string& combo, bool press, bool release, std::string* error);
bool TypeText(const std::string& text, std::string* error);
