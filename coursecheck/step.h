// What the check is doing at the moment, for the line it leaves when something it calls
// crashes the process.
#pragma once

void NoteStep(const char* subject);
const char* CurrentStep();
