// The decisions behind sysprobe's answers, free of Windows so that they are tested natively.
#pragma once

#include <cstdint>

// Wave device count as the runtime gets it: the low 16 bits, zero-extended.
std::int32_t WaveDeviceResult(std::uint32_t deviceCount);
// 2 for the NT family (top bit of the version word clear), 1 otherwise.
std::int32_t WindowsFamily(std::uint32_t versionWord);
// 386 gives 3, 486 gives 4, every other processor type 5.
std::int32_t ProcessorClass(std::uint32_t processorType);
// Total physical memory as a 32-bit result: what exceeds the largest positive 32-bit value
// reads as that value, as it does for a 32-bit program on Windows, never as a wrapped count.
std::int32_t PhysicalMemoryResult(std::uint64_t totalBytes);
