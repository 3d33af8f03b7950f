#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

/// The program's diagnostic log: lines go to stderr (through spdlog) and to
/// every installed capture. Main thread and plug-in threads alike may log.
struct Log {
    static void Info(std::string_view line);
    static void Warning(std::string_view line);
    static void Error(std::string_view line);
    static void Write(LogLevel level, std::string_view line);

    /// Silences stderr output (tests that provoke many errors); captures still see lines.
    static void SetQuiet(bool quiet);
};

/// Records every log line written while it lives; tests read the lines back.
/// Captures nest; each sees every line written during its lifetime.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Line> Lines() const;
    /// Whether some line contains `text`.
    bool Contains(std::string_view text) const;
    /// How many lines contain `text`.
    int Count(std::string_view text) const;
    void Clear();

private:
    friend struct Log;
    void Add(LogLevel level, std::string_view text);
    std::vector<Line> lines_;
};

}  // namespace engine
