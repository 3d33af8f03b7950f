// vela-crypt: enciphers or deciphers a file with VLEncrypt, the way the game's
// encrypted configuration assets are made and read.
//
//   vela-crypt encrypt|decrypt KEY IN OUT [--base64]
//
// KEY is the key text; "-" reads it from the first line of standard input, which
// keeps it out of the process list. With --base64 the cipher side is Base64 text.
// Exit codes: 0 done, 1 bad usage, 2 file error, 3 wrong key or damaged input.

#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "framework/save/base64.h"
#include "framework/save/encrypt.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Usage() returns this code itself, so a bad command line prints the help and ends main in one
// statement.
constexpr int kUsage = 1;
constexpr int kFileError = 2;
constexpr int kBadInput = 3;

int Usage() {
    std::cerr << "usage: vela-crypt encrypt|decrypt KEY IN OUT [--base64]\n"
                 "  KEY  the key text, or - to read it from standard input\n"
                 "  --base64  write (encrypt) or read (decrypt) the cipher text as Base64\n";
    return kUsage;
}

// Fills `out` with the raw bytes. An empty file is a success with an empty `out`; binary mode
// matters because cipher bytes may look like line ends.
bool ReadFile(const std::string& path, Bytes& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool WriteFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    // Closing flushes what is still buffered, so a late failure such as a full disk shows up in
    // fail() before the result is returned.
    out.close();
    return !out.fail();
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string_view> args;
    bool base64 = false;
    // The option may stand anywhere; the remaining words keep their order, so they are command,
    // KEY, IN, OUT at indices 0 to 3. An unknown option counts as such a word: four words plus
    // "--foo" make five and end in the usage text.
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--base64") {
            base64 = true;
        } else if (arg == "-h" || arg == "--help") {
            Usage();
            return 0;
        } else {
            args.push_back(arg);
        }
    }
    if (args.size() != 4 || (args[0] != "encrypt" && args[0] != "decrypt"))
        return Usage();
    const bool encrypt = args[0] == "encrypt";

    std::string key(args[1]);
    if (key == "-") {
        if (!std::getline(std::cin, key)) {
            std::cerr << "vela-crypt: no key on standard input\n";
            return kUsage;
        }
        // getline removes only '\n'. Input with CRLF line ends would leave "abc\r", a different
        // key from "abc".
        if (!key.empty() && key.back() == '\r')
            key.pop_back();
    }
    // Catches both an empty KEY argument and a blank first line on standard input.
    if (key.empty()) {
        std::cerr << "vela-crypt: the key is empty\n";
        return kUsage;
    }
    const std::string in(args[2]), out(args[3]);

    // The whole input is in memory before the output is opened, so IN and OUT may name the same
    // file.
    Bytes input;
    if (!ReadFile(in, input)) {
        std::cerr << "vela-crypt: cannot read " << in << "\n";
        return kFileError;
    }

    // Anything thrown while enciphering, decoding or deciphering, failed allocation included, is
    // reported below and ends with kFileError.
    try {
        if (encrypt) {
            const Bytes cipher = Vela::VLEncrypt::Encrypt(input, key);
            if (base64) {
                const std::string text = Vela::Base64::Encode(cipher);
                if (!WriteFile(out, reinterpret_cast<const std::uint8_t*>(text.data()),
                               text.size())) {
                    std::cerr << "vela-crypt: cannot write " << out << "\n";
                    return kFileError;
                }
            } else if (!WriteFile(out, cipher.data(), cipher.size())) {
                std::cerr << "vela-crypt: cannot write " << out << "\n";
                return kFileError;
            }
            return 0;
        }

        Bytes cipher = std::move(input);
        if (base64) {
            auto decoded = Vela::Base64::TryDecode(
                std::string_view(reinterpret_cast<const char*>(cipher.data()), cipher.size()));
            if (!decoded) {
                std::cerr << "vela-crypt: " << in << " is not valid Base64\n";
                return kBadInput;
            }
            cipher = std::move(*decoded);
        }
        const auto plain = Vela::VLEncrypt::Decrypt(cipher, key);
        // OUT is opened only after deciphering has succeeded, so a wrong key leaves an existing
        // file there untouched.
        if (!plain) {
            std::cerr << "vela-crypt: cannot decrypt " << in
                      << ": wrong key, or the file is damaged or not enciphered\n";
            return kBadInput;
        }
        if (!WriteFile(out, plain->data(), plain->size())) {
            std::cerr << "vela-crypt: cannot write " << out << "\n";
            return kFileError;
        }
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "vela-crypt: " << e.what() << "\n";
        return kFileError;
    }
}
