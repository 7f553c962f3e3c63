/*
 * Assembles a masked horizontal scroll view whose content carries evenly spaced balls, and changes
 * their speed after a drag. create() hands the balls and their pictures to a BallMoveAnimation,
 * which does the moving; this component only sets its speed. The drag handlers compare the
 * content's position at start and end, and a timer ends the race.
 */
#include "ui/BallScrollUI.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiFactory.h"
#include "ui/BallMoveAnimation.h"

namespace hp {

BallScrollUI* BallScrollUI::create(GameObject* parent, const std::string& name, const RectSpec& spec,
                                   const Style& style) {
    // The view: clipped, hit by a transparent picture so that a drag anywhere on the row takes it.
    Image* view = UiFactory::panel(parent, name, spec, style.track, spec.sizeDelta.y * 0.5f);
    view->raycastTarget = true;
    view->gameObject()->addComponent<RectMask>();
    auto* sv = view->gameObject()->addComponent<ScrollView>();
    sv->horizontal = true;
    sv->vertical = false;
    sv->movement = ScrollView::Movement::Elastic;
    const float extra = style.contentExtra;
    // Stretched to the view and widened by 2 * extra about its centre, so it sticks out by extra
    // on each side.
    sv->content = UiFactory::node(view->gameObject(), "Content",
                                  RectSpec{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {2 * extra, 0}});
    auto* anim = sv->content->gameObject()->addComponent<BallMoveAnimation>();
    // The layout has to be settled before the next line reads size(), which a spec without a
    // positive width depends on.
    view->rectTransform()->applyLayoutUpwards();
    const float width = spec.sizeDelta.x > 0 ? spec.sizeDelta.x + 2 * extra : view->rectTransform()->size().x + 2 * extra;
    // The balls run from just off the content's left edge to just off its right edge, evenly spaced.
    anim->posStart = -style.ballSize;
    anim->posEnd = width + style.ballSize;
    const int n = std::max(1, style.ballCount);
    // For example, 7 balls of size 44 over a width of 262 run from -44 to 306, so the gap is 350 /
    // 7 = 50 and the last ball starts at 256, one gap before the end.
    const float gap = (anim->posEnd - anim->posStart) / float(n);
    auto picture = [&style](int i) {
        return style.pictures.empty() ? std::string()
                                      : style.pictures[size_t(i) % style.pictures.size()];
    };
    for (int i = 0; i < n; ++i) {
        Image* b = UiFactory::image(sv->content->gameObject(), "Ball",
                                    RectSpec{{0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {anim->posStart + gap * float(i), 0},
                                             {style.ballSize, style.ballSize}},
                                    Color::white());
        b->sprite = Resources::loadTexture(picture(i));
        b->raycastTarget = false;
        anim->lsObj.push_back(b->rectTransform());
        anim->lsImg.push_back(b->sprite);
    }
    // Index n follows the last ball and wraps like the others: with 3 pictures and 7 balls the
    // spare is picture 7 % 3 = 1.
    anim->lsImg.push_back(Resources::loadTexture(picture(n)));

    auto* ui = view->gameObject()->addComponent<BallScrollUI>();
    ui->scrollRect = sv;
    ui->ballAnim = anim;
    anim->speed = ui->normalSpeed;
    return ui;
}

void BallScrollUI::StartBallDragAnim() {
    if (!ballAnim) return;
    ballAnim->speed = fastSpeed;
    // A timer left from an earlier race would cut this one short. With fastSeconds at 1, races
    // started at 0 s and 0.6 s end together at 1.6 s.
    if (slowDown_.valid()) stopCoroutine(slowDown_);
    slowDown_ = invoke(fastSeconds, [this] {
        slowDown_ = {};
        if (ballAnim) ballAnim->speed = normalSpeed;
    });
}

void BallScrollUI::onBeginDrag(PointerEventData&) {
    if (scrollRect && scrollRect->content) dragStart_ = scrollRect->content->anchoredPosition();
}

void BallScrollUI::onEndDrag(PointerEventData&) {
    if (!scrollRect || !scrollRect->content) return;
    scrollRect->stopMovement();
    // Compared after the glide is stopped; a drag that ends at its starting x starts no race.
    if (scrollRect->content->anchoredPosition().x != dragStart_.x) StartBallDragAnim();
}

}  // namespace hp
