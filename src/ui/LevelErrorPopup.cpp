/*
 * Builds a popup with an error sign, a text and one button, and hands control back through onBack
 * when it is closed. ShowError opens it with the reason, and the button ends in OnCloseButton,
 * which hides it and then runs the callback. The callback is used up by that, so the owner sets
 * onBack again before a later showing.
 */
#include "ui/LevelErrorPopup.h"

#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "ui/PopupLayout.h"
#include "ui/UIButtonSimple.h"
#include "ui/UiSound.h"

namespace hp {

LevelErrorPopup* LevelErrorPopup::create(GameObject* parent, const std::string& name) {
    using L = PopupLayout;
    using E = LevelErrorPopupLayout;
    Frame f = buildFrame(parent, name, E::body, E::header, "Oops!");
    GameObject* c = f.content->gameObject();
    Image* mark = UiFactory::image(c, "ErrorMark", E::mark, E::markColor, Image::Shape::Ellipse);
    mark->useGradient = true;
    mark->gradientTop = {1.3f, 1.3f, 1.3f, 1};
    mark->borderWidth = 6;
    mark->borderColor = Color::white();
    mark->raycastTarget = false;
    UiFactory::text(mark->gameObject(), "Sign", RectSpec::stretch(), "!", E::markSize, Color::white())->bold = true;
    Text* msg = UiFactory::text(c, "Message", E::message, "", E::messageSize, L::messageColor, Text::HAlign::Center,
                                Text::VAlign::Top);
    msg->wrap = true;

    LevelErrorPopup* p = f.root->addComponent<LevelErrorPopup>();
    p->txtContent = msg;
    p->errorMark = mark->gameObject();
    p->btnBack = addButton(f, "Back", RectSpec::at(Anchor::Bottom, {0, L::buttonsY}, E::button), "Back to Map",
                           L::blue);
    p->btnBack->isOneTimeInteractable = true;
    p->attachFrame(f);
    p->btnBack->onPress.addListener([p] { p->OnCloseButton(); });
    return p;
}

void LevelErrorPopup::ShowError(const std::string& message) {
    // The last flag is isError. An empty message gets a general text, so the panel is not left
    // blank.
    ShowUp(message.empty() ? std::string("This level cannot be played.") : message, false, false, true);
}

void LevelErrorPopup::OnCloseButton() {
    if (!isOpen()) return;
    Hide();
    UiSound::play("SfxPopupClose");
    // Moved out and cleared before the call, so a second close cannot repeat it and the callback
    // may set a new onBack.
    auto fn = std::move(onBack);
    onBack = nullptr;
    if (fn) fn();
}

}  // namespace hp
