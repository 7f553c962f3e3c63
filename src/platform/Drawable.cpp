#include "platform/Drawable.h"

#include <algorithm>

#include "platform/SortingLayers.h"

namespace hp {
namespace {
std::vector<Drawable*>& list() {
    static std::vector<Drawable*> l;
    return l;
}
}  // namespace

Drawable::Drawable() { list().push_back(this); }

Drawable::~Drawable() {
    // Each drawable is listed once, by its constructor. A scene ends newest objects first, so the search
    // starts at the back.
    auto& l = list();
    const auto it = std::find(l.rbegin(), l.rend(), this);
    if (it != l.rend()) l.erase(std::next(it).base());
}

void Drawable::setSortingLayer(std::string name) {
    layerOrder_ = SortingLayers::order(name);
    sortingLayer_ = std::move(name);
}

const std::vector<Drawable*>& Drawable::all() { return list(); }

}  // namespace hp
