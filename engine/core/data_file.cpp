/*
 * Loads a whole file into memory and reports system call failures as Refused results with a
 * reason. The path is opened first and the checks run on the open descriptor, so the file examined
 * is the file read. The size from fstat only sets the first buffer; the read loop finds the real
 * end.
 */
#include "engine/core/data_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace engine {
namespace {

std::string Megabytes(std::size_t bytes) {
    return std::to_string(bytes >> 20) + " MB";
}

DataFile Refused(std::string why) {
    DataFile f;
    f.status = DataFile::Status::Refused;
    f.why = std::move(why);
    return f;
}

}  // namespace

DataFile ReadDataFile(const std::string& path, std::size_t cap) {
    // Non-blocking, so that opening a FIFO returns at once instead of waiting for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        // A default DataFile already has the status Missing.
        if (errno == ENOENT)
            return {};
        return Refused(std::string("cannot be opened: ") + std::strerror(errno));
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return Refused(std::string("cannot be examined: ") + std::strerror(errno));
    if (S_ISDIR(st.st_mode))
        return Refused("is a folder, not a file");
    if (!S_ISREG(st.st_mode))
        return Refused("is not a regular file");
    if (static_cast<unsigned long long>(st.st_size) > cap)
        return Refused("is larger than " + Megabytes(cap));
    DataFile f;
    f.text.resize(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    // The file may grow while it is read: one byte past the cap tells.
    for (;;) {
        if (got == f.text.size()) {
            if (f.text.size() > cap)
                return Refused("is larger than " + Megabytes(cap));
            // The size is at most cap here, so cap + 1 always leaves room for another byte. With
            // the default cap, a 10-byte file fills its buffer, grows it to 4096, and the next
            // read returns 0.
            f.text.resize(std::min(cap + 1, std::max<std::size_t>(4096, got * 2)));
        }
        const ssize_t n = ::read(fd, f.text.data() + got, f.text.size() - got);
        if (n < 0) {
            // Interrupted before any data arrived: got is unchanged, so the read is repeated.
            if (errno == EINTR)
                continue;
            return Refused(std::string("cannot be read: ") + std::strerror(errno));
        }
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    if (got > cap)
        return Refused("is larger than " + Megabytes(cap));
    // Drops the unfilled tail of the buffer.
    f.text.resize(got);
    f.status = DataFile::Status::Read;
    return f;
}

}  // namespace engine
