/*
 * Moves every piece in lsObj to the right at each physics step and recycles those that pass the
 * end.
 */
#include "ui/BallMoveAnimation.h"

#include "platform/GameObject.h"
#include "platform/Texture.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace hp {

Image* BallMoveAnimation::imageOf(RectTransform* piece) const { return piece->gameObject()->getComponent<Image>(); }

void BallMoveAnimation::start() {
    // The spare sits just after the pieces' own pictures: with 7 pieces it is lsImg[7].
    if (lsImg.size() > lsObj.size()) chooseImg = lsImg[lsObj.size()];
}

void BallMoveAnimation::fixedUpdate(float dt) { Step(dt); }

void BallMoveAnimation::Step(float dt) {
    for (RectTransform* piece : lsObj) {
        Vec2 p = piece->anchoredPosition();
        p.x += speed * dt;
        if (p.x > posEnd) {
            p.x = posStart;
            // The picture taken off becomes the spare for the next piece to wrap.
            if (Image* img = imageOf(piece); img && chooseImg) std::swap(img->sprite, chooseImg);
        }
        piece->setAnchoredPosition(p);
    }
}

}  // namespace hp
