#pragma once

// The list of enabled components of one kind that a system walks each frame,
// kept in enable order: draw-order ties and update order rely on it, so
// removal erases rather than swaps. Each item remembers its index in `slot`
// (-1 while not listed).

#include <vector>

namespace engine {

template <class T>
void EnlistInOrder(std::vector<T*>& list, T* item, int T::*slot) {
    item->*slot = static_cast<int>(list.size());
    list.push_back(item);
}

/// Removes `item` when it stands where its slot says; otherwise does nothing.
template <class T>
void DelistInOrder(std::vector<T*>& list, T* item, int T::*slot) {
    const int at = item->*slot;
    if (at < 0 || at >= static_cast<int>(list.size()) || list[at] != item)
        return;
    list.erase(list.begin() + at);
    for (int i = at; i < static_cast<int>(list.size()); ++i)
        list[i]->*slot = i;
    item->*slot = -1;
}

}  // namespace engine
