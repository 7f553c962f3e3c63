#pragma once
// How a character is put together: its parts (each a picture on a child
// object), which part hangs from which, and each part's rest pose. Part
// positions are relative to the parent part's pivot, in the character's
// local units.
#include <string>
#include <vector>

#include "platform/Math.h"

namespace hp {

struct RigPart {
    std::string name;
    std::string picture;  // resource name; empty for an invisible joint
    std::string parent;   // empty: hangs from the character's object
    Vec2 position{};
    float rotation = 0;
    Vec2 scale{1, 1};
    Vec2 size{1, 1};        // drawn size in local units
    Vec2 pivot{0.5f, 0.5f}; // point of the picture on the part's position
    int order = 0;          // drawing order among the parts
};

struct CharacterRig {
    std::vector<RigPart> parts;  // parents before children
    const RigPart* find(const std::string& name) const;
};

}  // namespace hp
