// The tutorial window ("the flare"): its class, the three messages it is sent and the
// performance record it is handed. Plain C++ so that lxqshort, the tutorial window stand-in
// and native tests share it.
#pragma once

#include <cstddef>
#include <cstdint>

// Any top-level window of this class is the tutorial window; it is looked up by class alone.
constexpr char TUTORIAL_WINDOW_CLASS[] = "VUzaRedir";

enum : unsigned {
    FLAREMSG_TUTSTARTED = 1774,   // WM_USER + 750: wParam 0, lParam the window given to TutStarted
    FLAREMSG_TUTFINISHED = 1775,  // WM_USER + 751: wParam 0, lParam 0
    FLAREMSG_WRITEEPR = 1776,     // WM_USER + 752: wParam 0, lParam the handle of a PerformanceRecord
};

// The record block and the three text blocks it names are movable global-heap blocks, handed
// over unlocked; the tutorial window owns all four. Each text block is the text's length plus
// 3 bytes and holds " " for an empty text. On the 32-bit target every handle is the 32-bit
// word the tutorial window reads; the 64-bit twin keeps the order with handle-sized words.
#pragma pack(push, 1)
struct PerformanceRecord {
    std::uintptr_t texts[3];  // handles of the three texts, in argument order
    std::uintptr_t first;     // TP_WriteEPR's first argument, unchanged
    std::int32_t number;      // its last argument, unchanged
    unsigned char unused[11]; // not set
};
#pragma pack(pop)

static_assert(offsetof(PerformanceRecord, first) == 3 * sizeof(void*), "texts come first");
static_assert(offsetof(PerformanceRecord, number) == 4 * sizeof(void*), "then the first argument");
static_assert(sizeof(PerformanceRecord) == 4 * sizeof(void*) + 15, "then the number and 11 bytes");
#if defined(_WIN32) && !defined(_WIN64)
static_assert(offsetof(PerformanceRecord, texts[0]) == 0 && offsetof(PerformanceRecord, texts[1]) == 4 &&
                  offsetof(PerformanceRecord, texts[2]) == 8,
              "the text handles at the tutorial window's offsets");
static_assert(offsetof(PerformanceRecord, first) == 12 && offsetof(PerformanceRecord, number) == 16,
              "first argument and number at the tutorial window's offsets");
static_assert(sizeof(PerformanceRecord) == 31, "the tutorial window reads 31 bytes");
#endif

