// Where the box's text comes from, and the replace text a chosen answer spot takes.
#include <cstdio>

#include "edit/text_source.h"

#include "edit/box_state.h"
#include "edit/text_mode.h"
#include "frame/movable.h"

namespace {

HGLOBAL EmptyText() {
    return NewBlock(2);
}

// One pass over the file; with `out` null it only counts. False when it cannot be opened.
bool ConvertFile(const char* name, char* out, std::size_t room, std::size_t* total) {
    *total = 0;
    FILE* file = std::fopen(name, "rb");
    if (!file)
        return false;
    TextModeConversion conversion;
    BeginTextMode(&conversion, room);
    char chunk[512];
    std::size_t got;
    while (!conversion.ended && (got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        *total += ConvertTextMode(&conversion, chunk, got, out ? out + *total : nullptr);
    std::fclose(file);
    return true;
}

}  // namespace

HGLOBAL ReadTextFile(const char* name) {
    std::size_t count = 0;
    if (!name || !ConvertFile(name, nullptr, 0, &count))
        return EmptyText();
    HGLOBAL block = NewBlock(count + 5);
    char* text = LockBlock(block);
    if (!text) {
        FreeBlock(&block);
        return EmptyText();
    }
    // The second pass writes at most what the first counted, whatever the file did meanwhile.
    std::size_t copied = 0;
    ConvertFile(name, text, count, &copied);
    text[copied] = '\0';
    UnlockBlock(block);
    return block;
}

int StoreReplaceText(const char* text) {
    HGLOBAL block = NewTextBlock(text, 1);
    if (!block) {
        char message[160];
        wsprintfA(message,
                  "The amount of text you are attempting to Display (%u characters) is too "
                  "large for the memory available.",
                  lstrlenA(text ? text : ""));
        MessageBoxA(nullptr, message, "Editbox DLL Warning", MB_ICONWARNING | MB_OK);
        return -1;
    }
    FreeBlock(&Box.replaceText);
    Box.replaceText = block;
    Box.replaceArmed = 1;
    return 1;
}

extern "C" LONG WINAPI SetReplaceText(const char* text) {
    // Only a passage box (or none yet: the mode is then a passage's) takes a replace text.
    if (Box.mode != PassageMode)
        return 1;
    return StoreReplaceText(text);
}
