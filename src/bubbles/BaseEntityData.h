#pragma once
// The plain record every entity's data derives from: a name and a description
// for tools and logs (the game itself never reads them).
#include <string>

namespace hp {

struct BaseEntityData {
    std::string Name;
    std::string Desc;
};

}  // namespace hp
