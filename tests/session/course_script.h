// A session as a course script for coursehost: the steps as the runtime's statements, the
// export results checked where they are called, and at the end what the model says the box
// shows (text, selection, variables, the ground of characters whose decoration went wrong).
// Clicks and pixels are aimed at characters where the control places them (`click char N`,
// `CharPixel`), colours compared as the display shows them (`Shown`), so that a script holds
// whatever fonts and display depth a machine has; scrolls are at presentation coordinates.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/session/box_model.h"
#include "tests/session/steps.h"

namespace session {

struct ScriptStep {
    Step step;
    int x = 0, y = 0;  // clicks and scrolls: the point, presentation coordinates
    Result result;     // calls: what the model says they return
    Result handlerResult;  // what the model says the handler's call returns
};

struct PixelCheck {
    int x, y;               // presentation coordinates
    int character, dx, dy;  // the same point: dx, dy from the top left corner of a character
    std::uint32_t colour;   // 0xRRGGBB
    bool equal;             // false: any colour but this one
    std::string what;       // for the comment: "insertion box 1 over character 12"
};

struct FinalState {
    bool boxUp = false;
    std::string text;
    Selection selection;
    bool focusInBox = false;
    std::vector<Assignment> values;      // every variable assigned, with its last value
    std::vector<std::string> unassigned; // the box's variables never assigned
    std::vector<PixelCheck> pixels;
    long answer = 0;  // what the erase at the end returns
};

// `about`: the comment lines at the top, without "-- ".
std::string CourseScript(const std::vector<std::string>& about,
                         const std::vector<ScriptStep>& steps, const FinalState& final);

// Every variable the box assigns, by name.
const std::vector<std::string>& BoxVariables();

}  // namespace session
