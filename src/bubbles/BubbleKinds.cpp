/*
 * Builds the table of kind records, indexed by the number of the BubbleType, and gives access to
 * it through Of and Register. Each entry is a default record changed by chained setters. The
 * builders are only stored here and run when somebody calls them, so filling the table creates no
 * game objects. Of returns a reference into the table, so a later Register for the same type
 * changes what that reference shows.
 */
#include "bubbles/BubbleKinds.h"

#include <array>

#include "bubbles/BubbleBombH.h"
#include "bubbles/BubbleBrick.h"
#include "bubbles/BubbleFire.h"
#include "bubbles/BubbleFragile.h"
#include "bubbles/BubbleIce.h"
#include "bubbles/BubbleIceColor.h"
#include "bubbles/BubbleIron.h"
#include "bubbles/BubbleLightning.h"
#include "bubbles/BubbleMagicBrick.h"
#include "bubbles/BubbleNormalColor.h"
#include "bubbles/BubblePlus3.h"
#include "bubbles/BubbleRainbowFlower.h"
#include "bubbles/BubbleTarget.h"
#include "bubbles/BubbleTemplates.h"
#include "bubbles/BubbleWarp.h"
#include "bubbles/BulletBomb.h"
#include "bubbles/BulletBomb3.h"
#include "bubbles/BulletDynamite.h"
#include "bubbles/BulletHammer.h"
#include "bubbles/BulletRainbow.h"
#include "bubbles/BulletShuriken.h"
#include "bubbles/LightBullet.h"

namespace hp {

namespace {

using Kinds = std::array<BubbleKind, EnumValues<BubbleType>::values.size()>;

// The kinds of the game, one line each. Kinds without a builder are not built
// yet: the plain stand-in shows their picture.
Kinds makeTable() {
    Kinds k;  // every other value: the defaults (blank picture, no carry)
    // There is no bounds check here: a type's number must be below the count of enum values.
    auto at = [&k](BubbleType t) -> BubbleKind& { return k[static_cast<size_t>(t)]; };
    using T = BubbleTemplates;
    at(BubbleType::Target) = BubbleKind("Pictures/bubble_target").ignoresLandings().seeThrough().target().builtBy(
        [] { return BubbleTarget::MakeTemplate(); });
    // Landings stay on by default, so this kind is reached both by OnHit, from a ball beside it,
    // and by GroupPop.
    at(BubbleType::MagicBrick) = BubbleKind("Pictures/magic_brick").popsInGroupsItself().builtBy(
        [] { return T::MakeBubble<BubbleMagicBrick>("MagicBrick", "Pictures/magic_brick"); });
    at(BubbleType::Brick) = BubbleKind("Pictures/brick").builtBy(
        [] { return T::MakeBubble<BubbleBrick>("Brick", "Pictures/brick"); });
    // Without setOffInGroups a lightning caught in a group or row is destroyed like a plain
    // bubble; a blast sets it off.
    at(BubbleType::Lightning) = BubbleKind("Pictures/bubble_lightning").setOffByBlasts().builtBy(
        [] { return T::MakeBubble<BubbleLightning>("Lightning", "Pictures/bubble_lightning"); });
    at(BubbleType::RainbowFlower) = BubbleKind("Pictures/rainbow_flower").builtBy(
        [] { return T::MakeBubble<BubbleRainbowFlower>("RainbowFlower", "Pictures/rainbow_flower"); });
    at(BubbleType::Ice) = BubbleKind("Pictures/ice_block").builtBy(
        [] { return BubbleIce::MakeTemplate(); });
    // The default reaction comes only when the ball completed no group. The iron has to take the
    // ball even then, hence swallows().
    at(BubbleType::Iron) = BubbleKind("Pictures/iron").swallows().builtBy(
        [] { return T::MakeBubble<BubbleIron>("Iron", "Pictures/iron"); });
    // Its class has no OnHit of its own and acts from the trigger callback, so landings are left
    // out.
    at(BubbleType::Bubble) = BubbleKind("Pictures/bubble_blank").ignoresLandings().seeThrough().builtBy(
        [] { return BubbleFragile::MakeTemplate(); });
    // The true asks for the row check after the bomb is set off. Both bomb sizes share one class
    // and pass their type to the template.
    at(BubbleType::BombH) = BubbleKind("Pictures/bubble_bomb").setOffInGroups(true).setOffByBlasts().builtBy(
        [] { return BubbleBombH::MakeTemplate(BubbleType::BombH); });
    at(BubbleType::BombH3) = BubbleKind("Pictures/bubble_bomb_big").setOffInGroups(true).setOffByBlasts().builtBy(
        [] { return BubbleBombH::MakeTemplate(BubbleType::BombH3); });
    // Set off in the same cases as the bombs, but with no row check afterwards.
    at(BubbleType::Plus3) = BubbleKind("Pictures/bubble_plus3").setOffInGroups().setOffByBlasts().builtBy(
        [] { return T::MakeBubble<BubblePlus3>("Plus3", "Pictures/bubble_plus3"); });
    at(BubbleType::Fire) = BubbleKind("Pictures/bubble_fire").setOffInGroups().setOffByBlasts().builtBy(
        [] { return T::MakeBubble<BubbleFire>("Fire", "Pictures/bubble_fire"); });
    // The one record here with colourBall(): its carry animation follows from the colour, so it
    // names none.
    at(BubbleType::Color) = BubbleKind("Pictures/bubble_red").colourBall().ignoresLandings().builtBy(
        [] { return BubbleTemplates::MakeBubble<BubbleNormalColor>("Color", "Pictures/bubble_red"); });
    // The bullets name a carry animation and leave the flags for hanging bubbles at their
    // defaults.
    at(BubbleType::Dynamite) = BubbleKind("Pictures/bullet_dynamite").carries("mine").builtBy(
        [] { return BubbleTemplates::MakeBubble<BulletDynamite>("Dynamite", "Pictures/bullet_dynamite"); });
    at(BubbleType::Hammer) = BubbleKind("Pictures/bullet_hammer").carries("hammer").builtBy(
        [] { return BubbleTemplates::MakeBubble<BulletHammer>("Hammer", "Pictures/bullet_hammer"); });
    at(BubbleType::Bomb) = BubbleKind("Pictures/bullet_bomb").carries("bomb").builtBy(
        [] { return BubbleTemplates::MakeBubble<BulletBomb>("Bomb", "Pictures/bullet_bomb"); });
    at(BubbleType::Bomb3) = BubbleKind("Pictures/bullet_triple_bomb").carries("multi_bomb").builtBy(
        [] { return BubbleTemplates::MakeBubble<BulletBomb3>("Bomb3", "Pictures/bullet_triple_bomb"); });
    at(BubbleType::Rainbow) = BubbleKind("Pictures/bullet_rainbow").carries("rainbow").builtBy(
        [] { return BubbleTemplates::MakeBubble<BulletRainbow>("Rainbow", "Pictures/bullet_rainbow"); });
    at(BubbleType::Shuriken) = BubbleKind("Pictures/bullet_shuriken").carries("shuriken").builtBy(
        [] { return BulletShuriken::MakeTemplate(); });
    // The picture is that of the colour ball; the ice is a child added by the template. Group pops
    // go to the bubble itself so that the first can break only the ice.
    at(BubbleType::ColorIce) = BubbleKind("Pictures/bubble_red").ignoresLandings().popsInGroupsItself().builtBy(
        [] { return BubbleIceColor::MakeTemplate(); });
    at(BubbleType::Warp) = BubbleKind("Pictures/bubble_warp").builtBy(
        [] { return BubbleTemplates::MakeBubble<BubbleWarp>("Warp", "Pictures/bubble_warp"); });
    at(BubbleType::LightBullet) = BubbleKind("Pictures/bullet_light").carries("light").builtBy(
        [] { return BubbleTemplates::MakeBubble<LightBullet>("LightBullet", "Pictures/bullet_light"); });
    return k;
}

// A static inside the function is filled at the first call, so code running during program start
// can use the table whatever the order of initialisation between source files.
Kinds& table() {
    static Kinds t = makeTable();
    return t;
}

}  // namespace

const BubbleKind& BubbleKinds::Of(BubbleType type) {
    static const BubbleKind none;
    const auto i = static_cast<size_t>(type);
    // A negative value becomes a huge index in the cast and so gets the default record too.
    return i < table().size() ? table()[i] : none;
}

BubbleKind BubbleKinds::Register(BubbleType type, BubbleKind kind) {
    const auto i = static_cast<size_t>(type);
    // For a value outside the table the new record is dropped and a default one returned.
    if (i >= table().size()) return BubbleKind();
    // Moved out before the slot is overwritten, so a caller can restore the old kind by
    // registering the returned record.
    BubbleKind previous = std::move(table()[i]);
    table()[i] = std::move(kind);
    return previous;
}

}  // namespace hp
