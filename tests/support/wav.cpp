/*
 * Writes a 44-byte PCM header and then the samples into one byte vector.
 */
#include "support/wav.h"

namespace engine::testing {

std::vector<std::uint8_t> SilentWav(double seconds) {
    // At 1000 one-byte samples a second, n is both sample count and data size: 0.5 s gives 500.
    const std::uint32_t n = static_cast<std::uint32_t>(seconds * 1000);
    std::vector<std::uint8_t> w;
    // Lowest byte first, as RIFF requires.
    auto put = [&](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            w.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i)
            w.push_back(static_cast<std::uint8_t>(t[i]));
    };
    tag("RIFF");
    // The RIFF size leaves out its own first 8 bytes: 44 + n - 8.
    put(36 + n, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);  // format chunk size
    put(1, 2);   // PCM
    put(1, 2);   // mono
    put(1000, 4);
    put(1000, 4);
    put(1, 2);
    put(8, 2);
    tag("data");
    put(n, 4);
    // Unsigned 8-bit samples rest at 128, not 0.
    w.resize(w.size() + n, 128);
    return w;
}

}  // namespace engine::testing
