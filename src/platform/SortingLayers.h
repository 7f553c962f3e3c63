#pragma once
// Named drawing layers with an order: a drawable on a layer of lower order is
// drawn first (further back). Built in: "Background" (-100), "Default" (0),
// "HangingChild" (10), "Effects" (20), "Foreground" (30), "UI" (100).
// Unknown names count as "Default".
#include <string>
#include <string_view>

namespace hp {

class SortingLayers {
public:
    static void add(std::string_view name, int order);
    static int order(std::string_view name);
    static bool has(std::string_view name);
};

}  // namespace hp
