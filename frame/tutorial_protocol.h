// The tutorial window ("the flare"): its class, the three messages it is sent and the
// performance record it is handed. Another program's window; the runtime stand-in plays it in
// tests. Plain C++ so that both sides and native tests share it.
#pragma once

#include <cstddef>
#include <cstdint>

#define TUTORIAL_WINDOW_CLASS "VUzaRedir"

enum : unsigned {
    FLAREMSG_TUTSTARTED = 1774,   // WM_USER + 750; lParam: the window given to TutStarted
    FLAREMSG_TUTFINISHED = 1775,  // WM_USER + 751; wParam and lParam 0
    FLAREMSG_WRITEEPR = 1776,     // WM_USER + 752; lParam: handle of a PerformanceRecord
};

// Each text of a record lies in a movable block of the text's length plus this many bytes.
enum : int { PERFORMANCE_TEXT_EXTRA = 3 };

// A movable global-heap block handed over unlocked, together with the three text blocks it
// refers to; the tutorial window owns and frees all four. On the 32-bit target this is the
// 31-byte block the tutorial window reads; the 64-bit twin keeps the order with handle-sized
// handle fields.
#pragma pack(push, 1)
struct PerformanceRecord {
    void* text1;          // movable block handles, each text NUL-terminated
    void* text2;
    void* text3;
    void* first;          // the first argument of TP_WriteEPR (a window handle), unchanged
    std::int32_t number;  // the last argument of TP_WriteEPR, unchanged
    char unset[11];       // never written
};
#pragma pack(pop)

static_assert(offsetof(PerformanceRecord, text2) == sizeof(void*), "text2 follows text1");
static_assert(offsetof(PerformanceRecord, first) == 3 * sizeof(void*), "first after the texts");
static_assert(offsetof(PerformanceRecord, number) == 4 * sizeof(void*), "number after first");
#if defined(_WIN32) && !defined(_WIN64)
static_assert(sizeof(PerformanceRecord) == 31, "the tutorial window reads 31 bytes");
static_assert(offsetof(PerformanceRecord, text1) == 0 && offsetof(PerformanceRecord, text2) == 4 &&
                  offsetof(PerformanceRecord, text3) == 8 &&
                  offsetof(PerformanceRecord, first) == 12 &&
                  offsetof(PerformanceRecord, number) == 16,
              "the tutorial window's offsets");
#endif
