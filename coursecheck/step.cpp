/*
 * Keeps the last noted subject as a pointer, so its text must stay alive.
 */
#include "coursecheck/step.h"

namespace {

const char* volatile current = "coursecheck";

}  // namespace

void NoteStep(const char* subject) {
    current = subject;
}

const char* CurrentStep() {
    return current;
}
