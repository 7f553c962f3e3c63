/*
 * Asks before leaving and carries out the exit. A yes passes through the base popup's handler,
 * releases the ads if their service exists, and then takes one of two ways out: the owner's onQuit
 * or the static QuitProgram, which saves first and stops the engine last.
 */
#include "ui/QuitAppPopup.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "player/DataController.h"
#include "services/IShellAds.h"
#include "ui/PopupLayout.h"
#include "ui/UIButtonSimple.h"

namespace hp {

QuitAppPopup* QuitAppPopup::create(GameObject* parent, const std::string& name) {
    using L = PopupLayout;
    using C = ConfirmPopupLayout;
    Frame f = buildFrame(parent, name, C::body, C::header, "Quit");
    Text* msg = UiFactory::text(f.content->gameObject(), "Message", C::message, "Leaving already?", L::messageSize,
                                L::messageColor);
    msg->wrap = true;
    msg->bold = true;
    auto* p = f.root->addComponent<QuitAppPopup>();
    p->txtContent = msg;
    p->btnYes = addButton(f, "Yes", L::leftWide, "Yes", L::red);
    p->btnNo = addButton(f, "No", L::rightWide, "No", L::green);
    p->attachFrame(f);
    return p;
}

void QuitAppPopup::OnYesButton() {
    SimplePopup::OnYesButton();
    if (IShellAds* ads = IShellAds::Instance) ads->ReleaseAll();
    // onQuit replaces QuitProgram rather than adding to it: with a handler set, nothing is saved
    // and the engine is not stopped from here.
    if (onQuit)
        onQuit();
    else
        QuitProgram();
}

void QuitAppPopup::QuitProgram() {
    Log::info("quit from the home screen");
    // Saving comes before Engine::quit so that progress is stored while the program still runs.
    // Without a data controller just the settings are saved.
    if (DataController* data = DataController::Instance()) {
        data->SaveLocal();
        data->Store().Save();
    }
    SettingsStore::Instance().Save();
    Engine::quit();
}

}  // namespace hp
