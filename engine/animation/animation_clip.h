#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"

namespace engine {

class Sprite;

/// What a curve of a clip animates on its target object.
enum class AnimatedProperty {
    LocalPosition,  // 3 values (or one with a ".x", ".y", ".z" suffix)
    LocalScale,     // 3 values (or one)
    Rotation,       // z angle in degrees
    Color,          // r, g, b, a of the object's sprite renderer or graphic
    Alpha,          // a only
    Sprite,         // a sprite resource path, switched at each key
    Active,         // the object's active flag, switched at each key
};

struct Keyframe {
    float time = 0;
    float values[4] = {0, 0, 0, 0};
    Ref<Sprite> sprite;
    bool active = false;
};

/// The keys of one property of one object below the animator ("" is its own).
struct AnimationCurve {
    std::string path;
    AnimatedProperty property = AnimatedProperty::LocalPosition;
    int component = -1;          // -1: every value of the property; 0..3: one of them
    bool step = false;           // hold each key's value until the next key
    std::vector<Keyframe> keys;  // sorted by time

    /// How many values the curve writes (1 for a single component).
    int ValueCount() const;
    /// Values at `time` (clamped to the keys); `out` gets ValueCount() values.
    void Sample(float time, float* out) const;
    /// The key in force at `time` for switched properties (sprite, active).
    const Keyframe& KeyAt(float time) const;
};

/// A method called by name on the animator's object when playback passes `time`.
struct AnimationEvent {
    float time = 0;
    std::string function;
    std::string stringParameter;
    bool hasString = false;
};

/// A clip read from a JSON file ("Animations/Door/open.json"); its name is the
/// file name ("open"). Format:
///   {"length": 1.0, "loop": false,
///    "curves": [{"path": "Lid", "property": "localPosition", "keys": [[0, [0, 0, 0]], [1, [0, 1,
///    0]]]},
///               {"property": "alpha", "step": false, "keys": [[0, 1], [0.5, 0]]},
///               {"property": "sprite", "keys": [[0, "Sprites/Door/open"]]},
///               {"property": "active", "keys": [[0, true], [0.5, false]]}],
///    "events": [{"time": 1.0, "function": "onVLAnimateComplete"},
///               {"time": 0.5, "function": "onVLEvent", "string": "hit"}]}
/// Properties: localPosition, localScale, rotation, color, alpha, sprite, active;
/// localPosition and localScale also take a ".x", ".y" or ".z" suffix.
class AnimationClip {
public:
    const std::string& Name() const { return name_; }
    void Name(std::string name) { name_ = std::move(name); }
    /// Seconds; at least the last key or event.
    float Length() const { return length_; }
    void Length(float seconds) { length_ = seconds; }
    bool IsLooping() const { return loop_; }
    void IsLooping(bool loop) { loop_ = loop; }

    std::vector<AnimationCurve>& Curves() { return curves_; }
    const std::vector<AnimationCurve>& Curves() const { return curves_; }
    /// Sorted by time.
    std::vector<AnimationEvent>& Events() { return events_; }
    const std::vector<AnimationEvent>& Events() const { return events_; }

    /// Reads a clip; every bad curve, key or event is reported with `file` and
    /// its place and skipped. None when the text is not a clip at all.
    static std::shared_ptr<AnimationClip> Parse(std::string_view text, const std::string& file);
    /// The clip at resource path `path`, through Resources (kept while cached).
    static std::shared_ptr<AnimationClip> Load(std::string_view path);
    /// Makes clips loadable through Resources (idempotent; Load does it too).
    static void RegisterLoader();

private:
    std::string name_;
    float length_ = 0;
    bool loop_ = false;
    std::vector<AnimationCurve> curves_;
    std::vector<AnimationEvent> events_;
};

}  // namespace engine
