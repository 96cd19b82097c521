// The colours of a run: a colour scheme set for it as a user sets one (the system's colours,
// put back when the run ends), and the runtime's own colours for the box, the answer its
// windows give when the box's control asks with WM_CTLCOLOREDIT.
#pragma once

#include <windows.h>

#include <string>

// Sets the scheme's window, text and selection colours; "default" puts back the ones the run
// found. False with a message for a name that is no scheme's.
bool UseColourScheme(const std::string& name, std::string* error);
// The colours the run found, where a scheme changed them: at the end of a run, also one that
// crashed or hung.
void PutColoursBack();

// From now on the runtime's windows answer WM_CTLCOLOREDIT with these text and ground colours,
// written 0xRRGGBB as a script writes colours (`own` false: they leave it to the system's
// default again). The windows of the run, the box among them, paint again.
void SetBoxColours(bool own, long long text, long long ground);
// The answer to WM_CTLCOLOREDIT: true, with the colours set into the context and a brush of the
// ground as the result, while the runtime colours the box.
bool AnswerBoxColours(WPARAM dc, LRESULT* result);
