/*
 * Builds popups and runs their life from show to hide. A builder makes the frame, sets the button
 * pointers and then calls attachFrame, which records the resting place and wires the default
 * actions. ShowUp switches the object on, joins PopupStack and drops the body in; Hide leaves the
 * stack at once, and finishHide switches the object off when the animation is over. The flags
 * isActive_ and hiding_ tell these phases apart, and update hears the back key only between them.
 */
#include "ui/SimplePopup.h"

#include "platform/GameObject.h"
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
#include "ui/UIButtonSimple.h"
#include "ui/UiSound.h"

namespace hp {

SimplePopup::Frame SimplePopup::buildFrame(GameObject* parent, const std::string& name, const RectSpec& body,
                                           Color headerColor, const std::string& title) {
    using L = PopupLayout;
    Frame f;
    f.root = UiFactory::node(parent, name, RectSpec::stretch())->gameObject();
    // The negative insets carry the cover past its parent on two sides. It starts fully
    // transparent because ShowUp fades it in.
    f.cover = UiFactory::image(f.root, "Cover", RectSpec::stretch(-L::coverOverhang, 0, -L::coverOverhang, 0),
                               L::cover.withAlpha(0));
    f.content = UiFactory::node(f.root, "Content", body);
    f.group = f.content->gameObject()->addComponent<CanvasGroup>();
    GameObject* c = f.content->gameObject();

    f.panel = UiFactory::panel(c, "Panel", RectSpec::stretch(), L::panel, L::panelCorner, L::panelBorderWidth,
                               L::panelBorder);
    f.panel->useGradient = true;
    f.panel->gradientTop = L::panelTop;
    // With a title the last inset grows from 22 to 70, leaving room for the ribbon.
    Image* inner = UiFactory::panel(c, "Inner", RectSpec::stretch(22, 22, 22, title.empty() ? 22 : 70), L::panelInner,
                                    L::panelCorner - 18);
    inner->raycastTarget = false;

    if (!title.empty()) {
        f.header = UiFactory::panel(c, "Header", RectSpec::at(Anchor::Top, {0, L::headerRise}, L::headerSize),
                                    headerColor, L::headerCorner, L::headerBorderWidth, L::headerBorder);
        f.header->useGradient = true;
        f.header->gradientTop = {1.3f, 1.3f, 1.3f, 1};
        f.header->raycastTarget = false;
        f.title = UiFactory::text(f.header->gameObject(), "Title", RectSpec::stretch(12, 6, 12, 6), title,
                                  L::titleSize, Color::white());
        f.title->bold = true;
        f.title->outlineWidth = 3;
        f.title->outlineColor = L::titleOutline;
        f.title->shadowOffset = {0, -4};
        f.title->shadowColor = {0, 0, 0, 0.3f};
    }
    // Hidden until ShowUp; isOpen and isVisible read this active flag.
    f.root->setActive(false);
    return f;
}

UIButtonSimple* SimplePopup::addButton(const Frame& f, const std::string& name, const RectSpec& spec,
                                       const std::string& label, const GameButtonStyle& style) {
    return UIButtonSimple::create(f.content->gameObject(), name, spec, label, style);
}

Image* SimplePopup::addStar(GameObject* parent, const std::string& name, const RectSpec& spec, float tilt, Color color,
                            Color border, float borderWidth) {
    Image* star = UiFactory::image(parent, name, spec, color, Image::Shape::Star);
    star->borderWidth = borderWidth;
    star->borderColor = border;
    star->raycastTarget = false;
    star->transform()->setLocalRotation(tilt);
    return star;
}

SimplePopup* SimplePopup::create(GameObject* parent, const std::string& name) {
    using L = PopupLayout;
    using N = NoticePopupLayout;
    Frame f = buildFrame(parent, name, N::body, N::header, "Notice");
    Text* msg = UiFactory::text(f.content->gameObject(), "Message", N::message, "", L::messageSize, L::messageColor);
    msg->wrap = true;
    msg->bold = true;
    SimplePopup* p = f.root->addComponent<SimplePopup>();
    p->txtContent = msg;
    p->btnYes = addButton(f, "Yes", L::leftWide, "Yes", L::green);
    p->btnNo = addButton(f, "No", L::rightWide, "No", L::red);
    p->btnOK = addButton(f, "OK", L::centerWide, "OK", L::green);
    // Comes last because attachFrame wires only the buttons already set. OK is not among them:
    // ShowUp gives it its hide action.
    p->attachFrame(f);
    return p;
}

void SimplePopup::attachFrame(const Frame& f) {
    content = f.content;
    contentGroup = f.group;
    cover = f.cover;
    txtTitle = f.title;
    // Must be read while the body still sits at its built place. Showing moves it from yPos down
    // to this height, and hiding moves it back up to yPos.
    contentStartY = content->anchoredPosition().y;
    yPos = contentStartY + PopupLayout::dropHeight;
    wireDefaultButtons();
}

void SimplePopup::wireDefaultButtons() {
    // The listeners go through the virtual handlers, so a subclass's override is what runs. A
    // second call would add a second listener to each button.
    if (btnYes) btnYes->onPress.addListener([this] { OnYesButton(); });
    if (btnNo) btnNo->onPress.addListener([this] { OnNoButton(); });
}

bool SimplePopup::isVisible() const { return gameObject()->activeSelf(); }

bool SimplePopup::isOpen() const { return gameObject()->activeSelf() && !hiding_; }

void SimplePopup::ShowUp(const std::string& text, bool isYesNo, bool isStatus, bool isError) {
    using L = PopupLayout;
    GameObject* root = gameObject();
    root->setActive(true);
    PopupStack::push(this);
    // A show may interrupt a hide. Clearing the flag makes the popup open again, and the kills
    // below stop the tweens whose completion would call finishHide and switch it off.
    hiding_ = false;
    isActive_ = false;
    contentGroup->blocksRaycasts = true;
    contentGroup->setInteractable(true);
    // An empty text keeps the message from the last time.
    if (!text.empty() && txtContent) txtContent->setText(text);

    if (btnOK) {
        // isStatus and isYesNo are independent: ShowUp("", false, true) shows OK alone, and the
        // defaults show yes and no without OK.
        btnOK->gameObject()->setActive(isStatus);
        // One hide action on OK, however often the popup is shown.
        if (!okHideAdded_) {
            btnOK->onPress.addListener([this] { Hide(); });
            okHideAdded_ = true;
        }
    }
    if (btnYes) btnYes->gameObject()->setActive(isYesNo);
    if (btnNo) btnNo->gameObject()->setActive(isYesNo);
    if (errorMark) errorMark->setActive(isError);
    for (UIButtonSimple* b : {btnYes, btnNo, btnOK})
        if (b) b->ResetTap();

    Tweens::kill(root);
    Tweens::kill(cover->gameObject());
    Tweens::kill(content->gameObject());
    cover->gameObject()->setActive(true);
    cover->setAlpha(0);
    UiTweens::fade(cover, L::coverAlpha, L::coverInSeconds);

    const float x = content->anchoredPosition().x;
    // Only the height and the scale are animated; x stays as it was laid out.
    content->setAnchoredPosition({x, yPos});
    content->transform()->setLocalScale(L::showStartScale);
    content->gameObject()->setActive(true);
    contentGroup->alpha = 0;
    UiTweens::fade(contentGroup, 1, L::showFadeSeconds);
    Tweens::scale(content->transform(), 1.0f, L::showSeconds).setEase(Ease::OutBack);
    // The popup counts as active only when the drop has ended, so the back key does nothing before
    // that. onShown_ is kept and runs at every opening, unlike onHidden_, which is used up by one
    // hide.
    UiTweens::anchorMoveY(content, contentStartY, L::showSeconds).setEase(Ease::OutBack).onComplete([this] {
        isActive_ = true;
        if (onShown_) {
            auto fn = onShown_;  // the action may replace itself
            fn();
        }
        // The parent's own flag is taken once per opening: a second show while
        // up must not store the flag this popup already cleared.
        if (IsClosedOnEsc && ParentPopup && !tookParentEsc_) {
            parentCloseOnEsc = ParentPopup->IsClosedOnEsc;
            ParentPopup->IsClosedOnEsc = false;
            tookParentEsc_ = true;
        }
    });
    UiSound::play("SfxPopUpShow");
}

void SimplePopup::Hide() {
    using L = PopupLayout;
    // A hidden or already leaving popup ignores the call, so onHidden_ and the animation cannot
    // start twice for one closing.
    if (!isOpen()) return;
    hiding_ = true;
    // Leaving the stack now, not in finishHide, lets the popup below take the back key while this
    // one is still fading.
    PopupStack::remove(this);
    // Nothing on the body can be pressed a second time on its way out.
    contentGroup->setInteractable(false);
    GameObject* root = gameObject();
    Tweens::kill(root);
    Tweens::kill(cover->gameObject());
    Tweens::kill(content->gameObject());
    UiTweens::fade(cover, 0, L::coverOutSeconds);
    UiTweens::fade(contentGroup, 0, L::hideFadeSeconds).setDelay(L::hideFadeDelay);
    // Runs as the hide starts, with the popup still on screen. The action is moved out and cleared
    // first, so it may set a new onHidden_ for the next closing.
    if (onHidden_) {
        auto fn = std::move(onHidden_);
        onHidden_ = nullptr;
        fn();
    }
    if (moveOnHide) {
        UiTweens::anchorMoveY(content, yPos, L::hideMoveSeconds).setEase(Ease::InBack).onComplete([this] {
            finishHide();
        });
    } else {
        // Without a move the wait lasts exactly as long as the delayed fade. The root is its
        // target so that the kill in ShowUp can cancel it.
        Tweens::delay(L::hideFadeDelay + L::hideFadeSeconds).setTarget(root).onComplete([this] { finishHide(); });
    }
    UiSound::play("SfxPopUpHide");
}

void SimplePopup::finishHide() {
    isActive_ = false;
    hiding_ = false;
    cover->gameObject()->setActive(false);
    contentGroup->blocksRaycasts = false;
    content->gameObject()->setActive(false);
    // The parent's flag is taken only once the show animation completes. A popup hidden earlier
    // has nothing to give back and must leave the parent's flag alone.
    if (ParentPopup && tookParentEsc_) ParentPopup->IsClosedOnEsc = parentCloseOnEsc;
    tookParentEsc_ = false;
    gameObject()->setActive(false);
}

void SimplePopup::OnYesButton() {
    // If a hide is already running this returns early and only the sound below plays. The no and
    // close handlers work the same way.
    Hide();
    UiSound::play("SfxPopupYes");
}

void SimplePopup::OnNoButton() {
    Hide();
    UiSound::play("SfxPopupNo");
}

void SimplePopup::OnCloseButton() {
    Hide();
    UiSound::play("SfxPopupClose");
}

void SimplePopup::SetOnButtonYes(std::function<void()> fn) {
    if (!btnYes) return;
    // This also drops the default listener, so the popup no longer closes on yes unless fn calls
    // Hide. SetOnButtonNo does the same for no.
    btnYes->onPress.removeAllListeners();
    btnYes->onPress.addListener(std::move(fn));
}

void SimplePopup::SetOnButtonNo(std::function<void()> fn) {
    if (!btnNo) return;
    btnNo->onPress.removeAllListeners();
    btnNo->onPress.addListener(std::move(fn));
}

void SimplePopup::SetOnButtonOK(std::function<void()> fn) {
    if (!btnOK) return;
    btnOK->onPress.removeAllListeners();
    btnOK->onPress.addListener(std::move(fn));
    // The hide action was removed with the other listeners. Clearing the flag makes the next
    // ShowUp add it again, so call this before showing the popup.
    okHideAdded_ = false;
}

void SimplePopup::AddOnButtonYes(std::function<void()> fn) {
    // Earlier listeners stay, so the default hide still happens.
    if (btnYes) btnYes->onPress.addListener(std::move(fn));
}

void SimplePopup::AddOnButtonNo(std::function<void()> fn) {
    if (btnNo) btnNo->onPress.addListener(std::move(fn));
}

void SimplePopup::AddOnButtonOK(std::function<void()> fn) {
    if (btnOK) btnOK->onPress.addListener(std::move(fn));
}

void SimplePopup::update(float) {
    // The back key counts as the close button, not as "no".
    if (isActive_ && !hiding_ && IsClosedOnEsc && PopupStack::isTop(this) && Canvas::backKeyPressed())
        OnCloseButton();
}

// Covers an object switched off without Hide: left in the stack, it would hold the top place and
// keep the back key from the popups below.
void SimplePopup::onDisable() { PopupStack::remove(this); }

void SimplePopup::onDestroy() { PopupStack::remove(this); }

// The stack holds a plain pointer to the popup, which must not outlive it.
SimplePopup::~SimplePopup() { PopupStack::remove(this); }

// The cast gives null when the top entry is of another type, so AnyOpen can be true while this
// returns null.
const SimplePopup* SimplePopup::TopPopup() { return dynamic_cast<const SimplePopup*>(PopupStack::top()); }

bool SimplePopup::AnyOpen() { return !PopupStack::empty(); }

}  // namespace hp
