#include "framework/save/encrypt.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>

#include "framework/save/base64.h"

namespace Vela {
namespace {

using Bytes = VLEncrypt::Bytes;
using ByteSpan = VLEncrypt::ByteSpan;

ByteSpan AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::uint32_t LoadLE(const std::uint8_t* p) {
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    if constexpr (std::endian::native == std::endian::big)
        v = __builtin_bswap32(v);
    return v;
}

// n = ceil(len / 4) words little-endian, the last one zero-padded; with
// `includeLength` one more word holding the byte length.
std::vector<std::uint32_t> ToUInt32Array(ByteSpan data, bool includeLength) {
    const std::size_t n = (data.size() + 3) / 4;
    std::vector<std::uint32_t> words(n + (includeLength ? 1 : 0), 0);
    if constexpr (std::endian::native == std::endian::little) {
        // Bounded by the words' own size: the same as data.size(), said so for the compiler.
        const std::size_t bytes = std::min(data.size(), words.size() * 4);
        if (bytes != 0)
            std::memcpy(words.data(), data.data(), bytes);
    } else {
        for (std::size_t i = 0; i < data.size(); ++i) {
            words[i / 4] |= std::uint32_t(data[i]) << (8 * (i % 4));
        }
    }
    if (includeLength)
        words[n] = static_cast<std::uint32_t>(data.size());
    return words;
}

// All 4c bytes, or with `includeLength` the first m bytes where m is the last
// word read as signed; none when m is outside [4c - 7, 4c - 4] or negative.
std::optional<Bytes> ToByteArray(const std::vector<std::uint32_t>& words, bool includeLength) {
    const long long c = static_cast<long long>(words.size());
    long long m = 4 * c;
    if (includeLength) {
        if (c == 0)
            return std::nullopt;
        m = static_cast<std::int32_t>(words.back());
        if (m < 4 * c - 7 || m > 4 * c - 4 || m < 0)
            return std::nullopt;
    }
    Bytes out(static_cast<std::size_t>(m));
    if constexpr (std::endian::native == std::endian::little) {
        if (m > 0)
            std::memcpy(out.data(), words.data(), out.size());
    } else {
        for (std::size_t i = 0; i < out.size(); ++i) {
            out[i] = static_cast<std::uint8_t>(words[i / 4] >> (8 * (i % 4)));
        }
    }
    return out;
}

// Cut or zero-pad the key to 16 bytes, then four little-endian words.
void FixKey(ByteSpan key, std::uint32_t k[4]) {
    std::uint8_t fixed[16] = {};
    if (!key.empty()) std::memcpy(fixed, key.data(), key.size() < 16 ? key.size() : 16);
    for (int i = 0; i < 4; ++i)
        k[i] = LoadLE(fixed + 4 * i);
}

inline std::uint32_t MX(std::uint32_t sum, std::uint32_t y, std::uint32_t z, std::size_t p,
                        std::uint32_t e, const std::uint32_t* k) {
    return (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((sum ^ y) + (k[(p & 3) ^ e] ^ z));
}

std::string ToText(std::optional<Bytes> bytes) {
    if (!bytes)
        throw std::invalid_argument("the cipher text does not match its key");
    return std::string(bytes->begin(), bytes->end());
}

}  // namespace

void VLEncrypt::EncryptWords(std::span<std::uint32_t> v, const std::uint32_t k[4]) {
    const std::size_t n = v.size();
    if (n < 2)
        return;
    std::uint32_t z = v[n - 1], y, sum = 0;
    for (std::size_t q = 6 + 52 / n; q > 0; --q) {
        sum += delta;
        const std::uint32_t e = (sum >> 2) & 3;
        std::size_t p = 0;
        for (; p < n - 1; ++p) {
            y = v[p + 1];
            z = v[p] += MX(sum, y, z, p, e, k);
        }
        y = v[0];
        z = v[n - 1] += MX(sum, y, z, p, e, k);
    }
}

void VLEncrypt::DecryptWords(std::span<std::uint32_t> v, const std::uint32_t k[4]) {
    const std::size_t n = v.size();
    if (n < 2)
        return;
    const std::uint32_t rounds = static_cast<std::uint32_t>(6 + 52 / n);
    std::uint32_t z, y = v[0], sum = rounds * delta;
    while (sum != 0) {
        const std::uint32_t e = (sum >> 2) & 3;
        std::size_t p = n - 1;
        for (; p > 0; --p) {
            z = v[p - 1];
            y = v[p] -= MX(sum, y, z, p, e, k);
        }
        z = v[n - 1];
        y = v[0] -= MX(sum, y, z, p, e, k);
        sum -= delta;
    }
}

VLEncrypt::Bytes VLEncrypt::Encrypt(ByteSpan data, ByteSpan key) {
    if (data.empty())
        return Bytes(data.begin(), data.end());
    std::vector<std::uint32_t> v = ToUInt32Array(data, true);
    std::uint32_t k[4];
    FixKey(key, k);
    EncryptWords(v, k);
    return *ToByteArray(v, false);
}

std::optional<VLEncrypt::Bytes> VLEncrypt::Decrypt(ByteSpan data, ByteSpan key) {
    if (data.empty())
        return Bytes();
    std::vector<std::uint32_t> v = ToUInt32Array(data, false);
    std::uint32_t k[4];
    FixKey(key, k);
    DecryptWords(v, k);
    return ToByteArray(v, true);
}

VLEncrypt::Bytes VLEncrypt::Encrypt(std::string_view data, ByteSpan key) {
    return Encrypt(AsBytes(data), key);
}
VLEncrypt::Bytes VLEncrypt::Encrypt(ByteSpan data, std::string_view key) {
    return Encrypt(data, AsBytes(key));
}
VLEncrypt::Bytes VLEncrypt::Encrypt(std::string_view data, std::string_view key) {
    return Encrypt(AsBytes(data), AsBytes(key));
}

std::string VLEncrypt::EncryptToBase64String(ByteSpan data, ByteSpan key) {
    return Base64::Encode(Encrypt(data, key));
}
std::string VLEncrypt::EncryptToBase64String(std::string_view data, ByteSpan key) {
    return Base64::Encode(Encrypt(AsBytes(data), key));
}
std::string VLEncrypt::EncryptToBase64String(ByteSpan data, std::string_view key) {
    return Base64::Encode(Encrypt(data, AsBytes(key)));
}
std::string VLEncrypt::EncryptToBase64String(std::string_view data, std::string_view key) {
    return Base64::Encode(Encrypt(AsBytes(data), AsBytes(key)));
}

std::optional<VLEncrypt::Bytes> VLEncrypt::Decrypt(ByteSpan data, std::string_view key) {
    return Decrypt(data, AsBytes(key));
}
std::optional<VLEncrypt::Bytes> VLEncrypt::DecryptBase64String(std::string_view data,
                                                               ByteSpan key) {
    return Decrypt(Base64::Decode(data), key);
}
std::optional<VLEncrypt::Bytes> VLEncrypt::DecryptBase64String(std::string_view data,
                                                               std::string_view key) {
    return Decrypt(Base64::Decode(data), AsBytes(key));
}

std::string VLEncrypt::DecryptToString(ByteSpan data, ByteSpan key) {
    return ToText(Decrypt(data, key));
}
std::string VLEncrypt::DecryptToString(ByteSpan data, std::string_view key) {
    return ToText(Decrypt(data, AsBytes(key)));
}
std::string VLEncrypt::DecryptBase64StringToString(std::string_view data, ByteSpan key) {
    return ToText(DecryptBase64String(data, key));
}
std::string VLEncrypt::DecryptBase64StringToString(std::string_view data, std::string_view key) {
    return ToText(DecryptBase64String(data, key));
}

}  // namespace Vela
