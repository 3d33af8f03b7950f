#pragma once

#include <cstdint>
#include <vector>

namespace engine::testing {

/// A mono 8-bit WAV of `seconds` of silence at 1 kHz: a clip whose length the
/// silent mixer can time, for tests that play sounds.
std::vector<std::uint8_t> SilentWav(double seconds);

}  // namespace engine::testing
