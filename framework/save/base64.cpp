/*
 * Converts bytes to Base64 text and back, with both directions built on the one alphabet string.
 * Encoding treats three bytes as a 24-bit number and cuts it into four 6-bit indexes. Decoding
 * gathers four sextets and emits three bytes, while padding closes a shorter last group. Decode
 * runs TryDecode and turns a missing result into an exception.
 */
#include "framework/save/base64.h"

#include <array>

namespace Vela {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Inverts kAlphabet at compile time: 'A' maps to 0 and '/' to 63. Zero is a real value, so
// characters outside the alphabet are marked with -1.
constexpr std::array<std::int8_t, 256> MakeReverse() {
    std::array<std::int8_t, 256> table{};
    for (auto& v : table)
        v = -1;
    for (int i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(kAlphabet[i])] = i;
    return table;
}
constexpr auto kReverse = MakeReverse();

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

std::string Base64::Encode(std::span<const std::uint8_t> bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // The bytes 0x4D 0x61 0x6E make 0x4D616E, whose sextets 19, 22, 5 and 46 give "TWFu".
        const std::uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    // One byte needs two sextets and two bytes need three, filled up with zero bits: 0x4D gives
    // "TQ==", 0x4D 0x61 gives "TWE=".
    const std::size_t rest = bytes.size() - i;
    if (rest == 1) {
        const std::uint32_t v = bytes[i] << 16;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += "==";
    } else if (rest == 2) {
        const std::uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

std::optional<std::vector<std::uint8_t>> Base64::TryDecode(std::string_view text) {
    std::vector<std::uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    std::uint32_t group = 0;
    int have = 0;     // sextets in the current group
    int padding = 0;  // "=" seen; only more "=" and whitespace may follow
    for (char c : text) {
        if (IsSpace(c))
            continue;
        if (c == '=') {
            // Padding fills the last group from its third place on.
            if (have + padding < 2 || ++padding > 2)
                return std::nullopt;
            if (have + padding == 4) {
                // For "TQ==" the group is 0x4D0; shifted by 12 it becomes 0x4D0000, so its byte
                // sits where a full group has it.
                group <<= 6 * padding;
                out.push_back(static_cast<std::uint8_t>(group >> 16));
                if (padding == 1)
                    out.push_back(static_cast<std::uint8_t>(group >> 8));
                // The padding count is kept, so data after a closed group is refused.
                have = 0;
                group = 0;
            }
            continue;
        }
        if (padding > 0)
            return std::nullopt;
        // The cast keeps bytes above 127 from becoming a negative index where char is signed.
        const int v = kReverse[static_cast<unsigned char>(c)];
        if (v < 0)
            return std::nullopt;
        group = (group << 6) | static_cast<std::uint32_t>(v);
        if (++have == 4) {
            out.push_back(static_cast<std::uint8_t>(group >> 16));
            out.push_back(static_cast<std::uint8_t>(group >> 8));
            out.push_back(static_cast<std::uint8_t>(group));
            have = 0;
            group = 0;
        }
    }
    // A group left open means the length was not a multiple of four.
    if (have != 0)
        return std::nullopt;
    return out;
}

std::vector<std::uint8_t> Base64::Decode(std::string_view text) {
    auto bytes = TryDecode(text);
    if (!bytes)
        throw VLFormatError("the text is not valid Base64");
    return std::move(*bytes);
}

}  // namespace Vela
