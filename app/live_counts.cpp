/*
 * Gathers how many objects, routines, tweens, registrations and the like are alive, and turns such
 * snapshots into text or compares them. CountLive fills a LiveCounts from the engine and the
 * framework's managers; Describe and Grown both go through Named, which fixes the labels and their
 * order. A new count has to be added to CountLive, Named and Largest alike, or it drops out of the
 * report or the comparison. ResidentNow stands apart and asks the operating system about memory.
 */
#include "app/live_counts.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <utility>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "framework/audio/audio_manager.h"
#include "framework/event_manager.h"
#include "framework/plugin_sdk/loom.h"
#include "framework/schedule.h"
#include "fsm/state_machine.h"
#include "tween/tween.h"

namespace escape {
namespace {

// The order is the same for any input, which lets Grown pair two lists by index. The labels are
// string literals, so the pointers stay valid.
std::vector<std::pair<const char*, std::size_t>> Named(const LiveCounts& c) {
    return {{"objects", c.objects},
            {"routines", c.routines},
            {"tweens", c.tweens},
            {"schedules", c.schedules},
            {"events", c.events},
            {"looping sounds", c.loopingSounds},
            {"audio sources", c.audioSources},
            {"loom entries", c.loomEntries},
            {"state machines", c.stateMachines}};
}

}  // namespace

// A manager that does not exist leaves its count at 0.
LiveCounts CountLive() {
    LiveCounts c;
    engine::World& world = engine::World::Get();
    c.objects = world.ObjectCount();
    c.routines = world.RoutineCount();
    c.tweens = static_cast<std::size_t>(tween::Tweens::ActiveCount());
    if (Vela::VLSchedule* schedule = Vela::VLSchedule::SP())
        c.schedules = schedule->Lists().size();
    if (Vela::VLEventManager* events = Vela::VLEventManager::SP()) {
        // Adds up the registrations under all tags: lists of 3 and 2 entries make 5 events.
        for (const auto& [tag, list] : events->TagMaps())
            c.events += list.size();
    }
    if (Vela::VLAudioManager* audio = Vela::VLAudioManager::SP())
        c.loopingSounds = audio->LoopingCount();
    c.audioSources = engine::AudioSource::LiveCount();
    c.loomEntries = Vela::Loom::PendingCount();
    c.stateMachines = fsm::StateMachine::All().size();
    return c;
}

std::string Describe(const LiveCounts& counts) {
    std::string text;
    for (const auto& [name, value] : Named(counts))
        text += (text.empty() ? "" : ", ") + std::string(name) + " " + std::to_string(value);
    return text;
}

// Equal and smaller counts are left out: objects going from 212 to 230 while routines stay at 3
// gives "objects 212 -> 230".
std::string Grown(const LiveCounts& before, const LiveCounts& now) {
    const auto was = Named(before);
    const auto is = Named(now);
    std::string text;
    for (std::size_t i = 0; i < is.size(); ++i) {
        if (is[i].second > was[i].second) {
            text += (text.empty() ? "" : ", ") + std::string(is[i].first) + " " +
                    std::to_string(was[i].second) + " -> " + std::to_string(is[i].second);
        }
    }
    return text;
}

// Works field by field, so the result may match no single moment: 210 objects with 4 tweens and
// 205 objects with 6 tweens give 210 and 6.
LiveCounts Largest(const LiveCounts& a, const LiveCounts& b) {
    auto top = [](std::size_t x, std::size_t y) { return x > y ? x : y; };
    LiveCounts c;
    c.objects = top(a.objects, b.objects);
    c.routines = top(a.routines, b.routines);
    c.tweens = top(a.tweens, b.tweens);
    c.schedules = top(a.schedules, b.schedules);
    c.events = top(a.events, b.events);
    c.loopingSounds = top(a.loopingSounds, b.loopingSounds);
    c.audioSources = top(a.audioSources, b.audioSources);
    c.loomEntries = top(a.loomEntries, b.loomEntries);
    c.stateMachines = top(a.stateMachines, b.stateMachines);
    return c;
}

Resident ResidentNow() {
    Resident r;
    rusage usage{};
    // Linux reports ru_maxrss in KiB, so it needs no conversion.
    if (::getrusage(RUSAGE_SELF, &usage) == 0)
        r.peakKiB = usage.ru_maxrss;
    long pages = 0;
    long resident = 0;
    // The second field of statm is the resident size in pages; the first is read just to get past
    // it. With 4 KiB pages, 500 pages make 2000 KiB. If the read fails, currentKiB stays 0.
    if (std::ifstream statm("/proc/self/statm"); statm >> pages >> resident)
        r.currentKiB = resident * (::sysconf(_SC_PAGESIZE) / 1024);
    return r;
}

}  // namespace escape
