#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Vela {

/// XXTEA (Corrected Block TEA) under a 128-bit key, with the plain length kept in
/// the last word of the cipher text: L plain bytes give 4 * (ceil(L / 4) + 1)
/// cipher bytes, no header and no checksum. Keys are cut or zero-padded to 16
/// bytes; texts and text keys are UTF-8. Empty input comes back unchanged.
///
/// Decryption of any bytes with any key is safe: a stored length out of range
/// (wrong key, damaged or cut input) gives none; the text forms raise
/// std::invalid_argument for it, the Base64 forms VLFormatError for bad Base64.
class VLEncrypt final {
public:
    using Bytes = std::vector<std::uint8_t>;
    using ByteSpan = std::span<const std::uint8_t>;

    static constexpr std::uint32_t delta = 0x9E3779B9;

    VLEncrypt() = delete;

    static Bytes Encrypt(ByteSpan data, ByteSpan key);
    static Bytes Encrypt(std::string_view data, ByteSpan key);
    static Bytes Encrypt(ByteSpan data, std::string_view key);
    static Bytes Encrypt(std::string_view data, std::string_view key);

    static std::string EncryptToBase64String(ByteSpan data, ByteSpan key);
    static std::string EncryptToBase64String(std::string_view data, ByteSpan key);
    static std::string EncryptToBase64String(ByteSpan data, std::string_view key);
    static std::string EncryptToBase64String(std::string_view data, std::string_view key);

    static std::optional<Bytes> Decrypt(ByteSpan data, ByteSpan key);
    static std::optional<Bytes> Decrypt(ByteSpan data, std::string_view key);
    static std::optional<Bytes> DecryptBase64String(std::string_view data, ByteSpan key);
    static std::optional<Bytes> DecryptBase64String(std::string_view data, std::string_view key);

    static std::string DecryptToString(ByteSpan data, ByteSpan key);
    static std::string DecryptToString(ByteSpan data, std::string_view key);
    static std::string DecryptBase64StringToString(std::string_view data, ByteSpan key);
    static std::string DecryptBase64StringToString(std::string_view data, std::string_view key);

    /// The bare block cipher on words in place (n < 2 words are left as they are).
    static void EncryptWords(std::span<std::uint32_t> v, const std::uint32_t k[4]);
    static void DecryptWords(std::span<std::uint32_t> v, const std::uint32_t k[4]);
};

}  // namespace Vela
