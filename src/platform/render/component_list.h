// The render facility's registries of enabled components (cameras, mesh renderers, lighting):
// components join in onEnable and leave in onDisable, so a frame never walks the hierarchy.
#pragma once

#include <algorithm>
#include <vector>

namespace platform {

template <class T>
class ComponentList {
public:
    void add(T* item) {
        if (std::find(items_.begin(), items_.end(), item) == items_.end()) items_.push_back(item);
    }
    // Keeps the order of the rest: "the first camera" means the one enabled first.
    void remove(T* item) { std::erase(items_, item); }
    const std::vector<T*>& items() const { return items_; }

private:
    std::vector<T*> items_;
};

}  // namespace platform
