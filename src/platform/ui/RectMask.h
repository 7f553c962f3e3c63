#pragma once
// Clips the children of its object to the object's rectangle (drawn upright in
// design pixels), and lets the pointer hit them only inside it. Scroll views
// use it on their viewport.
#include "platform/Component.h"

namespace hp {

class RectMask : public Component {};

}  // namespace hp
