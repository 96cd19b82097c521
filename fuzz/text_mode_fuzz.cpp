// The text-file conversion against its rules: CR dropped, LF as CR LF, Ctrl-Z ends the data;
// fed in chunks of any size; a second pass never writes more than the first counted, even
// when the file has grown in between.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "edit/text_mode.h"

namespace {

std::string Model(const std::uint8_t* data, std::size_t size) {
    std::string out;
    for (std::size_t i = 0; i < size && data[i] != 0x1A; ++i) {
        if (data[i] == '\r')
            continue;
        if (data[i] == '\n')
            out += '\r';
        out += static_cast<char>(data[i]);
    }
    return out;
}

// Runs the conversion over `size` bytes in chunks of `chunk` (0: all at once).
std::size_t Convert(const std::uint8_t* data, std::size_t size, std::size_t chunk,
                    std::size_t room, char* out) {
    TextModeConversion conversion;
    BeginTextMode(&conversion, room);
    std::size_t total = 0;
    for (std::size_t at = 0; at < size;) {
        const std::size_t n = chunk ? (size - at < chunk ? size - at : chunk) : size;
        total += ConvertTextMode(&conversion, reinterpret_cast<const char*>(data) + at, n,
                                 out ? out + total : nullptr);
        at += n;
    }
    return total;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3)
        return 0;
    // Two bytes choose the chunk sizes of the two passes; the rest is the file. The second
    // pass reads the file with its last quarter appended again: it grew in between.
    const std::size_t countChunk = data[0] % 17, copyChunk = data[1] % 13;
    data += 2;
    size -= 2;
    const std::string expected = Model(data, size);
    const std::size_t counted = Convert(data, size, countChunk, 0, nullptr);
    if (counted != expected.size())
        std::abort();
    // Exactly the counted room: anything written past it is an overflow ASan reports.
    std::vector<char> out(counted ? counted : 1);
    if (Convert(data, size, copyChunk, counted, out.data()) != counted ||
        std::string(out.data(), counted) != expected)
        std::abort();
    std::vector<std::uint8_t> grown(data, data + size);
    grown.insert(grown.end(), data + size - size / 4 - 1, data + size);
    std::vector<char> bounded(counted ? counted : 1);
    const std::size_t copied = Convert(grown.data(), grown.size(), copyChunk, counted, bounded.data());
    if (copied > counted ||
        std::string(bounded.data(), copied) != Model(grown.data(), grown.size()).substr(0, copied))
        std::abort();
    return 0;
}
