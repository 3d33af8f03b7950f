/*
 * Keeps encrypted save files in the persistent data folder. Init sets the key that both directions
 * use, so a file must be read under the key it was written with. WriteData encrypts, fills a
 * temporary file, flushes and closes it, and only then renames it over the target, so a failure
 * before the rename leaves the previous save in place. ReadData answers a missing file with empty
 * text and throws for other failures.
 */
#include "framework/save/save_data.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "engine/app/application.h"
#include "engine/core/data_file.h"
#include "framework/save/encrypt.h"

namespace Vela {
namespace {

VLSaveData::StepHook& StepHookSlot() {
    static VLSaveData::StepHook hook;
    return hook;
}

// Runs just before the named operation. If the hook throws, TempFile cleans up during unwinding;
// up to "rename" the target is still untouched.
void Step(const char* step) {
    if (StepHookSlot())
        StepHookSlot()(step);
}

VLSaveData::WriteHook& Hook() {
    static VLSaveData::WriteHook hook;
    return hook;
}

std::string& DefaultKeyValue() {
    // Used only when the game gives no key; it passes the package identifier.
    static std::string key = "VelaSaveKey";
    return key;
}

[[noreturn]] void ThrowErrno(const std::string& what) {
    // errno must still hold the failed call's code here. It is copied into the exception before
    // unwinding runs TempFile's close and unlink.
    throw std::system_error(errno, std::generic_category(), what);
}

// Closes and removes the temporary file unless the write went through.
struct TempFile {
    std::string path;
    int fd = -1;
    bool keep = false;
    ~TempFile() {
        // fd is -1 once closed or never opened, and path is empty when no file was created.
        if (fd >= 0)
            ::close(fd);
        if (!keep && !path.empty())
            ::unlink(path.c_str());
    }
};

void WriteAll(int fd, const std::uint8_t* data, std::size_t size, const std::string& path) {
    while (size > 0) {
        // A write may take only part of the data: if 4 of 10 bytes go through, data moves on by 4
        // and the loop repeats with 6.
        const ssize_t n = Hook() ? Hook()(fd, data, size) : ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ThrowErrno("cannot write " + path);
        }
        // Zero bytes written would loop forever, and errno isn't set for it, so an I/O error is
        // supplied.
        if (n == 0) {
            errno = EIO;
            ThrowErrno("cannot write " + path);
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
}

}  // namespace

VLSaveData& VLSaveData::SP() {
    static VLSaveData m_instance;
    return m_instance;
}

const std::string& VLSaveData::DefaultKey() {
    return DefaultKeyValue();
}
void VLSaveData::DefaultKey(std::string key) {
    DefaultKeyValue() = std::move(key);
}

void VLSaveData::Init(std::optional<std::string_view> key) {
    const std::string_view text = key ? *key : std::string_view(DefaultKey());
    // The key is copied, so the view needn't outlive the call, and a later change of the default
    // key has no effect until the next Init.
    m_bkey.assign(text.begin(), text.end());
}

std::string VLSaveData::PathOf(std::string_view name) {
    return engine::Application::PersistentDataPath() + "/" + std::string(name);
}

bool VLSaveData::isExists(std::string_view name) const {
    std::error_code ec;
    // With the error code overload a failed lookup answers false instead of throwing.
    return std::filesystem::exists(PathOf(name), ec);
}

void VLSaveData::SetStepHook(StepHook hook) {
    StepHookSlot() = std::move(hook);
}

void VLSaveData::SetWriteHook(WriteHook hook) {
    Hook() = std::move(hook);
}

void VLSaveData::WriteData(std::string_view name, std::string_view data) const {
    const std::string path = PathOf(name);
    const VLEncrypt::Bytes cipher = VLEncrypt::Encrypt(data, m_bkey);

    // Same folder as the target, so the rename below stays on one file system.
    TempFile temp;
    temp.path = path + ".tmp-XXXXXX";
    // mkstemp replaces the six X characters in place, so temp.path then names the real file.
    temp.fd = ::mkstemp(temp.path.data());
    if (temp.fd < 0) {
        temp.path.clear();
        ThrowErrno("cannot create a temporary file for " + path);
    }
    WriteAll(temp.fd, cipher.data(), cipher.size(), path);
    Step("sync");
    // Flushed before the rename, or a crash could leave the save's name on incomplete contents.
    if (::fsync(temp.fd) != 0)
        ThrowErrno("cannot flush " + path);
    Step("close");
    if (::close(temp.fd) != 0) {
        // Cleared even on failure, so the destructor doesn't close the same number a second time;
        // it still removes the file.
        temp.fd = -1;
        ThrowErrno("cannot close " + path);
    }
    temp.fd = -1;
    Step("rename");
    if (::rename(temp.path.c_str(), path.c_str()) != 0)
        ThrowErrno("cannot replace " + path);
    temp.keep = true;

    // Make the rename itself durable; the data is already safe if this fails.
    Step("sync folder");
    const std::string dir = std::filesystem::path(path).parent_path().string();
    const int dirFd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
}

std::string VLSaveData::ReadData(std::string_view name) const {
    const std::string path = PathOf(name);
    // Only a regular file of sane size is read: a FIFO or device there must not hang
    // start-up, nor a huge file fill the memory.
    engine::DataFile file = engine::ReadDataFile(path);
    // Tested before the general failure, so a first start without a save isn't an error.
    if (file.status == engine::DataFile::Status::Missing)
        return std::string();
    if (!file.Ok())
        throw std::runtime_error(path + " " + file.why);
    const std::vector<std::uint8_t> bytes(file.text.begin(), file.text.end());
    return VLEncrypt::DecryptToString(bytes, m_bkey);
}

}  // namespace Vela
