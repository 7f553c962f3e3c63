#pragma once
// The showcase sheet: one frame of a level-like scene drawn through the
// engine's own headless renderer, sprites, guide line, particles and
// character, with every bubble and bullet kind on a background. Used to judge
// the art as a player sees it.
#include <string>

namespace hp::art {

class Showcase {
public:
    // Reads the pictures from `pictureDir`'s content root and writes the sheet PNG.
    static bool render(const std::string& outPng, int background, std::string* error);
};

}  // namespace hp::art
