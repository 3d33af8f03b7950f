/*
 * Replaces a file by way of a sibling ".tmp" file: write, flush, close, rename, then flush the
 * folder. In WriteFileAtomically a failure clears `ok`, which skips the later steps up to the
 * rename and leads to the temporary file being unlinked. Tests steer it through two static
 * settings, a one-shot byte limit and a step hook.
 */
#include "engine/app/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <utility>

namespace engine {
namespace {

std::optional<std::size_t>& InjectedFailure() {
    static std::optional<std::size_t> failAfter;
    return failAfter;
}

std::function<void(const char*)>& StepHook() {
    static std::function<void(const char*)> hook;
    return hook;
}

void Step(const char* step) {
    if (StepHook())
        StepHook()(step);
}

std::string Reason(const char* what, const std::string& file) {
    return std::string(what) + " " + file + ": " + std::strerror(errno);
}

bool WriteAll(int fd, std::string_view data, std::optional<std::size_t> failAfter) {
    std::size_t limit = failAfter ? std::min(*failAfter, data.size()) : data.size();
    std::size_t done = 0;
    // write() may take fewer bytes than asked, so each round continues from `done`; a signal's
    // interruption is simply retried.
    while (done < limit) {
        Step("write");
        ssize_t n = ::write(fd, data.data() + done, limit - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    // An injected failure fails even when its limit covers all the data. With limit 4 and 10
    // bytes, 4 are written before the error.
    if (failAfter) {
        errno = ENOSPC;
        return false;
    }
    return true;
}

}  // namespace

void FailNextAtomicWriteAfter(std::size_t bytes) {
    InjectedFailure() = bytes;
}

void SetAtomicWriteStepHook(std::function<void(const char* step)> hook) {
    StepHook() = std::move(hook);
}

bool WriteFileAtomically(const std::string& path, std::string_view data, std::string& error) {
    // Taking the limit also clears it, so it is spent even if the open below fails.
    std::optional<std::size_t> failAfter = std::exchange(InjectedFailure(), std::nullopt);
    const std::string temp = path + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = Reason("cannot create", temp);
        return false;
    }
    bool ok = WriteAll(fd, data, failAfter);
    // Built before close(), which could overwrite the errno that Reason reads.
    if (!ok)
        error = Reason("cannot write", temp);
    if (ok)
        Step("sync");
    // Without this flush, a power loss after the rename could leave `path` naming a file whose
    // data had not reached the disk.
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        error = Reason("cannot flush", temp);
    }
    if (ok)
        Step("close");
    // The descriptor is closed on failure too, but then the first error message is kept.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = Reason("cannot close", temp);
    }
    if (ok)
        Step("rename");
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        error = Reason("cannot replace", path);
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    // The rename itself must reach the disk too.
    Step("sync folder");
    std::string dir = std::filesystem::path(path).parent_path().string();
    // A bare file name has an empty parent, meaning the current folder. Failures from here on do
    // not change the result, since the file is already replaced.
    int dirFd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

}  // namespace engine
