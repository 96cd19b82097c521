// One session against edit.dll with the model beside it: each step done to the real box
// (clicks, keys and scrolls as the system delivers them to the window under the pointer or
// with the focus, calls as the runtime makes them, a course handler run inside an assignment),
// then the model's account of it compared with what the box shows: the results, the
// variables assigned and their order, the text, the selection, the focus, where every entry of
// the six lists is (read from the box's own list blocks), and what the box holds of the heap,
// GDI objects and device contexts (counting shims in the DLL's import table).
#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "tests/session/box_model.h"
#include "tests/session/course_script.h"
#include "tests/session/generator.h"
#include "tests/session/session_runtime.h"
#include "tests/session/steps.h"

namespace session {

struct Divergence {
    std::string kind;    // what kind of check failed: the shrinking keeps to it
    std::string detail;
    bool visible = true;  // a course script shows it
    int step = -1;
};

struct SessionRun {
    std::vector<Step> steps;        // as run (generated ones included)
    std::vector<ScriptStep> done;   // the steps that did something, as a script writes them
    std::vector<Divergence> found;  // the first visible one, or the invisible ones before it
    FinalState final;
    Divergence reported() const;
};

class Session {
public:
    // Runs the steps given, or when `generate` is set, `count` steps from `rng`.
    SessionRun Go(std::vector<Step> given, Rng* generate, int count);
    // Milliseconds a step of each kind took, on average, steps and checks included, and how
    // many were done; how many steps had a course handler, and how many of those ran.
    std::string Timing() const;

private:
    void CleanSlate();
    void Diverge(SessionRun* run, int step, const std::string& kind, const std::string& detail,
                 bool visible);
    void DoStep(const Step& step, int index, SessionRun* run);
    // session_checks.cpp
    void Check(const Step& step, int index, const Expectation& e, const Result& got,
               const HandlerRun& handler, SessionRun* run);
    void CheckAssignments(const Expectation& e, const HandlerRun& handler, int index,
                          const std::string& at, SessionRun* run);
    bool SameValues() const;
    void CheckLists(int index, const std::string& at, SessionRun* run);
    void CheckHoldings(int index, const std::string& at, SessionRun* run);
    FinalState Final();

    BoxModel model_;
    HWND box_ = nullptr;
    int lists_ = -1;
    std::map<std::string, Assignment> values_;     // the model's last value of each variable
    std::map<std::string, Assignment> boxValues_;  // the box's
    std::vector<PixelCheck> pixels_;
    long stepsRun_ = 0;
    bool diverged_ = false;
    double seconds_[6] = {};
    long counts_[6] = {};
    long handlersArmed_ = 0, handlersRan_ = 0;
    bool hostGone_ = false;  // the session destroyed the runtime's window: no script follows it
};

}  // namespace session
