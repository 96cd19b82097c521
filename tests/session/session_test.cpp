// Random sessions against edit.dll as the runtime loads it, with the box model beside it
// (session_run.h says what each step is checked for).
//
// A session that diverges is shrunk to the shortest steps that still diverge the same way and
// written as a course script that coursehost replays.
//
// SESSION_STEPS   steps of the fixed-seed session (300; a tenth of that in the emulated guest)
// SOAK_STEPS      run Sessions.Soak: this many steps in all, in sessions of random lengths
// SOAK_SEED       its seed (a random one otherwise)
// SOAK_OUT        folder for the script of a divergence (the current one otherwise)
// SOAK_SHOWN_OUT  how to name that folder in the report
// SOAK_SHRINK_SECONDS  how long shrinking may take (600)
#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "tests/session/course_script.h"
#include "tests/session/generator.h"
#include "tests/session/session_dll.h"
#include "tests/session/session_run.h"
#include "tests/session/session_runtime.h"
#include "tests/session/shrink.h"
#include "tests/support/patience.h"

namespace {

using namespace session;

// ---- Shrinking and the script ----

std::string WriteScript(const std::string& folder, const std::string& name, const std::string& text) {
    const std::string path = folder.empty() ? name : folder + "\\" + name;
    std::ofstream out(path, std::ios::binary);
    out << text;
    return name;
}

std::string Env(const char* name, const std::string& fallback = "") {
    char value[1024] = {};
    const DWORD length = GetEnvironmentVariableA(name, value, sizeof value);
    return length && length < sizeof value ? std::string(value) : fallback;
}

struct Shrunk {
    SessionRun run;
    int tries = 0;
    double seconds = 0;
};

Shrunk ShrinkRun(Session& session, const SessionRun& failed, double budgetSeconds) {
    const Divergence target = failed.reported();
    const auto start = std::chrono::steady_clock::now();
    auto elapsed = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    // The steps up to the reported divergence, and the same kind of divergence, seen the same
    // way (shown to a script or not).
    std::vector<Step> steps(failed.steps.begin(), failed.steps.begin() + target.step + 1);
    auto fails = [&](const std::vector<Step>& candidate) {
        if (candidate.empty() || candidate.front().action != Action::Create)
            return false;
        const Divergence d = session.Go(candidate, nullptr, 0).reported();
        return d.step >= 0 && d.kind == target.kind && d.visible == target.visible;
    };
    Shrunk shrunk;
    steps = Shrink(steps, fails, [&] { return elapsed() > budgetSeconds; }, &shrunk.tries);
    shrunk.run = session.Go(steps, nullptr, 0);
    shrunk.seconds = elapsed();
    return shrunk;
}

std::string ScriptFor(const Shrunk& shrunk, const std::string& origin, int originalSteps) {
    const Divergence d = shrunk.run.reported();
    std::vector<std::string> about = {
        "Found by the random sessions of the box model (" + origin + "), shrunk from " +
            std::to_string(originalSteps) + " steps to " + std::to_string(shrunk.run.done.size()) + ":",
        d.detail,
    };
    if (!d.visible)
        about.push_back("Not something a course script can see (" + d.kind + "): the session shows it.");
    return CourseScript(about, shrunk.run.done, shrunk.run.final);
}

Session& TheSession() {
    static Session session;
    return session;
}

class Sessions : public ::testing::Test {
public:
    static void SetUpTestSuite() {
        dll.Load();
        OpenRuntime();
    }
    static void TearDownTestSuite() { host.Close(); }
    void SetUp() override {
        ASSERT_NE(nullptr, dll.module) << "edit.dll did not load";
        ASSERT_TRUE(dll.shimmed) << "edit.dll's imports could not be watched";
    }
};

void Report(const SessionRun& failed, const std::string& origin, int steps, double budget,
            std::string* line) {
    const Shrunk shrunk = ShrinkRun(TheSession(), failed, budget);
    const std::string script = ScriptFor(shrunk, origin, steps);
    const std::string name = "session-" + std::to_string(GetTickCount()) + ".course";
    WriteScript(Env("SOAK_OUT"), name, script);
    const std::string shown = Env("SOAK_SHOWN_OUT");
    std::printf("%s\nshrunk in %d tries, %.0f s:\n%s\n", origin.c_str(), shrunk.tries, shrunk.seconds, script.c_str());
    *line = "script " + (shown.empty() ? name : shown + "/" + name);
}

TEST_F(Sessions, ShortRunWithAFixedSeed) {
    const int steps = std::atoi(Env("SESSION_STEPS", TestTimeScale() > 1 ? "30" : "300").c_str());
    const std::uint64_t seed = 20261217;
    Rng rng(seed);
    int done = 0;
    for (int session = 1; done < steps; ++session) {
        const int length = std::min(steps - done, rng.Between(30, 150));
        Rng own(rng.Next());
        const SessionRun run = TheSession().Go({}, &own, length);
        done += length;
        if (!run.found.empty()) {
            std::string line;
            const Divergence d = run.reported();
            // A minute's shrinking: make check does not wait for the soak's ten.
            Report(run, "seed " + std::to_string(seed) + ", session " + std::to_string(session),
                   d.step + 1, 60, &line);
            FAIL() << "session " << session << ", step " << d.step + 1 << " (" << d.kind << "): " << d.detail << "; " << line;
        }
    }
    std::printf("a step took on average: %s\n", TheSession().Timing().c_str());
}

TEST_F(Sessions, Soak) {
    const int steps = std::atoi(Env("SOAK_STEPS", "0").c_str());
    if (steps <= 0)
        GTEST_SKIP() << "SOAK_STEPS is not set";
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    const std::string seedText = Env("SOAK_SEED", std::to_string(static_cast<unsigned>(now.QuadPart % 1000000007)));
    const std::uint64_t seed = std::strtoull(seedText.c_str(), nullptr, 10);
    Rng rng(seed);
    int done = 0, sessions = 0;
    const auto start = std::chrono::steady_clock::now();
    std::string outcome = "no divergence";
    while (done < steps) {
        ++sessions;
        const int length = std::min(steps - done, rng.Between(30, 400));
        Rng own(rng.Next());
        const SessionRun run = TheSession().Go({}, &own, length);
        if (!run.found.empty()) {
            const Divergence d = run.reported();
            done += d.step + 1;
            std::string line;
            Report(run, "seed " + seedText + ", session " + std::to_string(sessions), d.step + 1,
                   std::atof(Env("SOAK_SHRINK_SECONDS", "600").c_str()), &line);
            outcome = "divergence at session " + std::to_string(sessions) + ", step " +
                      std::to_string(d.step + 1) + " (" + d.kind + "): " + d.detail + "; " + line;
            break;
        }
        done += length;
        if (sessions % 20 == 0)
            std::printf("soak: %d steps, %d sessions, %.0f s\n", done, sessions,
                        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        std::fflush(stdout);
    }
    std::printf("soak: a step took on average: %s\n", TheSession().Timing().c_str());
    std::printf("soak: %d steps, %d sessions, seed %s: %s\n", done, sessions, seedText.c_str(), outcome.c_str());
    std::fflush(stdout);
    EXPECT_EQ("no divergence", outcome);
}

}  // namespace
