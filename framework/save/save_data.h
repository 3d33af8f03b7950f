#pragma once

#include <sys/types.h>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Vela {

/// Stores a text as an enciphered file (the cipher text of VLEncrypt over its
/// UTF-8 bytes, nothing else) in the app's persistent data folder, and reads it back.
/// Main thread only.
class VLSaveData {
public:
    /// Writes `size` bytes to `fd`, as ::write does (bytes written, or -1 with errno).
    /// Tests replace it to fail a write half-way.
    using WriteHook = std::function<ssize_t(int fd, const void* data, std::size_t size)>;

    /// Called with "sync", "close", "rename" or "sync folder" before each of
    /// those steps of WriteData; a crash test kills the process there.
    using StepHook = std::function<void(const char* step)>;

    static VLSaveData& SP();

    /// The key used when Init is given no key text; a framework setting.
    static const std::string& DefaultKey();
    static void DefaultKey(std::string key);

    /// Stores the key bytes; none selects DefaultKey(). Call before reading or writing.
    void Init(std::optional<std::string_view> key = std::nullopt);

    /// Whether the file `name` exists in the persistent data folder.
    bool isExists(std::string_view name) const;

    /// Enciphers `data` and replaces the file `name` with it. The new content goes
    /// to a temporary file in the same folder, is flushed to the disk and then
    /// renamed over the old file, so a crash or a full disk mid-write leaves the old
    /// file whole. Raises std::system_error when the file system fails.
    void WriteData(std::string_view name, std::string_view data) const;

    /// The deciphered text of the file `name`; empty when there is no such file
    /// or it is empty. Raises std::invalid_argument for a file that does not match
    /// the key (damaged or cut), std::system_error when it cannot be read.
    std::string ReadData(std::string_view name) const;

    /// Full path of the file `name`.
    static std::string PathOf(std::string_view name);

    /// Replaces the low-level write for tests; an empty hook restores ::write.
    static void SetWriteHook(WriteHook hook);
    /// Sets the step hook for tests; an empty hook removes it.
    static void SetStepHook(StepHook hook);

private:
    std::vector<std::uint8_t> m_bkey;
};

}  // namespace Vela
