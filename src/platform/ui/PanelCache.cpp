/*
 * Keeps pictures in a list ordered by last use, with index_ pointing at the list's nodes and
 * bytes_ holding the sum of their sizes; adding or dropping an entry has to update all three.
 */
#include "platform/ui/PanelCache.h"

#include "platform/Texture.h"

namespace hp {

PanelCache& PanelCache::instance() {
    static PanelCache cache;
    return cache;
}

std::shared_ptr<Texture> PanelCache::find(uint64_t key) {
    auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    // Moving the node keeps its iterator valid, so index_ needs no update.
    order_.splice(order_.begin(), order_, it->second);
    return it->second->picture;
}

void PanelCache::add(uint64_t key, std::shared_ptr<Texture> picture) {
    if (!picture) return;
    if (auto it = index_.find(key); it != index_.end()) {
        bytes_ -= it->second->bytes;
        order_.erase(it->second);
        index_.erase(it);
    }
    // In memory and in the renderer: twice the pixels.
    const size_t bytes = size_t(picture->width()) * size_t(picture->height()) * 8;
    order_.push_front({key, std::move(picture), bytes});
    index_[key] = order_.begin();
    bytes_ += bytes;
    // The newest picture stays even when it alone exceeds the cap.
    while (bytes_ > kByteCap && order_.size() > 1) {
        bytes_ -= order_.back().bytes;
        index_.erase(order_.back().key);
        order_.pop_back();
    }
}

void PanelCache::clear() {
    order_.clear();
    index_.clear();
    bytes_ = 0;
}

}  // namespace hp
