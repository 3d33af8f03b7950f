#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Vela {

/// Raised for text that is not valid Base64.
class VLFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Base64 with the standard alphabet, "=" padding and no line breaks.
struct Base64 {
    static std::string Encode(std::span<const std::uint8_t> bytes);
    /// The bytes, or none for text that is not Base64. Whitespace is skipped;
    /// the length must be a multiple of four with at most two "=" at the end.
    static std::optional<std::vector<std::uint8_t>> TryDecode(std::string_view text);
    /// As TryDecode, raising VLFormatError on malformed text.
    static std::vector<std::uint8_t> Decode(std::string_view text);
};

}  // namespace Vela
