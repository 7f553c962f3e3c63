/*
 * Runs the base class's type change first, then gives the avatar, if present, the new type's
 * picture.
 */
#include "bubbles/PlainBubble.h"

#include "bubbles/BubbleTemplates.h"
#include "platform/Resources.h"
#include "platform/SpriteRenderer.h"

namespace hp {

void PlainBubble::SetType(BubbleType type) {
    BaseBubble::SetType(type);
    if (Avatar) Avatar->setSprite(Resources::loadTexture(BubbleTemplates::PictureForType(type)));
}

}  // namespace hp
