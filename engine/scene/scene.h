#pragma once

#include <string>
#include <vector>

namespace engine {

class GameObject;

/// A loaded scene, by value: its handle and name. A scene replaced by a load stays a
/// valid value with its name but no longer IsLoaded().
class Scene {
public:
    Scene() = default;
    Scene(int handle, std::string name) : handle_(handle), name_(std::move(name)) {}

    int Handle() const { return handle_; }
    const std::string& Name() const { return name_; }
    bool IsValid() const { return handle_ != 0; }
    /// Still loaded (not replaced by a later load).
    bool IsLoaded() const;
    /// Root objects in sibling order.
    std::vector<GameObject*> GetRootGameObjects() const;
    int RootCount() const { return static_cast<int>(GetRootGameObjects().size()); }

    bool operator==(const Scene& o) const { return handle_ == o.handle_; }

private:
    int handle_ = 0;
    std::string name_;
};

}  // namespace engine
