/*
 * Enciphers and deciphers byte buffers with XXTEA and carries the plain length inside the cipher
 * text. The overloads convert text to bytes or add a Base64 step around the two functions that
 * take spans, Encrypt and Decrypt. Those two pad the data to whole words, bring the key to four
 * words and run the block routine in place on the buffer they return. Decrypt then judges the
 * result by its length word alone, and ToText turns a refusal into an exception.
 */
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

// The span borrows the memory of the text and is valid only as long as that text is.
ByteSpan AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// memcpy reads the word at any alignment, and the swap makes the cipher text independent of the
// host's byte order.
std::uint32_t LoadLE(const std::uint8_t* p) {
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    if constexpr (std::endian::native == std::endian::big)
        v = __builtin_bswap32(v);
    return v;
}

void StoreLE(std::uint8_t* p, std::uint32_t v) {
    if constexpr (std::endian::native == std::endian::big)
        v = __builtin_bswap32(v);
    std::memcpy(p, &v, 4);
}

// The cipher works on little-endian words; these views let it run on plain word
// arrays and, without a copy, on the byte buffer that is handed back.
struct WordArray {
    std::uint32_t* w;
    std::uint32_t Get(std::size_t i) const { return w[i]; }
    void Set(std::size_t i, std::uint32_t v) const { w[i] = v; }
};
struct ByteWords {
    std::uint8_t* b;
    std::uint32_t Get(std::size_t i) const { return LoadLE(b + 4 * i); }
    void Set(std::size_t i, std::uint32_t v) const { StoreLE(b + 4 * i, v); }
};

// Cut or zero-pad the key to 16 bytes, then four little-endian words.
void FixKey(ByteSpan key, std::uint32_t k[4]) {
    std::uint8_t fixed[16] = {};
    // An empty span may hold a null pointer, which memcpy must not be given even for zero bytes.
    if (!key.empty())
        std::memcpy(fixed, key.data(), key.size() < 16 ? key.size() : 16);
    for (int i = 0; i < 4; ++i)
        k[i] = LoadLE(fixed + 4 * i);
}

// Mixes the neighbours y and z of word p with the round sum and one key word. Both p & 3 and e lie
// in 0 to 3, so their XOR stays within the four key words.
inline std::uint32_t MX(std::uint32_t sum, std::uint32_t y, std::uint32_t z, std::size_t p,
                        std::uint32_t e, const std::uint32_t* k) {
    return (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((sum ^ y) + (k[(p & 3) ^ e] ^ z));
}

// An empty plain text is a valid result and passes; only none throws.
std::string ToText(std::optional<Bytes> bytes) {
    if (!bytes)
        throw std::invalid_argument("the cipher text does not match its key");
    return std::string(bytes->begin(), bytes->end());
}

// Adds to each word a mix of its right neighbour and the word just written on its left, wrapping
// round at the ends. Words change in place, so the order of the walk is part of the cipher.
template <class Words>
void EncipherBlock(Words v, std::size_t n, const std::uint32_t k[4]) {
    // This also keeps n - 1 from wrapping when n is zero.
    if (n < 2)
        return;
    std::uint32_t z = v.Get(n - 1), y, sum = 0;
    // Short blocks get more rounds: 2 words give 6 + 26 = 32, and from 53 words on it is 6.
    for (std::size_t q = 6 + 52 / n; q > 0; --q) {
        sum += VLEncrypt::delta;
        const std::uint32_t e = (sum >> 2) & 3;
        std::size_t p = 0;
        for (; p < n - 1; ++p) {
            y = v.Get(p + 1);
            z = v.Get(p) + MX(sum, y, z, p, e, k);
            v.Set(p, z);
        }
        // Here p is n - 1, and word 0 already holds its new value of this round.
        y = v.Get(0);
        z = v.Get(n - 1) + MX(sum, y, z, p, e, k);
        v.Set(n - 1, z);
    }
}

template <class Words>
void DecipherBlock(Words v, std::size_t n, const std::uint32_t k[4]) {
    if (n < 2)
        return;
    const std::uint32_t rounds = static_cast<std::uint32_t>(6 + 52 / n);
    // The product wraps modulo 2^32 just as the running sum did in EncipherBlock, so stepping down
    // by delta reaches zero after exactly this many rounds.
    std::uint32_t z, y = v.Get(0), sum = rounds * VLEncrypt::delta;
    while (sum != 0) {
        const std::uint32_t e = (sum >> 2) & 3;
        // Walks backwards so that z is the left neighbour still enciphered and y the right one
        // already restored, the same pair that EncipherBlock mixed in. For the last word, y is
        // word 0 before this round is undone on it.
        std::size_t p = n - 1;
        for (; p > 0; --p) {
            z = v.Get(p - 1);
            y = v.Get(p) - MX(sum, y, z, p, e, k);
            v.Set(p, y);
        }
        z = v.Get(n - 1);
        y = v.Get(0) - MX(sum, y, z, p, e, k);
        v.Set(0, y);
        sum -= VLEncrypt::delta;
    }
}

}  // namespace

// The view holds just a pointer, so the caller's words change although it is passed by value.
void VLEncrypt::EncryptWords(std::span<std::uint32_t> v, const std::uint32_t k[4]) {
    EncipherBlock(WordArray{v.data()}, v.size(), k);
}

void VLEncrypt::DecryptWords(std::span<std::uint32_t> v, const std::uint32_t k[4]) {
    DecipherBlock(WordArray{v.data()}, v.size(), k);
}

VLEncrypt::Bytes VLEncrypt::Encrypt(ByteSpan data, ByteSpan key) {
    if (data.empty())
        return Bytes();
    // The plain bytes zero-padded to whole words, then the length word; enciphered
    // in the buffer that is returned.
    const std::size_t words = (data.size() + 3) / 4 + 1;
    Bytes out(words * 4, 0);
    std::memcpy(out.data(), data.data(), data.size());
    StoreLE(out.data() + (words - 1) * 4, static_cast<std::uint32_t>(data.size()));
    std::uint32_t k[4];
    FixKey(key, k);
    EncipherBlock(ByteWords{out.data()}, words, k);
    return out;
}

std::optional<VLEncrypt::Bytes> VLEncrypt::Decrypt(ByteSpan data, ByteSpan key) {
    if (data.empty())
        return Bytes();
    // Input that is not whole words is read zero-padded.
    const std::size_t words = (data.size() + 3) / 4;
    Bytes out;
    // Reserving the padded size first lets the resize below add its zeros without a second
    // allocation.
    out.reserve(words * 4);
    out.assign(data.begin(), data.end());
    out.resize(words * 4, 0);
    std::uint32_t k[4];
    FixKey(key, k);
    DecipherBlock(ByteWords{out.data()}, words, k);

    // The last word holds the plain length; anything out of range means a wrong key
    // or damaged input.
    const long long c = static_cast<long long>(words);
    const long long m = static_cast<std::int32_t>(LoadLE(out.data() + (words - 1) * 4));
    // Accepts the lengths that pad to words - 1 data words: 3 words allow 5 to 8. With a single
    // word the lower bound is -3, hence the extra test for negative values.
    if (m < 4 * c - 7 || m > 4 * c - 4 || m < 0)
        return std::nullopt;
    out.resize(static_cast<std::size_t>(m));
    return out;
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
    // Decode throws on bad text by itself, so a result of none speaks of the length word alone.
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
