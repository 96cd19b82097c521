// Pictures of the screen as PNG files, encoded by the system's imaging component.
#pragma once

#include <windows.h>

#include <string>

// Writes the screen rectangle `area` to `path`.
bool SaveScreenPng(const RECT& area, const std::string& path, std::string* error);
