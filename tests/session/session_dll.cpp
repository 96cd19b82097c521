/*
 * Loads edit.dll, points some of its imports at functions that record their use, and turns a Step
 * into a call of the matching export. Load has to come first, because the exports are looked up in
 * the module it stores. While the DLL runs, its allocations and message boxes land in the two
 * global lists, which a caller reads or clears between steps. Text results are copied out and
 * their block is given back before CallExport returns.
 */
#include "tests/session/session_dll.h"

#include "tests/support/gdi_shim.h"
#include "tests/support/import_shim.h"

namespace session {

// A block stays listed after it is freed, so the list's size, taken before a step, is the index
// from which that step's blocks begin.
std::vector<std::pair<HGLOBAL, SIZE_T>> allocations;
std::vector<std::string> messageBoxes;
Dll dll;

namespace {

// Hands the request on to heap_shim::Alloc, so the heap counts stay right, and logs only
// allocations that succeeded.
HGLOBAL WINAPI LoggedAlloc(UINT flags, SIZE_T size) {
    HGLOBAL block = heap_shim::Alloc(flags, size);
    if (block)
        allocations.push_back({block, size});
    return block;
}

// Answers IDOK at once, since a real box would hold up the run until someone closed it. A null
// caption gives ": text".
int WINAPI RecordedMessageBox(HWND, LPCSTR text, LPCSTR caption, UINT) {
    messageBoxes.push_back(std::string(caption ? caption : "") + ": " + (text ? text : ""));
    return IDOK;
}

using Display = LONG(WINAPI*)(const char*, LONG, LONG, LONG, LONG, const char*, LONG, LONG, LONG,
                              LONG, const char*, LONG);
using NoArguments = LONG(WINAPI*)();
using TextResult = HGLOBAL(WINAPI*)();
using TextArgument = LONG(WINAPI*)(const char*);
using TextToText = HGLOBAL(WINAPI*)(const char*);
using OneNumber = void(WINAPI*)(LONG);
using TwoNumbers = void(WINAPI*)(LONG, LONG);
using Notice = void(WINAPI*)();

// A string result, taken over as the runtime does: read, then freed through the shim.
Result TakeText(HGLOBAL handle) {
    // The null flag keeps a missing handle apart from an empty string; both leave the text empty.
    // The text is copied before the block is unlocked and given back, as the pointer is no good
    // afterwards.
    Result r;
    r.kind = ResultKind::Text;
    r.null = handle == nullptr;
    if (handle) {
        if (const char* text = static_cast<const char*>(GlobalLock(handle)))
            r.text = text;
        GlobalUnlock(handle);
        TakeBackBlock(handle);
    }
    return r;
}

}  // namespace

void Dll::Load() {
    module = LoadLibraryA("edit.dll");
    if (!module)
        return;
    // The GlobalAlloc patch comes after ShimGlobalHeap so that LoggedAlloc is the entry left in
    // place. A step that fails stops the chain and leaves shimmed false.
    shimmed = ShimGlobalHeap(module) && ShimGdi(module) &&
              PatchImport(module, "kernel32.dll", "GlobalAlloc", reinterpret_cast<void*>(LoggedAlloc));
    PatchImport(module, "user32.dll", "MessageBoxA", reinterpret_cast<void*>(RecordedMessageBox));
}

// Height goes before width here. The order and types must match the Display type, because the cast
// from FARPROC leaves the compiler nothing to check.
LONG Dll::Create(const BoxArgs& a) const {
    return reinterpret_cast<Display>(Get("EditboxDisplayfromVar"))(
        a.text.c_str(), a.x, a.y, a.height, a.width, a.font.c_str(), a.fontHeight, a.bold,
        a.mode, a.answer, a.replace.c_str(), a.replaceFlag);
}

LONG Dll::Erase() const {
    return reinterpret_cast<NoArguments>(Get("EditboxErase"))();
}

Result CallExport(const Step& step) {
    Result r;
    if (step.action == Action::Create) {
        r.kind = ResultKind::Number;
        r.number = dll.Create(step.args);
        return r;
    }
    const FARPROC f = dll.Get(CallName(step.call));
    r.kind = CallResult(step.call);
    // The case chosen decides the signature f is called with. A call without a case of its own is
    // made with no arguments, so a new export that takes some needs its case here.
    switch (step.call) {
    case Call::Cut:
    case Call::Copy:
        return TakeText(reinterpret_cast<TextResult>(f)());
    case Call::GetText:
        return TakeText(reinterpret_cast<TextToText>(f)(step.text.c_str()));
    case Call::Paste:
    case Call::SetReplaceText:
        r.number = reinterpret_cast<TextArgument>(f)(step.text.c_str());
        return r;
    case Call::MakeLineVisible:
    case Call::MakeLineVisibleForceIt:
    case Call::SetKeyYellowBox:
    case Call::FreezeEssayBox:
        reinterpret_cast<OneNumber>(f)(step.a);
        return r;
    case Call::EssayBoxSetSel:
    case Call::SetBlueBox:
        reinterpret_cast<TwoNumbers>(f)(step.a, step.b);
        return r;
    case Call::HitNext:
        reinterpret_cast<Notice>(f)();
        return r;
    default:
        r.number = reinterpret_cast<NoArguments>(f)();
        return r;
    }
}

}  // namespace session
