/*
 * Maps layer names to drawing orders in one table shared by all callers.
 */
#include "platform/SortingLayers.h"

#include <map>

namespace hp {
namespace {
// Built at first use, so layers can be added even during static initialization.
std::map<std::string, int, std::less<>>& layers() {
    static std::map<std::string, int, std::less<>> m = {
        {"Background", -100}, {"Default", 0}, {"HangingChild", 10}, {"Effects", 20}, {"Foreground", 30}, {"UI", 100},
    };
    return m;
}
}  // namespace

// Adding an existing name, built-in ones included, changes its order.
void SortingLayers::add(std::string_view name, int order) { layers()[std::string(name)] = order; }

int SortingLayers::order(std::string_view name) {
    auto& m = layers();
    auto it = m.find(name);
    return it == m.end() ? 0 : it->second;
}

bool SortingLayers::has(std::string_view name) { return layers().find(name) != layers().end(); }

}  // namespace hp
