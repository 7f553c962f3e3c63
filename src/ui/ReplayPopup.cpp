/*
 * Builds a yes/no popup whose title and question start empty, so its opener has to supply the
 * wording, while all behaviour after building comes from SimplePopup.
 */
#include "ui/ReplayPopup.h"

#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "ui/PopupLayout.h"
#include "ui/UIButtonSimple.h"

namespace hp {

ReplayPopup* ReplayPopup::create(GameObject* parent, const std::string& name) {
    using L = PopupLayout;
    using C = ConfirmPopupLayout;
    Frame f = buildFrame(parent, name, C::body, C::header, "");
    Text* msg = UiFactory::text(f.content->gameObject(), "Message", C::message, "", C::messageSize, L::messageColor);
    msg->bold = true;
    msg->wrap = true;
    ReplayPopup* p = f.root->addComponent<ReplayPopup>();
    p->txtContent = msg;
    // Yes is green and no is red here, the reverse of the quit dialog's colours.
    p->btnYes = addButton(f, "Yes", L::leftWide, "Yes", L::green);
    p->btnNo = addButton(f, "No", L::rightWide, "No", L::red);
    p->attachFrame(f);
    return p;
}

}  // namespace hp
