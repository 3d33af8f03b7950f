/*
 * Gathers a frame's quads in one vector and sorts them into drawing order; Clear starts the next
 * frame and restarts the numbering.
 */
#include "engine/render/draw_list.h"

#include <algorithm>

namespace engine {

void DrawList::Clear() {
    items_.clear();
    next_ = 0;
}

DrawItem& DrawList::Add() {
    // The returned reference lasts only until the next Add, which may reallocate the vector, or
    // until Sort moves the items.
    DrawItem& item = items_.emplace_back();
    item.sequence = next_++;
    return item;
}

DrawItem& DrawList::AddRect(float x, float y, float w, float h, Texture* texture, Color color,
                            int layer, int order) {
    DrawItem& item = Add();
    item.texture = texture;
    item.corners[0] = {x, y};
    item.corners[1] = {x + w, y};
    item.corners[2] = {x + w, y + h};
    item.corners[3] = {x, y + h};
    item.color = color;
    item.layer = layer;
    item.order = order;
    return item;
}

void DrawList::Sort() {
    // The sequence makes every key unique, so an unstable sort is deterministic.
    std::sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.layer != b.layer)
            return a.layer < b.layer;
        if (a.order != b.order)
            return a.order < b.order;
        // Reversed on purpose: the larger depth comes first, so nearer quads are painted over it.
        if (a.depth != b.depth)
            return a.depth > b.depth;
        return a.sequence < b.sequence;
    });
}

}  // namespace engine
