// A thousand boxes made and erased leave the process as they found it: its GDI and USER
// objects (GetGuiResources) and the global-heap blocks that edit.dll holds. The heap blocks
// are counted by a shim in edit.dll's import table that tracks every handle GlobalAlloc and
// GlobalReAlloc give it and every one GlobalFree takes back.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>

#include "edit/tests/host_windows.h"

namespace {

std::set<HGLOBAL> liveBlocks;
int failedFrees = 0;

HGLOBAL WINAPI CountingAlloc(UINT flags, SIZE_T size) {
    HGLOBAL block = GlobalAlloc(flags, size);
    if (block)
        liveBlocks.insert(block);
    return block;
}

HGLOBAL WINAPI CountingReAlloc(HGLOBAL block, SIZE_T size, UINT flags) {
    HGLOBAL moved = GlobalReAlloc(block, size, flags);
    if (moved && moved != block) {
        liveBlocks.erase(block);
        liveBlocks.insert(moved);
    }
    return moved;
}

HGLOBAL WINAPI CountingFree(HGLOBAL block) {
    if (liveBlocks.erase(block) == 0)
        ++failedFrees;  // a block the DLL never got, or one freed twice
    return GlobalFree(block);
}

// Points the named kernel32 import of `module` at `replacement`; false when not imported.
bool PatchImport(HMODULE module, const char* function, void* replacement) {
    auto* base = reinterpret_cast<BYTE*>(module);
    auto* dos = reinterpret_cast<IMAGE_DOS_HEADER*>(base);
    auto* nt = reinterpret_cast<IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    auto* import = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + dir.VirtualAddress);
    for (; import->Name; ++import) {
        if (lstrcmpiA(reinterpret_cast<char*>(base + import->Name), "kernel32.dll") != 0)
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

using Display = LONG(WINAPI*)(const char*, LONG, LONG, LONG, LONG, const char*, LONG, LONG, LONG,
                              LONG, const char*, LONG);
using Query = LONG(WINAPI*)();

struct Usage {
    DWORD gdi, user;
    std::size_t blocks;
};
Usage Measure() {
    Pump();
    return {GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS),
            GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS), liveBlocks.size()};
}

TEST(EditLeaks, AThousandBoxesInAllModesLeaveNothingBehind) {
    const int elements[2] = {COLOR_HIGHLIGHT, COLOR_HIGHLIGHTTEXT};
    const COLORREF desktop[2] = {GetSysColor(COLOR_HIGHLIGHT), GetSysColor(COLOR_HIGHLIGHTTEXT)};

    HMODULE module = LoadLibraryA("edit.dll");
    ASSERT_NE(nullptr, module);
    ASSERT_TRUE(PatchImport(module, "GlobalAlloc", reinterpret_cast<void*>(CountingAlloc)));
    ASSERT_TRUE(PatchImport(module, "GlobalFree", reinterpret_cast<void*>(CountingFree)));
    PatchImport(module, "GlobalReAlloc", reinterpret_cast<void*>(CountingReAlloc));
    auto fromVar = reinterpret_cast<Display>(GetProcAddress(module, "EditboxDisplayfromVar"));
    auto fromFile = reinterpret_cast<Display>(GetProcAddress(module, "EditboxDisplay"));
    auto erase = reinterpret_cast<Query>(GetProcAddress(module, "EditboxErase"));
    ASSERT_TRUE(fromVar && fromFile && erase);

    const char* path = "edit_leak_test.txt";
    FILE* file = std::fopen(path, "wb");
    ASSERT_NE(nullptr, file);
    std::fputs("A text file\nwith a few\nlines.\n", file);
    std::fclose(file);

    HostWindows host;
    host.Open();
    auto cycle = [&](int i) {
        const int mode = i % 4;
        if (i % 3 == 0)
            fromFile(path, 5, 5, 150, 250, "Arial", 14, i & 1, mode, 0, "replace", i % 2);
        else
            fromVar("Some passage text\r\nover two lines.", 5, 5, 150, 250, "Arial", 14, i & 1,
                    mode, 1, "replace", i % 2);
        // Every other box is replaced by the next creation rather than erased.
        if (i % 2 == 0)
            erase();
    };
    for (int i = 0; i < 8; ++i)  // the system's own first-use allocations happen here
        cycle(i);
    erase();
    const Usage before = Measure();
    for (int i = 0; i < 1000; ++i)
        cycle(i);
    erase();
    const Usage after = Measure();

    EXPECT_EQ(before.gdi, after.gdi);
    EXPECT_EQ(before.user, after.user);
    EXPECT_EQ(before.blocks, after.blocks);
    EXPECT_EQ(0u, after.blocks);  // with no box up the DLL holds no block at all
    EXPECT_EQ(0, failedFrees);
    EXPECT_GT(before.gdi + before.user, 0u) << "GetGuiResources counts nothing here";

    host.Close();
    std::remove(path);
    SetSysColors(2, elements, desktop);
}

}  // namespace
