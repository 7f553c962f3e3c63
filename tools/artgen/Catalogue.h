#pragma once
// The list of every picture the game ships: its file name (without ".png")
// under content/Pictures/, whether it keeps an alpha channel, and how it is
// drawn.
#include <functional>
#include <string>
#include <vector>

#include "Canvas.h"

namespace hp::art {

struct PictureEntry {
    std::string name;
    bool alpha = true;
    std::function<Canvas()> draw;
};

class Catalogue {
public:
    static std::vector<PictureEntry> all();
};

}  // namespace hp::art
