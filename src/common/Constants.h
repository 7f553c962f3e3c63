#pragma once
// The fixed values of the whole program: the design resolution, the number
// of level documents and characters, the tags of colliders and the names of
// the level documents. `ScreenResolution` is the one value that changes: it
// starts as 1280 x 720 and the scene switcher replaces it with the reference
// resolution of the interface canvas (720 x 1280) when it is created.
#include <string_view>

#include "common/BubbleTypes.h"
#include "platform/Math.h"

namespace hp {

class Constants {
public:
    static constexpr int ScreenWidth = 1280;
    static constexpr int ScreenHeight = 720;
    static inline Vec2 ScreenResolution{float(ScreenWidth), float(ScreenHeight)};

    // Levels with a document of their own; LevelDocuments runs later levels through documents again.
    static constexpr int LevelLimit = 300;
    static constexpr int CharacterLimit = 20;

    struct Tag {
        static constexpr std::string_view Bubble = hp::Tag::Bubble;
        static constexpr std::string_view Border = hp::Tag::Border;
        static constexpr std::string_view BorderTop = hp::Tag::BorderTop;
    };

    struct LevelData {
        // Resource names of level and pattern documents, before their number.
        static constexpr std::string_view Path = "Levels/Level";
        static constexpr std::string_view PathPattern = "Patterns/Pattern";
    };
};

}  // namespace hp
