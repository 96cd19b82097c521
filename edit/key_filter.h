// Which keys a frozen essay box reports to the course, and as what text.
#pragma once

// Backspace, 32..127, 186..192, 219..222, and -2 for Delete/Return.
bool IsReportedEssayKey(int key);
// "TPF" for -2, else the key's byte alone. `out` holds at least 4 bytes.
void EssayKeyText(int key, char* out);
