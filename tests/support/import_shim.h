// Watching what a loaded DLL does with the global heap, through its own import table:
// PatchImport points one of its imports at a function of the test, and ShimGlobalHeap puts
// the counting wrappers below in place of GlobalAlloc, GlobalReAlloc, GlobalFree, GlobalLock,
// GlobalUnlock and GlobalSize.
//
// The wrappers keep every block the DLL took and has not given back, can refuse the Nth
// allocation from now (as a full heap would), and put guard bytes behind every block they
// hand out, page-heap style: a block asked for with N bytes really has N + GUARD_BYTES, the
// guard is checked whenever the DLL unlocks, frees or resizes the block, and GlobalSize
// still answers N. A guard found overwritten is counted, with the block's size.
//
// Blocks the DLL hands over (string results, records sent to another window) are given
// back by the test with TakeBackBlock, which checks their guard as the DLL's own free would.
//
// The wrappers call the system's functions found by name, never through an import slot, so
// that the shim can also watch the program it is compiled into (the edit tests compile the
// box's internals in); UnshimGlobalHeap puts the system's functions back.
#pragma once

#include <windows.h>

#include <map>

// Points the named import of `module` from `dll` at `replacement`; false when not imported.
inline bool PatchImport(HMODULE module, const char* dll, const char* function, void* replacement) {
    auto* base = reinterpret_cast<BYTE*>(module);
    auto* dos = reinterpret_cast<IMAGE_DOS_HEADER*>(base);
    auto* nt = reinterpret_cast<IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    auto* import = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + dir.VirtualAddress);
    for (; import->Name; ++import) {
        if (lstrcmpiA(reinterpret_cast<char*>(base + import->Name), dll) != 0)
            continue;
        auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + import->OriginalFirstThunk);
        auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + import->FirstThunk);
        for (; names->u1.AddressOfData; ++names, ++slots) {
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal))
                continue;
            auto* byName = reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
            if (lstrcmpA(reinterpret_cast<char*>(byName->Name), function) != 0)
                continue;
            DWORD old;
            VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, PAGE_READWRITE, &old);
            slots->u1.Function = reinterpret_cast<ULONG_PTR>(replacement);
            VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, old, &old);
            return true;
        }
    }
    return false;
}

namespace heap_shim {

// The system's own heap functions.
struct System {
    decltype(&GlobalAlloc) alloc;
    decltype(&GlobalReAlloc) reAlloc;
    decltype(&GlobalFree) free;
    decltype(&GlobalLock) lock;
    decltype(&GlobalUnlock) unlock;
    decltype(&GlobalSize) size;
};
inline const System& SystemHeap() {
    static const System functions = [] {
        HMODULE kernel = GetModuleHandleA("kernel32.dll");
        auto find = [kernel](const char* name) {
            return reinterpret_cast<void*>(GetProcAddress(kernel, name));
        };
        return System{reinterpret_cast<decltype(&GlobalAlloc)>(find("GlobalAlloc")),
                      reinterpret_cast<decltype(&GlobalReAlloc)>(find("GlobalReAlloc")),
                      reinterpret_cast<decltype(&GlobalFree)>(find("GlobalFree")),
                      reinterpret_cast<decltype(&GlobalLock)>(find("GlobalLock")),
                      reinterpret_cast<decltype(&GlobalUnlock)>(find("GlobalUnlock")),
                      reinterpret_cast<decltype(&GlobalSize)>(find("GlobalSize"))};
    }();
    return functions;
}

enum : SIZE_T { GUARD_BYTES = 8 };
const unsigned char GUARD = 0xFD;

struct State {
    std::map<HGLOBAL, SIZE_T> live;  // block -> size the DLL asked for
    int allocations = 0;             // allocations asked for since the last Reset
    int refuseAt = 0;                // 1-based allocation to refuse; 0 refuses none
    int refused = 0;
    int badFrees = 0;                // handles never given out, or given back twice
    int overruns = 0;                // guards found overwritten
    SIZE_T overrunSize = 0;          // the size of the last block found overrun
};
inline State& state() {
    static State s;
    return s;
}

inline void WriteGuard(HGLOBAL block, SIZE_T size) {
    if (auto* bytes = static_cast<unsigned char*>(SystemHeap().lock(block))) {
        FillMemory(bytes + size, GUARD_BYTES, GUARD);
        SystemHeap().unlock(block);
    }
}
inline void CheckGuard(HGLOBAL block) {
    auto found = state().live.find(block);
    if (found == state().live.end())
        return;
    if (auto* bytes = static_cast<unsigned char*>(SystemHeap().lock(block))) {
        for (SIZE_T i = 0; i < GUARD_BYTES; ++i) {
            if (bytes[found->second + i] != GUARD) {
                ++state().overruns;
                state().overrunSize = found->second;
                FillMemory(bytes + found->second, GUARD_BYTES, GUARD);  // count each fault once
                break;
            }
        }
        SystemHeap().unlock(block);
    }
}
// Whether this allocation is the one to refuse.
inline bool Refuse() {
    ++state().allocations;
    if (state().refuseAt && state().allocations == state().refuseAt) {
        ++state().refused;
        return true;
    }
    return false;
}

inline HGLOBAL WINAPI Alloc(UINT flags, SIZE_T size) {
    if (Refuse()) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    HGLOBAL block = SystemHeap().alloc(flags, size + GUARD_BYTES);
    if (block) {
        state().live[block] = size;
        WriteGuard(block, size);
    }
    return block;
}
inline HGLOBAL WINAPI ReAlloc(HGLOBAL block, SIZE_T size, UINT flags) {
    if (!state().live.count(block)) {
        ++state().badFrees;
        return SystemHeap().reAlloc(block, size, flags);
    }
    CheckGuard(block);
    if ((flags & GMEM_MODIFY) == 0 && Refuse()) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    if (flags & GMEM_MODIFY)
        return SystemHeap().reAlloc(block, size, flags);
    HGLOBAL moved = SystemHeap().reAlloc(block, size + GUARD_BYTES, flags);
    if (moved) {
        state().live.erase(block);
        state().live[moved] = size;
        WriteGuard(moved, size);
    }
    return moved;
}
inline HGLOBAL WINAPI Free(HGLOBAL block) {
    if (!state().live.count(block)) {
        ++state().badFrees;
    } else {
        CheckGuard(block);
        state().live.erase(block);
    }
    return SystemHeap().free(block);
}
inline BOOL WINAPI Unlock(HGLOBAL block) {
    CheckGuard(block);
    return SystemHeap().unlock(block);
}
inline SIZE_T WINAPI Size(HGLOBAL block) {
    auto found = state().live.find(block);
    return found == state().live.end() ? SystemHeap().size(block) : found->second;
}

}  // namespace heap_shim

// Puts the wrappers into `module`'s imports; false when it imports neither GlobalAlloc nor
// GlobalFree (then there is nothing to watch).
inline bool ShimGlobalHeap(HMODULE module) {
    using namespace heap_shim;
    const bool alloc = PatchImport(module, "kernel32.dll", "GlobalAlloc", reinterpret_cast<void*>(Alloc));
    const bool free = PatchImport(module, "kernel32.dll", "GlobalFree", reinterpret_cast<void*>(Free));
    PatchImport(module, "kernel32.dll", "GlobalReAlloc", reinterpret_cast<void*>(ReAlloc));
    PatchImport(module, "kernel32.dll", "GlobalUnlock", reinterpret_cast<void*>(Unlock));
    PatchImport(module, "kernel32.dll", "GlobalSize", reinterpret_cast<void*>(Size));
    return alloc && free;
}

// Points `module`'s heap imports back at the system's own functions.
inline void UnshimGlobalHeap(HMODULE module) {
    using namespace heap_shim;
    PatchImport(module, "kernel32.dll", "GlobalAlloc", reinterpret_cast<void*>(SystemHeap().alloc));
    PatchImport(module, "kernel32.dll", "GlobalFree", reinterpret_cast<void*>(SystemHeap().free));
    PatchImport(module, "kernel32.dll", "GlobalReAlloc", reinterpret_cast<void*>(SystemHeap().reAlloc));
    PatchImport(module, "kernel32.dll", "GlobalUnlock", reinterpret_cast<void*>(SystemHeap().unlock));
    PatchImport(module, "kernel32.dll", "GlobalSize", reinterpret_cast<void*>(SystemHeap().size));
}

// Starts a count afresh: the Nth allocation from now is refused (0: none is).
inline void ResetHeapShim(int refuseAt = 0) {
    heap_shim::State& s = heap_shim::state();
    s.allocations = 0;
    s.refuseAt = refuseAt;
    s.refused = 0;
    s.badFrees = 0;
    s.overruns = 0;
    s.overrunSize = 0;
}

// Whether an allocation was refused since the last ResetHeapShim.
inline bool RefusedOne() {
    return heap_shim::state().refused > 0;
}

// Blocks the DLL holds now.
inline std::size_t LiveBlocks() {
    return heap_shim::state().live.size();
}

// The size the DLL asked for, of a block it handed over (GlobalSize of the raw block counts
// the guard too).
inline SIZE_T BlockSize(HGLOBAL block) {
    return heap_shim::Size(block);
}

// Gives back a block the DLL handed over, checking its guard; false when the DLL never gave
// it out (or it was given back already).
inline bool TakeBackBlock(HGLOBAL block) {
    const bool known = heap_shim::state().live.count(block) != 0;
    heap_shim::CheckGuard(block);
    heap_shim::state().live.erase(block);
    heap_shim::SystemHeap().free(block);
    return known;
}

// Runs `run()` with the 1st, 2nd, ... allocation refused, until a run completes without a
// refusal (it asked for fewer blocks than the one refused), and calls `check(n)` after each
// refused run n and `check(0)` after the complete one, with nothing refused any more. Each
// run must leave every block accounted for: `run` gives back what the DLL handed over.
// Returns the number of allocations the complete run made; -1 when `limit` runs did not
// reach one.
template <typename Run, typename Check>
int WalkRefusals(Run run, Check check, int limit = 64) {
    for (int n = 1; n <= limit; ++n) {
        ResetHeapShim(n);
        run();
        const bool refused = RefusedOne();
        const int made = heap_shim::state().allocations;
        heap_shim::state().refuseAt = 0;
        check(refused ? n : 0);
        if (!refused) {
            ResetHeapShim();
            return made;
        }
    }
    ResetHeapShim();
    return -1;
}

// What every run of a walk must show: no guard overwritten, no stray free.
#define EXPECT_HEAP_SHIM_CLEAN(what)                                                   \
    do {                                                                               \
        EXPECT_EQ(0, heap_shim::state().overruns)                                      \
            << (what) << ": a block of " << heap_shim::state().overrunSize            \
            << " bytes was written past its end";                                      \
        EXPECT_EQ(0, heap_shim::state().badFrees) << (what) << ": a stray free";       \
    } while (0)

// How many more blocks the DLL holds after `calls` runs of `call(i)` than before: exactly 0
// for a routine that gives back all it takes.
template <typename Call>
long BlocksKeptOver(int calls, Call call) {
    const std::size_t before = LiveBlocks();
    for (int i = 0; i < calls; ++i)
        call(i);
    return static_cast<long>(LiveBlocks()) - static_cast<long>(before);
}
