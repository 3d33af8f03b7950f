/*
 * Tests the encryption of byte strings and the Base64 text around it. Encrypt appends the plain
 * length as an extra word before enciphering, and Decrypt uses that word to restore the exact size
 * and to notice a wrong key. Decrypt answers with an optional, where an empty value and none mean
 * different things, while the forms that return a string throw instead. Inputs come from a fixed
 * byte pattern, so the runs are repeatable.
 */
#include "framework/save/encrypt.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/save/base64.h"

namespace {

using Vela::Base64;
using Vela::VLEncrypt;
using Bytes = std::vector<std::uint8_t>;

// Byte i is seed + 37 * i, cut to 8 bits: 1, 38, 75 and so on for seed 1. As 37 is odd, the first
// 256 bytes are all different, so swapped or shifted bytes show up.
Bytes Sequence(std::size_t n, std::uint8_t seed = 1) {
    Bytes b(n);
    for (std::size_t i = 0; i < n; ++i)
        b[i] = static_cast<std::uint8_t>(seed + i * 37);
    return b;
}

const Bytes kKey = Sequence(16, 9);

// The plain bytes are rounded up to whole 4-byte words and one word is added for the length: 5
// bytes take 2 + 1 words, which is 12 bytes. Empty input gets no length word and stays empty both
// ways.
TEST(Encrypt, CipherLengthHoldsThePlainLengthWord) {
    const std::pair<std::size_t, std::size_t> cases[] = {{1, 8}, {4, 8}, {5, 12}, {8, 12}};
    for (auto [plain, cipher] : cases) {
        EXPECT_EQ(VLEncrypt::Encrypt(Sequence(plain), kKey).size(), cipher) << plain;
    }
    EXPECT_TRUE(VLEncrypt::Encrypt(Bytes{}, kKey).empty());
    EXPECT_EQ(VLEncrypt::Decrypt(Bytes{}, kKey), Bytes{});
}

TEST(Encrypt, MatchesAKnownXxteaVector) {
    // Reference words computed independently with the published XXTEA routine
    // over {0x00000000, 0x00000000} under an all-zero key.
    std::uint32_t v[2] = {0, 0};
    const std::uint32_t k[4] = {0, 0, 0, 0};
    // Works in place and adds no length word, unlike Encrypt, so the block keeps its two words.
    VLEncrypt::EncryptWords(v, k);
    EXPECT_EQ(v[0], 0x053704abu);
    EXPECT_EQ(v[1], 0x575d8c80u);
    VLEncrypt::DecryptWords(v, k);
    EXPECT_EQ(v[0], 0u);
    EXPECT_EQ(v[1], 0u);
}

TEST(Encrypt, RoundTripsEveryLengthFromOneTo64) {
    for (std::size_t n = 1; n <= 64; ++n) {
        const Bytes plain = Sequence(n);
        const Bytes cipher = VLEncrypt::Encrypt(plain, kKey);
        // The cipher is longer than the plain text by at least the length word, so taking its
        // first n bytes stays in range.
        EXPECT_NE(Bytes(cipher.begin(), cipher.begin() + n), plain) << n;
        EXPECT_EQ(VLEncrypt::Decrypt(cipher, kKey), plain) << n;
    }
}

// Just the first 16 key bytes count, so two longer keys that share them encrypt alike. A 10-byte
// key behaves as if six zero bytes followed it.
TEST(Encrypt, KeysAreCutOrZeroPaddedTo16Bytes) {
    const Bytes plain = Sequence(23);
    const Bytes longKey = Sequence(20, 3);
    const Bytes shortKey = Sequence(10, 5);
    Bytes padded = shortKey;
    padded.resize(16, 0);
    EXPECT_EQ(VLEncrypt::Encrypt(plain, longKey),
              VLEncrypt::Encrypt(plain, Bytes(longKey.begin(), longKey.begin() + 16)));
    EXPECT_EQ(VLEncrypt::Encrypt(plain, shortKey), VLEncrypt::Encrypt(plain, padded));
    EXPECT_EQ(VLEncrypt::Encrypt(std::string("text"), std::string("key")),
              VLEncrypt::Encrypt(Bytes{'t', 'e', 'x', 't'}, Bytes{'k', 'e', 'y'}));
    EXPECT_EQ(VLEncrypt::Encrypt(plain, Bytes{}), VLEncrypt::Encrypt(plain, Bytes(16, 0)));
}

TEST(Encrypt, WrongKeyOrDamagedInputGivesNoneNeverAFault) {
    const Bytes plain = Sequence(40);
    const Bytes cipher = VLEncrypt::Encrypt(plain, kKey);

    int wrongKeyAccepted = 0;
    for (std::uint8_t i = 0; i < 64; ++i) {
        Bytes other = kKey;
        // The mask runs from 1 to 64 and is never zero, so the key differs from kKey in one byte
        // on each pass.
        other[i % 16] ^= static_cast<std::uint8_t>(1 + i);
        if (VLEncrypt::Decrypt(cipher, other))
            ++wrongKeyAccepted;
    }
    EXPECT_LE(wrongKeyAccepted, 2) << "the stored length almost always falls out of range";

    // 40 plain bytes make 10 words plus the length word, 44 bytes; dropping 4 leaves whole words
    // but loses the last one.
    const Bytes cut(cipher.begin(), cipher.end() - 4);
    auto result = VLEncrypt::Decrypt(cut, kKey);
    EXPECT_TRUE(!result || *result != plain);
    // A string result has no way to say none, so the failure comes as an exception.
    EXPECT_THROW(VLEncrypt::DecryptToString(cut, kKey), std::invalid_argument);

    // One word is not deciphered: all-zero bytes read as empty, others as none.
    EXPECT_EQ(VLEncrypt::Decrypt(Bytes{0, 0, 0}, kKey), Bytes{});
    EXPECT_EQ(VLEncrypt::Decrypt(Bytes{0, 0, 0, 0}, kKey), Bytes{});
    EXPECT_EQ(VLEncrypt::Decrypt(Bytes{1}, kKey), std::nullopt);
    // Lengths that are not whole words are read zero-padded, safely.
    for (std::size_t n = 1; n < 30; ++n)
        (void)VLEncrypt::Decrypt(Sequence(n, 200), kKey);
}

// The two failures stay apart: a wrong key on well-formed Base64 gives none, while text that is
// not Base64 throws a format error.
TEST(Encrypt, Base64TextFormsRoundTrip) {
    const std::string text = "{\"IsFirst\":true,\"名\":\"值\"}";
    const std::string b64 = VLEncrypt::EncryptToBase64String(text, "com.vela.escape");
    EXPECT_EQ(VLEncrypt::DecryptBase64StringToString(b64, "com.vela.escape"), text);
    EXPECT_EQ(VLEncrypt::DecryptBase64String(b64, "another key"), std::nullopt);
    EXPECT_THROW(VLEncrypt::DecryptBase64StringToString("not base64!", "k"), Vela::VLFormatError);
}

// For "f", the bits 01100110 split into 011001 and 100000 after padding with zeros, which are Z
// and g; two = signs fill the group of four.
TEST(Base64, StandardAlphabetWithPadding) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"\xff\xfe\xfd", "//79"},
    };
    for (auto [plain, encoded] : cases) {
        const std::string p(plain);
        const Bytes bytes(p.begin(), p.end());
        EXPECT_EQ(Base64::Encode(bytes), encoded);
        EXPECT_EQ(Base64::TryDecode(encoded), bytes) << encoded;
    }
    // Line breaks between groups and at the end are skipped in decoding.
    EXPECT_EQ(Base64::TryDecode("Zm9v\r\nYmFy\n"), (Bytes{'f', 'o', 'o', 'b', 'a', 'r'}));
}

// Covers missing or surplus padding, data after padding, a lone character and one outside the
// alphabet. TryDecode answers none where Decode throws.
TEST(Base64, MalformedTextIsRefused) {
    for (const char* bad : {"Zg", "Zg=", "Z===", "Zm9", "Zg==Zg==", "Zm9v!", "Zg=a", "====", "A"}) {
        EXPECT_EQ(Base64::TryDecode(bad), std::nullopt) << bad;
        EXPECT_THROW(Base64::Decode(bad), Vela::VLFormatError) << bad;
    }
}

}  // namespace
