#pragma once
// SimplePopup is every dialog of the level screen: a dimming cover over the
// whole screen and a body panel that drops in from above (growing with an
// out-back ease) while the cover fades to 75 %, with a header ribbon, a
// message and optional yes, no and OK buttons and an error sign. The back key
// closes the top popup when it `IsClosedOnEsc`; a popup opened from another
// (`ParentPopup`) takes the back key from it while it is up. Of several
// popups on screen only the one that opened last (PopupStack) hears the back
// key, so a notice over a question closes first and the screen below gets the
// key only when no popup is open.
//
// It is also the notice popup for short messages ("Ads was not loaded !").
// Victory, defeat, save-me, confirmation and the level-error panel build on
// it. The popup's object is inactive while hidden.
#include <functional>
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/ui/RectSpec.h"

namespace hp {

class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Text;
class UIButtonSimple;
struct GameButtonStyle;

class SimplePopup : public Component {
public:
    // The pieces every popup is made of, built by buildFrame.
    struct Frame {
        GameObject* root = nullptr;
        Image* cover = nullptr;
        RectTransform* content = nullptr;
        CanvasGroup* group = nullptr;
        Image* panel = nullptr;
        Image* header = nullptr;
        Text* title = nullptr;
    };
    // The cover, a body placed by `body` with a header ribbon of `headerColor`
    // showing `title` (no ribbon when the title is empty), all under a
    // full-screen object `name` below `parent`. The object starts inactive.
    static Frame buildFrame(GameObject* parent, const std::string& name, const RectSpec& body, Color headerColor,
                            const std::string& title);
    // A wide or round button on the body, wired to nothing.
    static UIButtonSimple* addButton(const Frame& f, const std::string& name, const RectSpec& spec,
                                     const std::string& label, const GameButtonStyle& style);

    // A code-drawn star on the body, tilted by `tilt` degrees.
    static Image* addStar(GameObject* parent, const std::string& name, const RectSpec& spec, float tilt, Color color,
                          Color border, float borderWidth);

    // The notice popup: a message, yes and no buttons, an OK button.
    static SimplePopup* create(GameObject* parent, const std::string& name);

    // Pieces (set by the builders).
    RectTransform* content = nullptr;
    CanvasGroup* contentGroup = nullptr;
    Image* cover = nullptr;
    Text* txtTitle = nullptr;
    Text* txtContent = nullptr;
    UIButtonSimple* btnYes = nullptr;
    UIButtonSimple* btnNo = nullptr;
    UIButtonSimple* btnOK = nullptr;
    GameObject* errorMark = nullptr;

    bool IsClosedOnEsc = true;
    SimplePopup* ParentPopup = nullptr;
    bool parentCloseOnEsc = false;
    float contentStartY = 0;
    float yPos = 0;
    // The body moves back up when hiding (the save-me popup only fades).
    bool moveOnHide = true;

    // Fully shown (the show animation has ended) and not hiding.
    bool IsActive() const { return isActive_; }
    // Shown, showing or hiding: the popup's object is active.
    bool isVisible() const;
    // Shown or showing, not on its way out.
    bool isOpen() const;

    virtual void ShowUp(const std::string& content = "", bool isYesNo = true, bool isStatus = false,
                        bool isError = false);
    virtual void Hide();
    virtual void OnYesButton();
    virtual void OnNoButton();
    virtual void OnCloseButton();

    void SetOnShown(std::function<void()> fn) { onShown_ = std::move(fn); }
    void SetOnHidden(std::function<void()> fn) { onHidden_ = std::move(fn); }
    // The button's press runs only `fn` from now on.
    void SetOnButtonYes(std::function<void()> fn);
    void SetOnButtonNo(std::function<void()> fn);
    void SetOnButtonOK(std::function<void()> fn);
    // One more action on the button's press.
    void AddOnButtonYes(std::function<void()> fn);
    void AddOnButtonNo(std::function<void()> fn);
    void AddOnButtonOK(std::function<void()> fn);

    void update(float dt) override;
    void onDisable() override;
    void onDestroy() override;
    ~SimplePopup() override;

    // The popup that hears the back key now (the one opened last), if any.
    static const SimplePopup* TopPopup();
    // Some popup is open (showing or shown, not hiding).
    static bool AnyOpen();

protected:
    // Takes the pieces of `f` and wires the buttons to the default actions.
    void attachFrame(const Frame& f);
    void wireDefaultButtons();
    void finishHide();

private:
    bool isActive_ = false;
    bool hiding_ = false;
    bool okHideAdded_ = false;
    bool tookParentEsc_ = false;
    std::function<void()> onShown_;
    std::function<void()> onHidden_;
};

}  // namespace hp
