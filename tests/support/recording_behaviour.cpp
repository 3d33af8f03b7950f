/*
 * Keeps one log for the whole process, created on first call.
 */
#include "support/recording_behaviour.h"

namespace engine::testing {

std::vector<std::string>& RecordingBehaviour::Log() {
    static std::vector<std::string> log;
    return log;
}

}  // namespace engine::testing
