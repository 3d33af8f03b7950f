/*
 * Sends each log line to the installed captures and then, unless quiet, to stderr through spdlog.
 * Captures add themselves to a shared list when constructed and leave it when destroyed. One mutex
 * guards both that list and the lines stored in every capture, so any thread may log while another
 * reads a capture back.
 */
#include "engine/core/log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>

namespace engine {
namespace {

// The logger and what it uses are never destroyed: a plug-in's thread may
// still log while the program's statics are torn down at exit.
std::mutex& CaptureMutex() {
    static auto* m = new std::mutex;
    return *m;
}

std::vector<LogCapture*>& Captures() {
    static auto* captures = new std::vector<LogCapture*>;
    return *captures;
}

std::atomic<bool> g_quiet{false};

spdlog::logger& Logger() {
    // The static initialiser runs once, even when several threads log first at the same time.
    static auto* logger = [] {
        auto l = spdlog::stderr_color_mt("escape");
        l->set_pattern("%^[%l]%$ %v");
        return new std::shared_ptr<spdlog::logger>(std::move(l));
    }();
    return **logger;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
    {
        // The lock covers only the captures and is released before spdlog is called.
        std::lock_guard lock(CaptureMutex());
        for (LogCapture* c : Captures())
            c->Add(level, line);
    }
    // Relaxed order is enough, as no other data depends on this flag.
    if (g_quiet.load(std::memory_order_relaxed))
        return;
    switch (level) {
        case LogLevel::Info:
            // The line is passed as an argument, so braces in it are not parsed as a format
            // string.
            Logger().info("{}", line);
            break;
        case LogLevel::Warning:
            Logger().warn("{}", line);
            break;
        case LogLevel::Error:
            Logger().error("{}", line);
            break;
    }
}

void Log::Info(std::string_view line) {
    Write(LogLevel::Info, line);
}
void Log::Warning(std::string_view line) {
    Write(LogLevel::Warning, line);
}
void Log::Error(std::string_view line) {
    Write(LogLevel::Error, line);
}
void Log::SetQuiet(bool quiet) {
    g_quiet = quiet;
}

LogCapture::LogCapture() {
    std::lock_guard lock(CaptureMutex());
    Captures().push_back(this);
}

LogCapture::~LogCapture() {
    std::lock_guard lock(CaptureMutex());
    auto& all = Captures();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

// Takes no lock: Write already holds the mutex, which is not recursive.
void LogCapture::Add(LogLevel level, std::string_view text) {
    lines_.push_back({level, std::string(text)});
}

// Returns a copy, which stays valid while other threads go on logging.
std::vector<LogCapture::Line> LogCapture::Lines() const {
    std::lock_guard lock(CaptureMutex());
    return lines_;
}

bool LogCapture::Contains(std::string_view text) const {
    // Count does the locking; taking the mutex here too would deadlock.
    return Count(text) > 0;
}

int LogCapture::Count(std::string_view text) const {
    std::lock_guard lock(CaptureMutex());
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const Line& l) {
        return l.text.find(text) != std::string::npos;
    }));
}

void LogCapture::Clear() {
    std::lock_guard lock(CaptureMutex());
    lines_.clear();
}

}  // namespace engine
