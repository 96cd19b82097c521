// Where the box's text comes from, and the replace text a chosen answer spot takes.
#include <cstdio>

#include "edit/box_state.h"

namespace {

HGLOBAL EmptyText() {
    return GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 2);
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
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, count + 5);
    char* text = block ? static_cast<char*>(GlobalLock(block)) : nullptr;
    if (!text) {
        if (block)
            GlobalFree(block);
        return EmptyText();
    }
    // The second pass writes at most what the first counted, whatever the file did meanwhile.
    std::size_t copied = 0;
    ConvertFile(name, text, count, &copied);
    text[copied] = '\0';
    GlobalUnlock(block);
    return block;
}

int StoreReplaceText(const char* text) {
    if (!text)
        text = "";
    const int length = lstrlenA(text);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, length + 1);
    char* copy = block ? static_cast<char*>(GlobalLock(block)) : nullptr;
    if (!copy) {
        if (block)
            GlobalFree(block);
        char message[160];
        wsprintfA(message,
                  "The amount of text you are attempting to Display (%ud characters) is too "
                  "large for the memory available.",
                  length);
        MessageBoxA(nullptr, message, "Editbox DLL Warning", MB_ICONWARNING | MB_OK);
        return -1;
    }
    CopyMemory(copy, text, length + 1);
    GlobalUnlock(block);
    if (Box.replaceText)
        GlobalFree(Box.replaceText);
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
