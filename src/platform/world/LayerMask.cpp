/*
 * Builds a mask by OR-ing in one bit per name, so repeated names change nothing.
 */
#include "platform/world/LayerMask.h"

#include "platform/world/Physics2D.h"

namespace hp {

LayerMask LayerMask::getMask(std::initializer_list<std::string_view> names) {
    LayerMask m;
    for (std::string_view n : names) m = m | layer(Physics2D::nameToLayer(n));
    return m;
}

}  // namespace hp
