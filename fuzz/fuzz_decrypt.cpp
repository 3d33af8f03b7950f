// Deciphering and Base64 decoding of arbitrary bytes under arbitrary keys must
// never crash or read out of bounds; what comes back must round-trip.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

#include "framework/save/base64.h"
#include "framework/save/encrypt.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    // First byte: key length (0 .. 31), then the key, then the cipher text.
    const std::size_t keyLen = std::min<std::size_t>(data[0] % 32, size - 1);
    std::span<const std::uint8_t> key(data + 1, keyLen);
    std::span<const std::uint8_t> cipher(data + 1 + keyLen, size - 1 - keyLen);

    auto plain = Vela::VLEncrypt::Decrypt(cipher, key);
    if (plain && !plain->empty()) {
        // Whatever deciphers must encipher back to a text that deciphers the same.
        auto again = Vela::VLEncrypt::Decrypt(Vela::VLEncrypt::Encrypt(*plain, key), key);
        if (!again || *again != *plain)
            std::abort();
    }

    std::string_view text(reinterpret_cast<const char*>(cipher.data()), cipher.size());
    if (auto bytes = Vela::Base64::TryDecode(text)) {
        (void)Vela::VLEncrypt::Decrypt(*bytes, key);
        auto round = Vela::Base64::TryDecode(Vela::Base64::Encode(*bytes));
        if (!round || *round != *bytes)
            std::abort();
    }
    return 0;
}
