/*
 * Runs the four rules over tables of plain numbers, without calling Windows. Each check adds its
 * input to the failure message, so a failing row identifies itself.
 */
#include <gtest/gtest.h>

#include "sysprobe/probe_rules.h"

TEST(ProbeRules, WaveDevicesKeepTheLow16Bits) {
    // 0x10003 loses its bit 16 and gives 3; 0xFFFFFFFF must give 65535, not -1.
    const struct { std::uint32_t count; std::int32_t result; } cases[] = {
        {0, 0}, {2, 2}, {0xFFFF, 0xFFFF}, {0x10003, 3}, {0xFFFFFFFF, 0xFFFF}};
    for (const auto& c : cases)
        EXPECT_EQ(c.result, WaveDeviceResult(c.count)) << c.count;
}

TEST(ProbeRules, FamilyLooksOnlyAtTheTopBit) {
    // The last two rows differ only in the top bit, so that bit alone decides between 1 and 2.
    const struct { std::uint32_t version; std::int32_t result; } cases[] = {
        {0x05650004, 2},   // NT 4.0
        {0x1DB10106, 2},   // a later NT
        {0xC0000004, 1},   // Windows 95
        {0xC0000A04, 1},   // Windows 98
        {0x80000A03, 1},   // 3.1 with the 32-bit extension: no further test of the word
        {0x80000000, 1},
        {0x00000000, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(c.result, WindowsFamily(c.version)) << std::hex << c.version;
}

TEST(ProbeRules, ProcessorTypeMapsTo3_4_Or5) {
    // 385 and 487 sit next to the special values to show that the match is exact, not a range.
    const struct { std::uint32_t type; std::int32_t result; } cases[] = {
        {386, 3}, {486, 4}, {586, 5}, {8664, 5}, {2200, 5}, {0, 5}, {385, 5}, {487, 5}};
    for (const auto& c : cases)
        EXPECT_EQ(c.result, ProcessorClass(c.type)) << c.type;
}

TEST(ProbeRules, MemoryBeyond31BitsReadsAsTheLargestPositiveValue) {
    // 0x7FFFFFFF passes unchanged, and 0x80000000, one more, is the first total to be clamped.
    const struct { std::uint64_t total; std::int32_t result; } cases[] = {
        {64ull << 20, 64 << 20},
        {0x7FFFFFFF, 0x7FFFFFFF},
        {0x80000000, 0x7FFFFFFF},
        {24ull << 30, 0x7FFFFFFF},  // would wrap to 0 if cut to 32 bits
        {0, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(c.result, PhysicalMemoryResult(c.total)) << c.total;
}
