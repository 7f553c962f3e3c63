/*
 * Holds the wording of the help pages and answers look-ups in it by bubble kind. One static map
 * carries all the pages. For hands out the page list of one kind, Kinds derives the lesson order
 * from the same map, and SeenKey turns a kind into the name of its settings entry. A kind added to
 * the map therefore turns up in both For and Kinds with no second list to update. The map and the
 * lists are built on first use and not changed afterwards, so the references handed out stay valid
 * while the program runs.
 */
#include "ui/TutorialPages.h"

#include <map>

namespace hp {

namespace {

using Spot = TutorialPage::Spot;

// Each page is written in the field order of TutorialPage: title, text, spot, hand flag. The pages
// of one kind are kept in the order written here, which matters for the colour bubble with its
// three steps. Keys must be unique, because a second entry for the same kind would be dropped
// silently by the map.
const std::map<BubbleType, std::vector<TutorialPage>>& table() {
    static const std::map<BubbleType, std::vector<TutorialPage>> pages = {
        {BubbleType::Color,
         {{"How to play", "Touch the screen above the cannon and drag to aim: the dotted line shows the way.",
           Spot::AimArea, true},
          {"Shoot", "Lift your finger to shoot. Three or more bubbles of one colour pop, and those left hanging fall.",
           Spot::Cannon, false},
          {"Win", "Clear the field before the balls run out. The fewer balls you use, the more stars you earn!",
           Spot::None, false}}},
        {BubbleType::Ice,
         {{"Ice block", "An ice block breaks after two balls land next to it.", Spot::KindBubble, false}}},
        {BubbleType::ColorIce,
         {{"Frozen bubble", "This bubble is frozen. Land a ball beside it to break the ice, then match its colour.",
           Spot::KindBubble, false}}},
        {BubbleType::Brick,
         {{"Brick", "Bricks do not pop with colours. Hit them twice with special balls, or make them fall.",
           Spot::KindBubble, false}}},
        {BubbleType::Iron,
         {{"Iron bubble", "The iron bubble swallows the balls that land beside it. After three it is gone.",
           Spot::KindBubble, false}}},
        {BubbleType::MagicBrick,
         {{"Magic brick", "A magic brick hides a colour. Land a ball beside it and it turns into a colour bubble.",
           Spot::KindBubble, false}}},
        {BubbleType::Bubble,
         {{"Soap bubble", "A soap bubble pops when a ball flies through it; the ball flies on.", Spot::KindBubble,
           false}}},
        {BubbleType::BombH,
         {{"Bomb", "Land a ball next to the bomb to blast the bubbles around it.", Spot::KindBubble, false}}},
        {BubbleType::BombH3,
         {{"Big bomb", "The big bomb blasts a wider circle of bubbles around it.", Spot::KindBubble, false}}},
        {BubbleType::Fire,
         {{"Fire", "Set the fire bubble off: a burning blade flies straight up through the field.", Spot::KindBubble,
           false}}},
        {BubbleType::Lightning,
         {{"Lightning", "Set the lightning bubble off to clear its whole row.", Spot::KindBubble, false}}},
        {BubbleType::Plus3,
         {{"Plus three", "Pop or drop this bubble to get three more balls.", Spot::KindBubble, false}}},
        {BubbleType::RainbowFlower,
         {{"Rainbow flower", "Touch the flower with a ball: every bubble of the ball's colour is cleared.",
           Spot::KindBubble, false}}},
        {BubbleType::Warp,
         {{"Magic bubble", "This bubble takes a new colour after every shot. Watch it and strike at the right time.",
           Spot::KindBubble, false}}},
        {BubbleType::Target,
         {{"Free the birds", "Free every bird: pop or drop the bubbles that hold them. The last bird wins the level.",
           Spot::KindBubble, false}}},
        {BubbleType::Dynamite,
         {{"Dynamite", "Two sticks of dynamite for you! Tap the slot to load one: it blasts every bubble two cells "
           "around.", Spot::BulletSlot, true}}},
        {BubbleType::Hammer,
         {{"Hammer", "Two hammers for you! Tap the slot to load one: it knocks off every bubble two cells around.", Spot::BulletSlot, true}}},
        {BubbleType::Bomb,
         {{"Bomb", "Two bombs for you! Tap the slot to load one: it blasts the bubble it hits and those around it.",
           Spot::BulletSlot, true}}},
        {BubbleType::Bomb3,
         {{"Triple bomb", "Two triple bombs for you! Each one fires three bombs in a fan: three small blasts.", Spot::BulletSlot, true}}},
        {BubbleType::Rainbow,
         {{"Rainbow ball", "Two rainbow balls for you! It counts as any colour: it pops every pair it joins.", Spot::BulletSlot, true}}},
        {BubbleType::Shuriken,
         {{"Wind spinner", "Two wind spinners for you! It cuts straight up through five bubbles: aim it under a "
           "tall column.", Spot::BulletSlot, true}}},
        {BubbleType::LightBullet,
         {{"Light bullet", "Two light bullets for you! It clears the whole row it hits: aim at a thin row.", Spot::BulletSlot, true}}},
    };
    return pages;
}

}  // namespace

// An unknown kind yields a reference to one shared empty list, so callers can loop over the result
// without checking for null.
const std::vector<TutorialPage>& TutorialPages::For(BubbleType kind) {
    static const std::vector<TutorialPage> none;
    auto it = table().find(kind);
    // Both branches are const lists that outlive the call, so the result is a true reference and
    // no temporary copy is made. Calling table() twice is fine, since it returns the same map and
    // the two iterators can be compared.
    return it == table().end() ? none : it->second;
}

const std::vector<BubbleType>& TutorialPages::Kinds() {
    // The aiming lesson first, then the kinds in the order of their numbers.
    static const std::vector<BubbleType> kinds = [] {
        // Color is put in by hand so that it leads whatever its number is, and the loop then skips
        // it so that it is not listed twice.
        std::vector<BubbleType> k{BubbleType::Color};
        // The map is sorted by key, so the walk yields the kinds by rising enum value, not in the
        // order the entries are written above.
        for (const auto& [type, pages] : table())
            if (type != BubbleType::Color) k.push_back(type);
        return k;
    }();
    return kinds;
}

// The key holds the enum's number, so a kind with value 13 gives "TutorialSeen13". Renumbering
// BubbleType would tie stored marks to other kinds.
std::string TutorialPages::SeenKey(BubbleType kind) { return "TutorialSeen" + std::to_string(static_cast<int>(kind)); }

}  // namespace hp
