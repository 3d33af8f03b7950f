#pragma once

// Reading the program's own data files (save, preferences, input scripts) so that
// whatever stands at the path cannot hang start-up or fill the memory: only regular
// files are read, up to a size far above any real one.

#include <cstddef>
#include <string>

namespace engine {

/// Far above any real save, preferences file or input script.
inline constexpr std::size_t kMaxDataFileBytes = 16u << 20;

struct DataFile {
    enum class Status { Read, Missing, Refused };
    Status status = Status::Missing;
    std::string text;  // the contents when Read
    std::string why;   // what is wrong when Refused, e.g. "not a regular file"

    bool Ok() const { return status == Status::Read; }
};

/// Missing only when nothing is at `path`. A folder, FIFO, device, a file that cannot
/// be opened or read, or one larger than `cap` bytes is Refused with the reason.
DataFile ReadDataFile(const std::string& path, std::size_t cap = kMaxDataFileBytes);

}  // namespace engine
