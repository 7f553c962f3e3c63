#pragma once
// TutorialPopup is the help panel of the game: a title, a message, an
// optional picture and yes / no / OK buttons on a body that rises into place
// over a dimming cover. It can point at a spot of the screen: a cut-out in
// the cover with a glowing frame (the highlight) and an animated pointing
// hand. Inside the cut-out touches go through to what is below (the player
// can try what the page teaches) unless the highlight is set to block them;
// everywhere else the cover takes them. `ShowNext` steps to the next page:
// the body sinks away, the page's switch action runs, and the new page rises.
//
// Spots are screen points in design pixels (origin bottom-left). The popup's
// object is inactive while hidden. The back key presses OK when OK is shown.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace hp {

class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Text;
class Texture;
class UIButtonSimple;

class TutorialPopup : public Component {
public:
    static TutorialPopup* create(GameObject* parent, const std::string& name);

    RectTransform* contentRect = nullptr;
    CanvasGroup* content = nullptr;
    float contentPosY = 0;
    CanvasGroup* cover = nullptr;
    Text* txtTitle = nullptr;
    Text* txtContent = nullptr;
    Image* contentImage = nullptr;
    UIButtonSimple* btnYesNo[2] = {nullptr, nullptr};
    UIButtonSimple* btnOK = nullptr;
    Image* maskIcon = nullptr;
    Image* maskIcon1 = nullptr;
    std::vector<float> maskIconSprites;  // the highlight's shapes (corner shares)
    Text* handIcon = nullptr;

    virtual void SetUp(const std::string& title, const std::string& contentText, bool isYesNo, bool isStatus,
                       bool showMaskIcon = false);
    void ShowUp();
    virtual void Hide();
    void ShowNext(const std::string& title, const std::string& contentText, bool isYesNo, bool isStatus,
                  std::function<void()> onShown, std::function<void()> onSwitch);

    // The body's resting height (anchored y) and its anchors.
    void SetContentPos(float y);
    void SetContentAnchor(Vec2 anchorMin, Vec2 anchorMax);

    // Highlights `size` design pixels round the screen point `pos` with shape `shape`.
    void ShowMaskIcon(Vec2 pos, int shape, Vec2 size, bool blockRaycast);
    // Shows the first cut-out (hiding the second) or the reverse.
    void ShowMaskIcon(bool isShow, bool blockRaycast);
    void setPosMaskIcon(bool isMaskIcon0, Vec2 pos);
    void HideMask();
    void ShowContentImage(std::shared_ptr<Texture> imageSprite, Color tint = Color::white());
    // The hand at `pos` lowered by `moveY`, turned by `rotation` degrees.
    void ShowHandIcon(Vec2 pos, float rotation, float moveY);
    void HideHandIcon();

    // One more action after the next show / at the next hide (earlier ones stay).
    void SetOnShown(std::function<void()> fn);
    void SetOnHidden(std::function<void()> fn);
    void SetOnButtonYes(std::function<void()> fn);
    void SetOnButtonNo(std::function<void()> fn);
    // OK then plays the yes sound and runs only `fn`.
    void SetOnButtonOK(std::function<void()> fn);

    virtual void OnYesButton();
    virtual void OnNoButton();

    // On screen (showing, shown or hiding).
    bool isVisible() const;
    // Up and not on its way out.
    bool isOpen() const;
    // The cover lets a touch at this screen point through to what is below.
    bool passesTouchAt(Vec2 screenPos);
    // The screen rectangle of the cut-out now (empty without a highlight).
    Rect holeRect() const { return hasHole_ ? hole_ : Rect{}; }
    int shownActionCount() const { return static_cast<int>(onShown_.size()); }

    void update(float dt) override;
    void onDisable() override;
    void onDestroy() override;
    ~TutorialPopup() override;

private:
    struct CoverPieces {
        Image* full = nullptr;
        Image* sides[4] = {nullptr, nullptr, nullptr, nullptr};  // below, above, left, right of the hole
        Image* blocker = nullptr;
    };
    void wireButtons();
    void hideBody(bool withCover, std::function<void()> done);
    void showBody();
    void layoutCover();
    void placeMask(Image* mask, Vec2 pos, Vec2 size, float corner);
    Vec2 toLocal(Vec2 screen) const;

    CoverPieces pieces_;
    GameObject* buttonsHolder_ = nullptr;
    RectTransform* root_ = nullptr;
    std::vector<std::function<void()>> onShown_;
    std::vector<std::function<void()>> onHidden_;
    std::function<void()> onOK_;
    bool blockRaycast_ = true;
    bool hasHole_ = false;
    bool hiding_ = false;
    bool second_ = false;  // the second cut-out is the one shown
    Rect hole_{};
    Vec2 maskSize_[2]{};
    float maskCorner_[2]{};
};

}  // namespace hp
