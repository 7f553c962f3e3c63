/*
 * Builds a coin from two nested images: a gradient ellipse and, as its child, a star, so that
 * moving or scaling the returned disc carries the star along; neither takes raycasts, which leaves
 * presses to whatever the coin is drawn on.
 */
#include "ui/CoinPicture.h"

#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"
#include "ui/CoinShopLayout.h"

namespace hp {

Image* CoinPicture::create(GameObject* parent, const std::string& name, const RectSpec& spec) {
    using L = CoinShopLayout;
    Image* disc = UiFactory::image(parent, name, spec, L::coin, Image::Shape::Ellipse);
    disc->useGradient = true;
    disc->gradientTop = L::coinTop;
    disc->borderWidth = 5;
    disc->borderColor = L::coinBorder;
    disc->raycastTarget = false;
    Image* star = UiFactory::image(disc->gameObject(), "Star", RectSpec::stretch(20, 20, 20, 20).moved({0, 0}), L::coinMark,
                                   Image::Shape::Star);
    star->raycastTarget = false;
    // The star keeps to the middle half of the disc whatever its size.
    star->rectTransform()->setAnchors({0.25f, 0.25f}, {0.75f, 0.75f});
    // With spread anchors the size is the anchor span plus this delta, so zero leaves exactly half
    // the disc: 42 on a disc of 84.
    star->rectTransform()->setSizeDelta({0, 0});
    star->rectTransform()->setAnchoredPosition({0, 0});
    return disc;
}

}  // namespace hp
