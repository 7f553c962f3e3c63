/*
 * Looks a part up by exact name; the first match wins, null if none.
 */
#include "platform/world/CharacterRig.h"

namespace hp {

const RigPart* CharacterRig::find(const std::string& name) const {
    for (const RigPart& p : parts)
        if (p.name == name) return &p;
    return nullptr;
}

}  // namespace hp
