/*
 * Holds one shared map from an object to non-owning pointers to its UI parts. Set and AddGraphic
 * create an entry when needed, Clear and RemoveGraphic take a part out again, and an entry with
 * nothing left is erased. A part has to remove itself before it is destroyed, or Find would lead
 * to a dangling pointer.
 */
#pragma once

// Which UI parts each object carries, kept by the parts themselves while they are
// enabled, so the canvas's per-frame walks need one lookup per object instead of
// a type test per component.

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace engine {

class CanvasGroup;
class ContentSizeFitter;
class GameObject;
class Graphic;
class LayoutElement;
class LayoutGroup;
class Mask;
class RectMask2D;
class ScrollRect;

struct UINode {
    std::vector<Graphic*> graphics;
    CanvasGroup* group = nullptr;
    RectMask2D* rectMask = nullptr;
    Mask* mask = nullptr;
    LayoutGroup* layout = nullptr;
    ContentSizeFitter* fitter = nullptr;
    LayoutElement* element = nullptr;
    ScrollRect* scroll = nullptr;

    // Tidy erases by this answer, so a slot added to the struct must be tested here too, or an
    // entry holding only that part would be dropped.
    bool Empty() const {
        return graphics.empty() && !group && !rectMask && !mask && !layout && !fitter && !element &&
               !scroll;
    }
};

struct UIIndex {
    static std::unordered_map<const GameObject*, UINode>& Map() {
        static std::unordered_map<const GameObject*, UINode> map;
        return map;
    }
    // Never creates an entry; null means the object has no parts recorded.
    static const UINode* Find(const GameObject* object) {
        auto& m = Map();
        auto it = m.find(object);
        return it == m.end() ? nullptr : &it->second;
    }
    static UINode& At(const GameObject* object) { return Map()[object]; }
    static void Tidy(const GameObject* object) {
        auto& m = Map();
        auto it = m.find(object);
        if (it != m.end() && it->second.Empty())
            m.erase(it);
    }
    // A null value empties the slot whoever filled it, and Tidy then drops an entry that At made
    // just for this call.
    template <class T>
    static void Set(const GameObject* object, T* UINode::*slot, T* value) {
        UINode& n = At(object);
        if (value || n.*slot)
            n.*slot = value;
        Tidy(object);
    }
    template <class T>
    static void Clear(const GameObject* object, T* UINode::*slot, T* value) {
        auto& m = Map();
        auto it = m.find(object);
        if (it == m.end())
            return;
        // Only the current holder may empty the slot: if A was set and then B, a late Clear from A
        // leaves B in place.
        if (it->second.*slot == value)
            it->second.*slot = nullptr;
        Tidy(object);
    }
    static void AddGraphic(const GameObject* object, Graphic* g) {
        auto& list = At(object).graphics;
        if (std::find(list.begin(), list.end(), g) == list.end())
            list.push_back(g);
    }
    static void RemoveGraphic(const GameObject* object, Graphic* g) {
        auto& m = Map();
        auto it = m.find(object);
        if (it == m.end())
            return;
        auto& list = it->second.graphics;
        list.erase(std::remove(list.begin(), list.end(), g), list.end());
        Tidy(object);
    }
};

}  // namespace engine
