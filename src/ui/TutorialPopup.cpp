/*
 * Builds and runs a help panel whose body slides in over a dimming cover, with an optional
 * cut-out, glowing ring and moving hand. SetUp resets the texts, buttons and highlight, ShowUp
 * starts the rise, and Hide or ShowNext starts the sinking, whose completion runs the hidden
 * actions and then either switches the object off or brings up the next page. Because SetUp clears
 * button actions, highlight, hand and picture, those are set after it. The cut-out is stored in
 * screen points, and layoutCover turns it into cover pieces whenever it or the blocking flag
 * changes. The flag hiding_ tells a popup on its way out from an open one.
 */
#include "ui/TutorialPopup.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiTweens.h"
#include "ui/PopupLayout.h"
#include "ui/PopupStack.h"
#include "ui/SimplePopup.h"
#include "ui/TutorialPopupLayout.h"
#include "ui/UIButtonSimple.h"
#include "ui/UiSound.h"

namespace hp {

namespace {

// The piece starts with no size; layoutCover gives it its place once there is a cut-out.
Image* coverPiece(GameObject* parent, const std::string& name) {
    using T = TutorialPopupLayout;
    Image* img = UiFactory::image(parent, name, RectSpec::at(Anchor::BottomLeft, {0, 0}, {0, 0}), T::cover);
    return img;
}

// Anchors and pivot are all at the bottom-left corner, so the position is the box's corner and the
// size delta is its full size. Negative sizes become zero: a cut-out starting 30 units left of the
// screen gives the left piece a width of 0 instead of -30.
void placeBox(Image* img, Vec2 bottomLeft, Vec2 size) {
    RectTransform* rt = img->rectTransform();
    rt->setAnchors({0, 0}, {0, 0});
    rt->setPivot({0, 0});
    rt->setAnchoredPosition(bottomLeft);
    rt->setSizeDelta({std::max(0.0f, size.x), std::max(0.0f, size.y)});
}

}  // namespace

// Builds the whole tree in code, hands the parts to the component and leaves the object inactive
// until ShowUp. root_ and pieces_ must be set before layoutCover runs, as it works on both.
TutorialPopup* TutorialPopup::create(GameObject* parent, const std::string& name) {
    using L = PopupLayout;
    using T = TutorialPopupLayout;
    RectTransform* root = UiFactory::node(parent, name, RectSpec::stretch());
    GameObject* r = root->gameObject();

    GameObject* coverObj = UiFactory::node(r, "Cover", RectSpec::stretch())->gameObject();
    CanvasGroup* coverGroup = coverObj->addComponent<CanvasGroup>();
    CoverPieces pieces;
    pieces.full = UiFactory::image(coverObj, "Full", RectSpec::stretch(), T::cover);
    const char* sideNames[4] = {"Below", "Above", "Left", "Right"};
    for (int i = 0; i < 4; ++i) pieces.sides[i] = coverPiece(coverObj, sideNames[i]);
    pieces.blocker = UiFactory::image(coverObj, "Blocker", RectSpec::stretch(), Color::clear());

    auto ring = [&](const std::string& n) {
        // A clear box framed by four glowing bars (the cut-out itself is the gap in the cover).
        Image* m = UiFactory::image(coverObj, n, RectSpec::at(Anchor::BottomLeft, {0, 0}, {10, 10}), Color::clear());
        m->raycastTarget = false;
        const float w = T::ringWidth;
        // Each bar is anchored along one full edge with a size delta of 0 in that direction, so it
        // stretches with the ring. Resizing the ring, as the growing animation does, therefore
        // needs no work on the bars. The pivots sit on the edge, which keeps the bars inside the
        // box.
        const RectSpec bars[4] = {{{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, w}},
                                  {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, w}},
                                  {{0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {w, 0}},
                                  {{1, 0}, {1, 1}, {1, 0.5f}, {0, 0}, {w, 0}}};
        for (const RectSpec& b : bars) {
            Image* bar = UiFactory::image(m->gameObject(), "Edge", b, T::ring, Image::Shape::RoundedRect);
            bar->cornerRadius = w * 0.5f;
            // The ring and its bars take no touches, otherwise they would stop a touch meant for
            // what lies below the cut-out.
            bar->raycastTarget = false;
        }
        m->gameObject()->setActive(false);
        return m;
    };
    Image* mask0 = ring("MaskIcon");
    Image* mask1 = ring("MaskIcon1");

    Text* hand = UiFactory::text(r, "Hand", RectSpec::at(Anchor::BottomLeft, {0, 0}, T::handSize), "\u261D",
                                 T::handGlyphSize, T::hand);
    hand->outlineWidth = 4;
    hand->outlineColor = T::handOutline;
    hand->raycastTarget = false;
    hand->gameObject()->setActive(false);

    // The body, built like the other popups' bodies.
    SimplePopup::Frame f = SimplePopup::buildFrame(r, "Body", T::body, T::header, "Tip");
    f.root->setActive(true);
    f.cover->gameObject()->setActive(false);  // the tutorial has its own cover
    GameObject* body = f.content->gameObject();
    Text* msg = UiFactory::text(body, "Message", T::text, "", T::textSize, L::messageColor);
    msg->wrap = true;
    msg->bold = true;
    Image* picture = UiFactory::image(body, "Picture", T::image, Color::white(), Image::Shape::Ellipse);
    picture->raycastTarget = false;
    picture->gameObject()->setActive(false);
    GameObject* holder = UiFactory::node(body, "Buttons", T::buttons)->gameObject();

    auto* p = r->addComponent<TutorialPopup>();
    p->root_ = root;
    p->cover = coverGroup;
    p->pieces_ = pieces;
    p->maskIcon = mask0;
    p->maskIcon1 = mask1;
    p->maskIconSprites.assign(std::begin(T::shapeCorners), std::end(T::shapeCorners));
    p->handIcon = hand;
    p->contentRect = f.content;
    p->content = f.group;
    p->contentPosY = f.content->anchoredPosition().y;
    p->txtTitle = f.title;
    p->txtContent = msg;
    p->contentImage = picture;
    p->buttonsHolder_ = holder;
    p->btnYesNo[0] = UIButtonSimple::create(holder, "Yes", L::leftWide, "Yes", L::green);
    p->btnYesNo[1] = UIButtonSimple::create(holder, "No", L::rightWide, "No", L::red);
    p->btnOK = UIButtonSimple::create(holder, "OK", L::centerWide, "OK", L::green);
    p->layoutCover();
    r->setActive(false);
    return p;
}

// ---- pages -------------------------------------------------------------------

void TutorialPopup::wireButtons() {
    // Each connection is made afresh, so repeated set-ups never stack actions.
    btnYesNo[0]->onPress.removeAllListeners();
    // The call goes through the virtual method, so a derived popup's override is used.
    btnYesNo[0]->onPress.addListener([this] { OnYesButton(); });
    btnYesNo[1]->onPress.removeAllListeners();
    btnYesNo[1]->onPress.addListener([this] { OnNoButton(); });
    btnOK->onPress.removeAllListeners();
    btnOK->onPress.addListener([this] {
        OnYesButton();
        Hide();
    });
    // Drops the action of the earlier page, which SetOnButtonOK may have stored.
    onOK_ = nullptr;
}

// Prepares a page without showing it. An empty title or text keeps the one already there. Actions
// added earlier to the buttons are removed by wireButtons, so SetOnButtonYes, SetOnButtonNo and
// SetOnButtonOK have to follow this call.
void TutorialPopup::SetUp(const std::string& title, const std::string& contentText, bool isYesNo, bool isStatus,
                          bool) {
    using T = TutorialPopupLayout;
    if (!title.empty() && txtTitle) txtTitle->setText(title);
    if (!contentText.empty()) txtContent->setText(contentText);
    btnYesNo[0]->gameObject()->setActive(isYesNo);
    btnYesNo[1]->gameObject()->setActive(isYesNo);
    wireButtons();
    btnOK->gameObject()->setActive(isStatus);
    // The holder is needed only when at least one button is shown; a page with neither kind has no
    // buttons at all.
    buttonsHolder_->setActive(isYesNo || isStatus);
    for (UIButtonSimple* b : {btnYesNo[0], btnYesNo[1], btnOK}) b->ResetTap();
    HideMask();
    HideHandIcon();
    blockRaycast_ = true;
    // HideMask has already laid the cover out, but with the old blocking flag, so it is done again
    // now that the flag is set.
    layoutCover();
    contentImage->gameObject()->setActive(false);
    // Gives the message its full area back, since ShowContentImage may have moved and shrunk it
    // for an earlier page.
    txtContent->rectTransform()->setAnchors({0, 0}, {1, 1});
    const RectSpec& t = T::text;
    txtContent->rectTransform()->setAnchoredPosition(t.position);
    txtContent->rectTransform()->setSizeDelta(t.sizeDelta);
}

void TutorialPopup::SetContentPos(float y) {
    contentPosY = y;
    // While the body sinks its position belongs to the running animation, so only the resting
    // height is stored and the next rise uses it.
    if (!hiding_) contentRect->setAnchoredPosition({contentRect->anchoredPosition().x, y});
}

void TutorialPopup::SetContentAnchor(Vec2 anchorMin, Vec2 anchorMax) {
    contentRect->setAnchors(anchorMin, anchorMax);
    // The pivot goes to the middle of the anchors: anchors from (0, 0) to (1, 0.5) give the pivot
    // (0.5, 0.25).
    contentRect->setPivot({(anchorMin.x + anchorMax.x) * 0.5f, (anchorMin.y + anchorMax.y) * 0.5f});
}

void TutorialPopup::ShowContentImage(std::shared_ptr<Texture> imageSprite, Color tint) {
    using T = TutorialPopupLayout;
    contentImage->sprite = std::move(imageSprite);
    contentImage->color = tint;
    contentImage->gameObject()->setActive(true);
    txtContent->rectTransform()->setAnchoredPosition(T::textWithImage.position);
    txtContent->rectTransform()->setSizeDelta(T::textWithImage.sizeDelta);
}

// ---- showing and hiding ------------------------------------------------------

void TutorialPopup::ShowUp() {
    using T = TutorialPopupLayout;
    GameObject* r = gameObject();
    r->setActive(true);
    PopupStack::push(this);
    // A fade-out still running from Hide would pull the cover's alpha down against the new
    // fade-in.
    Tweens::kill(cover->gameObject());
    cover->gameObject()->setActive(true);
    cover->alpha = 0;
    UiTweens::fade(cover, T::coverAlpha, T::coverInSeconds);
    showBody();
    UiSound::play("SfxPopUpShow");
}

void TutorialPopup::showBody() {
    using T = TutorialPopupLayout;
    hiding_ = false;
    GameObject* body = contentRect->gameObject();
    // Stops a sinking movement still under way, so that only the rise moves the body.
    Tweens::kill(body);
    body->setActive(true);
    content->blocksRaycasts = true;
    content->setInteractable(false);  // nothing is pressed while it rises
    content->alpha = 0;
    const float x = contentRect->anchoredPosition().x;
    contentRect->setAnchoredPosition({x, contentPosY - T::bodyDrop});
    UiTweens::fade(content, 1, T::showFadeSeconds);
    // Input is opened and the shown actions run only when the rise has ended. The actions are not
    // removed afterwards, so they run again at later shows until ShowNext clears them.
    UiTweens::anchorMoveY(contentRect, contentPosY, T::showMoveSeconds).setEase(Ease::OutBack).onComplete([this] {
        content->setInteractable(true);
        // Iterating over a copy matters because SetOnShown appends to the vector, which could
        // invalidate the loop's iterators.
        auto actions = onShown_;  // an action may add another
        for (auto& fn : actions)
            if (fn) fn();
    });
}

void TutorialPopup::Hide() {
    // A popup that is hidden or already sinking is left alone, so a second call neither restarts
    // the animation nor repeats the sound.
    if (!isOpen()) return;
    PopupStack::remove(this);
    hideBody(true, nullptr);
    UiSound::play("SfxPopUpHide");
}

// Shared by Hide and ShowNext. With withCover false the cover stays up and the object stays active
// between two pages; `done` then carries on with the next page. hiding_ is set at once, so isOpen
// is false during the whole movement and Hide has no effect in that time.
void TutorialPopup::hideBody(bool withCover, std::function<void()> done) {
    using T = TutorialPopupLayout;
    hiding_ = true;
    content->setInteractable(false);
    GameObject* body = contentRect->gameObject();
    Tweens::kill(body);
    if (withCover) {
        Tweens::kill(cover->gameObject());
        UiTweens::fade(cover, 0, T::coverOutSeconds);
        HideHandIcon();
    }
    UiTweens::fade(content, 0, T::hideFadeSeconds).setDelay(T::hideFadeDelay);
    UiTweens::anchorMoveY(contentRect, contentPosY - T::bodyDrop, T::hideMoveSeconds)
        .setEase(Ease::InBack)
        .onComplete([this, withCover, done = std::move(done)] {
            if (withCover) {
                cover->gameObject()->setActive(false);
                HideMask();
            }
            content->blocksRaycasts = false;
            contentRect->gameObject()->setActive(false);
            // The list is emptied before its actions run, so each runs once, and one that calls
            // SetOnHidden registers for the following hide. This also happens on a page switch
            // through ShowNext, not just on a full hide.
            auto hidden = std::move(onHidden_);
            onHidden_.clear();
            for (auto& fn : hidden)
                if (fn) fn();
            if (done) done();
            // An action above may have called ShowUp, which clears hiding_. The object must then
            // stay active, or the popup just opened would vanish.
            if (withCover && hiding_) {
                hiding_ = false;
                gameObject()->setActive(false);
            }
        });
}

void TutorialPopup::ShowNext(const std::string& title, const std::string& contentText, bool isYesNo, bool isStatus,
                             std::function<void()> onShown, std::function<void()> onSwitch) {
    // Texts and actions are captured by value because the callback runs after the sinking, when
    // the caller's references may be gone.
    hideBody(false, [this, title, contentText, isYesNo, isStatus, onShown = std::move(onShown),
                     onSwitch = std::move(onSwitch)] {
        // The earlier pages' actions have run; the new page runs only its own.
        onShown_.clear();
        // onSwitch runs before SetUp, which clears highlight, hand, picture and button actions.
        // Whatever the new page needs of these has to be set from onShown instead.
        if (onSwitch) onSwitch();
        SetUp(title, contentText, isYesNo, isStatus, false);
        ShowUp();
        // Added after ShowUp, yet in time, because the list is read when the rise ends.
        if (onShown) SetOnShown(onShown);
    });
}

bool TutorialPopup::isVisible() const { return gameObject()->activeSelf(); }

bool TutorialPopup::isOpen() const { return gameObject()->activeSelf() && !hiding_; }

void TutorialPopup::SetOnShown(std::function<void()> fn) { onShown_.push_back(std::move(fn)); }
void TutorialPopup::SetOnHidden(std::function<void()> fn) { onHidden_.push_back(std::move(fn)); }
void TutorialPopup::SetOnButtonYes(std::function<void()> fn) { btnYesNo[0]->onPress.addListener(std::move(fn)); }
void TutorialPopup::SetOnButtonNo(std::function<void()> fn) { btnYesNo[1]->onPress.addListener(std::move(fn)); }

// Replaces the default OK action altogether, including its Hide, so `fn` has to close the popup or
// step on itself. OnYesButton is not called on this path either; only its sound is played
// directly.
void TutorialPopup::SetOnButtonOK(std::function<void()> fn) {
    btnOK->onPress.removeAllListeners();
    onOK_ = std::move(fn);
    btnOK->onPress.addListener([this] {
        UiSound::play("SfxPopupYes");
        if (onOK_) {
            // A copy is run because `fn` may lead to SetUp or SetOnButtonOK, which overwrite onOK_
            // while the action is still executing.
            auto f = onOK_;
            f();
        }
    });
}

void TutorialPopup::OnYesButton() { UiSound::play("SfxPopupYes"); }
void TutorialPopup::OnNoButton() { UiSound::play("SfxPopupNo"); }

void TutorialPopup::update(float) {
    // The key counts only for the top popup and only while it is open. Checking the hierarchy also
    // covers an OK button whose holder is inactive.
    if (isOpen() && PopupStack::isTop(this) && btnOK->gameObject()->activeInHierarchy() && Canvas::backKeyPressed())
        btnOK->click();
}

// The stack is given a raw pointer in ShowUp, so every way out takes it back: disabling,
// destroying and the destructor. The removal can thus be asked for several times for one popup.
void TutorialPopup::onDisable() { PopupStack::remove(this); }
void TutorialPopup::onDestroy() { PopupStack::remove(this); }
TutorialPopup::~TutorialPopup() { PopupStack::remove(this); }

// ---- the highlight -----------------------------------------------------------

Vec2 TutorialPopup::toLocal(Vec2 screen) const {
    // Brings the rectangles up to date first; with an old layout the conversion would use a wrong
    // size or place.
    root_->applyLayoutUpwards();
    const Rect r = root_->rect();
    const Vec2 l = root_->screenToLocal(screen);
    // Local points count from the root's pivot, while the pieces are anchored at its bottom-left
    // corner. With a centred pivot and a width of 1000, r.x is -500, so a local x of -400 becomes
    // 100.
    return {l.x - r.x, l.y - r.y};
}

void TutorialPopup::placeMask(Image* mask, Vec2 pos, Vec2 size, float corner) {
    using T = TutorialPopupLayout;
    RectTransform* rt = mask->rectTransform();
    rt->setAnchors({0, 0}, {0, 0});
    rt->setPivot({0.5f, 0.5f});
    rt->setAnchoredPosition(toLocal(pos));
    const Vec2 grown{size.x + 2 * T::ringMargin, size.y + 2 * T::ringMargin};
    rt->setSizeDelta(grown);
    mask->cornerRadius = corner * std::min(grown.x, grown.y);
}

void TutorialPopup::ShowMaskIcon(Vec2 pos, int shape, Vec2 size, bool blockRaycast) {
    using T = TutorialPopupLayout;
    Log::info("ShowMaskIcon " + std::to_string(pos.x) + ", " + std::to_string(pos.y));
    // An index outside the list is clamped to the nearest shape, and an empty list gives square
    // corners.
    const float corner =
        maskIconSprites.empty() ? 0.0f : maskIconSprites[size_t(std::clamp(shape, 0, int(maskIconSprites.size()) - 1))];
    maskSize_[0] = size;
    maskCorner_[0] = corner;
    second_ = false;
    maskIcon->gameObject()->setActive(true);
    maskIcon1->gameObject()->setActive(false);
    placeMask(maskIcon, pos, size, corner);
    // The final size is read back after placeMask, margin included, before the ring is set to its
    // starting size and grows to it.
    const Vec2 full = maskIcon->rectTransform()->sizeDelta();
    maskIcon->rectTransform()->setSizeDelta(full * T::maskGrowStart);
    Tweens::kill(maskIcon->gameObject());
    UiTweens::size(maskIcon->rectTransform(), full, T::maskGrowSeconds).setEase(Ease::OutQuad);
    hasHole_ = true;
    // The hole is the requested size without the ring's margin and is not animated. A size of 100
    // x 60 round (300, 200) gives a corner at (250, 170).
    hole_ = Rect{pos.x - size.x * 0.5f, pos.y - size.y * 0.5f, size.x, size.y};
    blockRaycast_ = blockRaycast;
    layoutCover();
}

void TutorialPopup::ShowMaskIcon(bool isShow, bool blockRaycast) {
    second_ = !isShow;
    maskIcon->gameObject()->setActive(isShow);
    maskIcon1->gameObject()->setActive(!isShow);
    Image* m = isShow ? maskIcon : maskIcon1;
    RectTransform* rt = m->rectTransform();
    const Vec2 size = maskSize_[isShow ? 0 : 1];
    Vec2 c = rt->anchoredPosition();
    root_->applyLayoutUpwards();
    const Rect r = root_->rect();
    // Reverses toLocal: the ring's centre is counted from the root's corner, so r.x and r.y are
    // added back before going to screen points.
    const Vec2 screen = root_->localToScreen().apply({c.x + r.x, c.y + r.y});
    // A ring that has never been given a size makes no hole, and the full cover is used.
    hasHole_ = size.x > 0 && size.y > 0;
    hole_ = Rect{screen.x - size.x * 0.5f, screen.y - size.y * 0.5f, size.x, size.y};
    blockRaycast_ = blockRaycast;
    layoutCover();
}

void TutorialPopup::setPosMaskIcon(bool isMaskIcon0, Vec2 pos) {
    const int i = isMaskIcon0 ? 0 : 1;
    Image* m = isMaskIcon0 ? maskIcon : maskIcon1;
    // A ring without a size of its own borrows the first ring's size and corner, or 160 x 160 when
    // that has none either.
    if (maskSize_[i].x <= 0) {
        maskSize_[i] = maskSize_[0].x > 0 ? maskSize_[0] : Vec2{160, 160};
        maskCorner_[i] = maskCorner_[0];
    }
    placeMask(m, pos, maskSize_[i], maskCorner_[i]);
    // True when the ring being moved is the current one: second_ is false for the first ring and
    // true for the second. A hidden ring is only placed, and the hole stays where it is until
    // ShowMaskIcon switches over.
    if (second_ != isMaskIcon0 && (isMaskIcon0 ? maskIcon : maskIcon1)->gameObject()->activeSelf()) {
        const Vec2 size = maskSize_[i];
        hole_ = Rect{pos.x - size.x * 0.5f, pos.y - size.y * 0.5f, size.x, size.y};
        hasHole_ = true;
        layoutCover();
    }
}

// Sizes and positions are kept, so the ShowMaskIcon that takes a bool can bring a ring back.
void TutorialPopup::HideMask() {
    maskIcon->gameObject()->setActive(false);
    maskIcon1->gameObject()->setActive(false);
    hasHole_ = false;
    layoutCover();
}

// Without a hole one full sheet dims the screen; with one, four boxes surround it without
// overlapping, so no strip is dimmed twice. On a 1000 x 600 root with a hole from (250, 170) to
// (350, 230), the box below is 1000 x 170, the one above 1000 x 370, the left 250 x 60 and the
// right 650 x 60.
void TutorialPopup::layoutCover() {
    const bool hole = hasHole_;
    pieces_.full->gameObject()->setActive(!hole);
    pieces_.full->raycastTarget = blockRaycast_;
    for (Image* s : pieces_.sides) s->gameObject()->setActive(hole);
    // The clear sheet spans the hole too, so it takes touches there while the view through it
    // stays undimmed.
    pieces_.blocker->gameObject()->setActive(hole && blockRaycast_);
    if (!hole) return;
    root_->applyLayoutUpwards();
    const Vec2 size = root_->size();
    const Vec2 a = toLocal({hole_.x, hole_.y});
    const Vec2 b = toLocal({hole_.x + hole_.w, hole_.y + hole_.h});
    placeBox(pieces_.sides[0], {0, 0}, {size.x, a.y});
    placeBox(pieces_.sides[1], {0, b.y}, {size.x, size.y - b.y});
    placeBox(pieces_.sides[2], {0, a.y}, {a.x, b.y - a.y});
    placeBox(pieces_.sides[3], {b.x, a.y}, {size.x - b.x, b.y - a.y});
}

bool TutorialPopup::passesTouchAt(Vec2 screenPos) {
    if (!isVisible()) return true;
    for (GameObject* o : Canvas::raycastAllCanvases(screenPos)) {
        // A hit may be on a nested child such as a button label, so its parents are climbed until
        // this popup's object or the top is reached.
        for (const Transform* t = &o->transform(); t; t = t->parent())
            if (t->gameObject() == gameObject()) return false;
    }
    return true;
}

// ---- the hand ----------------------------------------------------------------

void TutorialPopup::ShowHandIcon(Vec2 pos, float rotation, float moveY) {
    using T = TutorialPopupLayout;
    GameObject* h = handIcon->gameObject();
    // The hand's loops never end by themselves, so the old ones must be stopped before new ones
    // start.
    Tweens::kill(h);
    h->setActive(true);
    RectTransform* rt = handIcon->rectTransform();
    rt->setAnchors({0, 0}, {0, 0});
    rt->setPivot({0.5f, 1.0f});  // the fingertip
    const Vec2 p = toLocal(pos);
    // The hand starts moveY below the target and swings up to it and back: with a target height of
    // 500 and moveY 40 it moves between 460 and 500.
    rt->setAnchoredPosition({p.x, p.y - moveY});
    rt->transform()->setLocalRotation(rotation);
    // A stopped pulse can leave the scale anywhere in between, so it is reset before the next
    // pulse takes it as its start.
    rt->transform()->setLocalScale(1.0f);
    Tweens::scale(rt->transform(), T::handPulseScale, T::handSeconds).setEase(Ease::InQuad).setLoops(-1, LoopType::Yoyo);
    UiTweens::anchorMoveY(rt, p.y, T::handSeconds).setEase(Ease::InQuad).setLoops(-1, LoopType::Yoyo);
}

void TutorialPopup::HideHandIcon() {
    Tweens::kill(handIcon->gameObject());
    handIcon->gameObject()->setActive(false);
}

}  // namespace hp
