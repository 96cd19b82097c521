/*
 * Tests a key code against fixed ranges and turns it into text.
 */
#include "edit/key_filter.h"

bool IsReportedEssayKey(int key) {
    return key == 8 || key == -2 || (key >= 32 && key <= 127) || (key >= 186 && key <= 192) ||
           (key >= 219 && key <= 222);
}

void EssayKeyText(int key, char* out) {
    if (key == -2) {
        out[0] = 'T';
        out[1] = 'P';
        out[2] = 'F';
        out[3] = '\0';
        return;
    }
    // The cast keeps only the low byte: 65 gives "A".
    out[0] = static_cast<char>(key);
    out[1] = '\0';
}
