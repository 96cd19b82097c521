/*
 * Shows passages through functions that edit.dll exports by name, and saves the part of the screen
 * they appear on as PNG files. Start has to succeed before anything is shown, since it makes the
 * runtime's windows and loads the DLL. Save and SaveWhole then follow one path for each passage:
 * Display, capture at the presentation's origin, erase.
 */
#include "host/passage_preview.h"

#include "host/box_points.h"
#include "host/desktop_colours.h"
#include "host/files.h"
#include "host/screenshot.h"

bool Previewer::Start(std::string* error) {
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    const std::string dll = ProgramFolder() + "\\edit.dll";
    if (!FileExists(dll)) {
        *error = "cannot find " + dll;
        return false;
    }
    // Each step runs only if the one before it succeeded, so `error` tells of the first failure.
    return runtime_.Create("coursehost - passages", error) &&
           (options_.colours.empty() || UseColourScheme(options_.colours, error)) &&
           runtime_.Place({40, 40}, {options_.width, options_.height}, error) &&
           extensions_.Load(dll, error);
}

bool Previewer::Display(const std::string& passage, long height, std::string* error) {
    if (!Call("EditboxDisplay",
              {Value::Of(FullPath(passage)), Value::Of(0), Value::Of(0), Value::Of(height),
               Value::Of(options_.width), Value::Of(options_.font),
               Value::Of(options_.fontHeight), Value::Of(0), Value::Of(0),
               Value::Of(options_.answer), Value::Of(options_.replace),
               Value::Of(options_.replacing ? 1 : 0)},
              error))
        return false;
    if (options_.key != 0 && !Call("SetKeyYellowBox", {Value::Of(options_.key)}, error))
        return false;
    runtime_.Pump(200);
    return true;
}

// The first display uses the full allowed height so that the text can be measured. If 600 is
// allowed and 250 needed, the passage is shown again at 250; if 900 is needed, the first box stays
// at 600 and `shown` for 45 lines is 45 * 600 / 900 = 30.
bool Previewer::SaveWhole(const std::string& passage, const std::string& png,
                          const PassageMarks& marks, long* height, long* lines, long* shown,
                          std::string* error) {
    std::string ignored;
    // First as tall as it may be, to learn what the text needs; then just so tall.
    if (!Display(passage, options_.height, error))
        return false;
    HWND box = FindTextBox(runtime_.mainWindow());
    const long needed = box ? NeededHeight(box) : 0;
    *height = needed < options_.height ? needed : options_.height;
    if (box && *height < options_.height) {
        Call("EditboxErase", {}, &ignored);
        if (!Display(passage, *height, error))
            return false;
        // The box measured before has been erased, so its handle must not be used any more.
        box = FindTextBox(runtime_.mainWindow());
    }
    if (!box) {
        *error = "edit.dll made no box";
        return false;
    }
    *lines = LineCount(box);
    *shown = *height < needed ? *lines * *height / needed : *lines;
    // The marks are only pixels on the screen, so they go on after the last display and right
    // before the capture; handling messages in between could let the box paint over them.
    DrawMarks(box, marks);
    const POINT origin = runtime_.PresentationOrigin();
    const RECT area = {origin.x, origin.y, origin.x + options_.width, origin.y + *height};
    const bool saved = SaveScreenPng(area, png, error);
    // The erase reports into a string of its own, which keeps the capture's message in `error`.
    Call("EditboxErase", {}, &ignored);
    return saved;
}

bool Previewer::Save(const std::string& passage, const std::string& png, std::string* error) {
    if (!Display(passage, options_.height, error))
        return false;
    const POINT origin = runtime_.PresentationOrigin();
    const RECT area = {origin.x, origin.y, origin.x + options_.width,
                       origin.y + options_.height};
    const bool saved = SaveScreenPng(area, png, error);
    std::string ignored;
    Call("EditboxErase", {}, &ignored);
    return saved;
}

bool Previewer::Call(const char* name, const std::vector<Value>& args, std::string* error) {
    const ExtensionFunction* function = extensions_.Find(name);
    if (!function) {
        *error = std::string("edit.dll has no ") + name;
        return false;
    }
    Value result;
    const bool called = extensions_.Call(*function, args, &result, error);
    runtime_.Pump(0);
    return called;
}
