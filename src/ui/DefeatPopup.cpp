/*
 * Builds the lost-level popup on the shared popup frame and sets its ribbon text. create() fills
 * the frame's content with stars and texts, adds the component to the frame's root, hands it the
 * message and both buttons, and attaches the frame last. The button actions are left to the
 * caller, and SetUp() is to be called before each show so that the ribbon names the right level.
 */
#include "ui/DefeatPopup.h"

#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "ui/PopupLayout.h"
#include "ui/UIButtonSimple.h"

namespace hp {

DefeatPopup* DefeatPopup::create(GameObject* parent, const std::string& name) {
    using L = PopupLayout;
    using D = DefeatPopupLayout;
    using V = VictoryPopupLayout;
    Frame f = buildFrame(parent, name, D::body, D::header, "Level");
    GameObject* c = f.content->gameObject();
    for (int i = 0; i < 3; ++i)
        addStar(c, "Star" + std::to_string(i + 1), D::stars[i], D::starTilt[i], V::starEmpty, V::starEmptyBorder,
                V::starBorderWidth);
    Text* title = UiFactory::text(c, "Failed", D::title, "Level Failed", D::titleSize, D::titleColor);
    title->bold = true;
    title->outlineWidth = 3;
    title->outlineColor = Color::white();
    Text* msg = UiFactory::text(c, "Message", D::message, "Out of balls!", L::messageSize, L::messageColor);
    msg->bold = true;

    DefeatPopup* p = f.root->addComponent<DefeatPopup>();
    p->txtContent = msg;
    GameButtonStyle home = L::blue;
    home.round = true;
    home.fontSize = L::iconSize;
    p->btnNo = addButton(f, "Home", D::home, "\u2302", home);
    GameButtonStyle retry = L::green;
    retry.fontSize = D::replaySize;
    p->btnYes = addButton(f, "Replay", D::replay, "\u21BB Try Again", retry);
    p->btnNo->isOneTimeInteractable = true;
    p->btnYes->isOneTimeInteractable = true;
    p->attachFrame(f);
    // The level is over: the back key leaves it to the popup's buttons (it would close the popup and strand
    // the player on a finished board).
    p->IsClosedOnEsc = false;
    return p;
}

// A level of 0 or less falls back to the plain "Level" that the frame was built with, so no
// meaningless number is shown.
void DefeatPopup::SetUp(int level) {
    if (txtTitle) txtTitle->setText(level > 0 ? "Level " + std::to_string(level) : "Level");
}

}  // namespace hp
