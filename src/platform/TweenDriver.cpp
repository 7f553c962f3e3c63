#include "platform/TweenDriver.h"

namespace hp {

TweenDriver::~TweenDriver() = default;

}  // namespace hp
