/*
 * Pure arithmetic that turns raw platform values into the answers sysprobe's exports return.
 */
#include "sysprobe/probe_rules.h"

std::int32_t WaveDeviceResult(std::uint32_t deviceCount) {
    // The mask keeps the result within 0 to 65535, so the cast cannot turn negative.
    return static_cast<std::int32_t>(deviceCount & 0xFFFFu);
}

std::int32_t WindowsFamily(std::uint32_t versionWord) {
    return (versionWord & 0x80000000u) ? 1 : 2;
}

std::int32_t ProcessorClass(std::uint32_t processorType) {
    switch (processorType) {
    case 386:
        return 3;
    case 486:
        return 4;
    default:
        return 5;
    }
}

std::int32_t PhysicalMemoryResult(std::uint64_t totalBytes) {
    const std::uint64_t largest = 0x7FFFFFFF;
    return static_cast<std::int32_t>(totalBytes > largest ? largest : totalBytes);
}
