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
    auto& l = list();
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

void Drawable::setSortingLayer(std::string name) {
    layerOrder_ = SortingLayers::order(name);
    sortingLayer_ = std::move(name);
}

const std::vector<Drawable*>& Drawable::all() { return list(); }

}  // namespace hp
