/*
 * Builds the level popup and connects its title, star row, best score and buttons. SetUp stores
 * the level's figures and also writes the choice to Global; ShowUp then opens the panel and gives
 * the star row the stored rating, so SetUp comes first. A tap on play goes through OnPlay to the
 * onPlay callback, which does the actual start.
 */
#include "ui/LevelInfo.h"

#include <algorithm>

#include "common/Global.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/NumberFormat.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "ui/MapLayout.h"
#include "ui/UIButtonSimple.h"
#include "ui/UIRate.h"

namespace hp {

LevelInfo* LevelInfo::create(GameObject* parent, const std::string& name) {
    using L = PopupLayout;
    using I = LevelInfoLayout;
    Frame f = buildFrame(parent, name, I::body, I::header, "Level");
    GameObject* c = f.content->gameObject();
    auto* p = f.root->addComponent<LevelInfo>();
    p->txtTitle = f.title;

    GameObject* row = UiFactory::node(c, "Stars", RectSpec::stretch())->gameObject();
    p->rate = row->addComponent<UIRate>();
    p->rate->hasEffect = true;
    p->rate->effectDelay = I::starDelay;
    p->rate->EffectSounds = {"SfxRatingStars_1", "SfxRatingStars_2", "SfxRatingStars_3"};
    p->rate->fillSprite = Resources::loadTexture(MapLayout::starFull);
    for (size_t i = 0; i < 3; ++i) {
        // An empty slot under each star, so that missing stars read as still to earn.
        const RectSpec spec = RectSpec::at(Anchor::Top, I::stars[i], I::starSize);
        Image* slot = UiFactory::image(c, "StarSlot", spec, Color::white());
        slot->sprite = Resources::loadTexture(MapLayout::starEmpty);
        slot->raycastTarget = false;
        slot->transform()->setLocalRotation(I::starTilt[i]);
        // Without the star texture the image draws its own star shape, so earned stars can still
        // be seen. Position, size and tilt match those of the slot.
        Image* s = UiFactory::image(row, "Star", spec, Color::white(),
                                    p->rate->fillSprite ? Image::Shape::Rect : Image::Shape::Star);
        s->sprite = p->rate->fillSprite;
        s->raycastTarget = false;
        s->transform()->setLocalRotation(I::starTilt[i]);
        p->rate->fillAvatars.push_back(s);
    }
    UiFactory::text(c, "BestCaption", I::bestCaption, "BEST SCORE", L::captionSize, L::captionColor)->bold = true;
    p->txtBest = UiFactory::text(c, "Best", I::best, "0", I::bestSize, I::bestColor);
    p->txtBest->bold = true;
    p->txtBest->outlineWidth = 4;
    p->txtBest->outlineColor = Color::white();

    GameButtonStyle play = L::green;
    play.fontSize = 50;
    p->btnPlay = addButton(f, "Play", I::play, "PLAY", play);
    // A tap uses this button up until ShowUp calls ResetTap.
    p->btnPlay->isOneTimeInteractable = true;
    p->btnPlay->onPress.addListener([p] { p->OnPlay(); });
    GameButtonStyle close = L::red;
    close.round = true;
    close.fontSize = I::closeIconSize;
    close.shadowDepth = 5;
    p->btnClose = addButton(f, "Close", I::close, "\u2715", close);
    p->btnClose->onPress.addListener([p] { p->OnCloseButton(); });
    p->attachFrame(f);
    return p;
}

void LevelInfo::SetUp(int level, int rating, long long bestScore) {
    // Boosts and level are global state, so SetUp changes them even if the popup is not shown
    // afterwards.
    Global::GameBoosts.clear();
    Global::Level = level;
    level_ = level;
    rating_ = rating;
    txtTitle->setText("Level " + std::to_string(level));
    // A negative score is shown as 0, for example -1 becomes 0.
    txtBest->setText(FormatN0(std::max(0LL, bestScore)));
    rate->SetUp(rating, UIRateType::Enable);
}

void LevelInfo::ShowUp(const std::string& content, bool, bool, bool) {
    // The three flags from the caller are dropped and false is passed for each.
    SimplePopup::ShowUp(content, false, false, false);
    btnPlay->ResetTap();
    rate->SetUp(rating_, UIRateType::Enable);
}

void LevelInfo::OnPlay() {
    if (!isOpen()) return;
    // The popup is not hidden here, and onPlay is kept, so it can run again at a later showing.
    if (onPlay) onPlay();
}

}  // namespace hp
