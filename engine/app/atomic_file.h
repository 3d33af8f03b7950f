#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

/// Replaces the file `path` with `data` so that a crash or a failed write
/// leaves the old file or the new one, never a mix: the data goes to a
/// temporary file in the same folder, is flushed to the disk, and is renamed
/// over `path`. False, with `error` set and the old file untouched, on failure.
bool WriteFileAtomically(const std::string& path, std::string_view data, std::string& error);

/// For tests: the next atomic write stops after `bytes` bytes and fails, as
/// a full disk or a crash half-way would.
void FailNextAtomicWriteAfter(std::size_t bytes);

/// For tests: called with "write", "sync", "close", "rename" or "sync folder"
/// before each of those steps of every atomic write (a crash test kills the
/// process there). An empty hook removes it.
void SetAtomicWriteStepHook(std::function<void(const char* step)> hook);

}  // namespace engine
