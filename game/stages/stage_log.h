#pragma once

#include <string_view>

namespace engine {
class Component;
}

/// One warning line about a front-screen component's content: names the
/// component's type, its object and the scene it is in, then `problem`.
void StageWarning(const engine::Component& component, std::string_view type,
                  std::string_view problem);
