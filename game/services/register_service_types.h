#pragma once

namespace engine {
class TypeRegistry;
}

/// Registers the services' components (channel links and the scripts channel tables
/// add, under their full names "VLChannel.…") and the channel platform classes.
void RegisterServiceTypes(engine::TypeRegistry& registry);
