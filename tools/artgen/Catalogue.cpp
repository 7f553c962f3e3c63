/*
 * Builds the table that links a picture's file name to the painter function which draws it.
 * Building the list paints nothing: each entry holds a callable, and its Canvas comes into being
 * only when a caller invokes draw, so single pictures can be picked by name without paying for the
 * rest. Painters without an argument are stored directly, while those that need a stage, colour or
 * index are wrapped in a lambda that fixes it. Entries keep the order of the calls below, and each
 * call returns a new vector.
 */
#include "Catalogue.h"

#include "BackgroundPainter.h"
#include "BubblePainter.h"
#include "CharacterPainter.h"
#include "ItemPainter.h"
#include "MapPainter.h"
#include "MonkeyPainter.h"

namespace hp::art {

std::vector<PictureEntry> Catalogue::all() {
    std::vector<PictureEntry> v;
    // The braces fill PictureEntry by position, so name, alpha and draw must stay in the order in
    // which the struct declares them. Alpha defaults to true; the backgrounds and map pieces pass
    // false.
    auto add = [&v](std::string name, std::function<Canvas()> f, bool alpha = true) {
        v.push_back({std::move(name), alpha, std::move(f)});
    };
    // i is captured by value because the lambda runs after the loop has ended, when a reference
    // would dangle. One value picks both the name and the colour, which keeps the two in step.
    for (int i = 1; i <= 7; ++i) {
        add(std::string("bubble_") + BubblePainter::colorName(i), [i] { return BubblePainter::colorBubble(i); });
    }
    add("bubble_blank", BubblePainter::blank);
    // The number passed is the crack stage and agrees with the suffix of the name; 0 is the whole
    // block.
    add("ice_block", [] { return BubblePainter::iceBlock(0); });
    add("ice_block_crack1", [] { return BubblePainter::iceBlock(1); });
    add("ice_block_crack2", [] { return BubblePainter::iceBlock(2); });
    add("ice_cover", [] { return BubblePainter::iceCover(0); });
    add("ice_cover_crack1", [] { return BubblePainter::iceCover(1); });
    add("brick", [] { return BubblePainter::brick(0); });
    add("brick_crack1", [] { return BubblePainter::brick(1); });
    add("brick_crack2", [] { return BubblePainter::brick(2); });
    add("iron", BubblePainter::iron);
    add("magic_brick", BubblePainter::magicBrick);
    add("warp_overlay", BubblePainter::warpOverlay);
    add("bubble_warp", BubblePainter::warpBubble);
    add("bubble_bomb", [] { return BubblePainter::bombBubble(false); });
    add("bubble_bomb_big", [] { return BubblePainter::bombBubble(true); });
    add("bubble_fire", BubblePainter::fireBubble);
    add("bubble_lightning", BubblePainter::lightningBubble);
    add("bubble_plus3", BubblePainter::plus3Bubble);
    add("rainbow_flower", BubblePainter::rainbowFlower);
    add("bubble_target", BubblePainter::targetBubble);
    add("bird", BubblePainter::bird);

    add("bullet_hammer", ItemPainter::hammer);
    add("bullet_bomb", ItemPainter::bomb);
    add("bullet_triple_bomb", ItemPainter::tripleBomb);
    add("bullet_dynamite", ItemPainter::dynamite);
    add("bullet_rainbow", ItemPainter::rainbow);
    add("bullet_shuriken", ItemPainter::shuriken);
    add("bullet_light", ItemPainter::lightBullet);
    add("blade", ItemPainter::blade);
    add("lightning_bolt", ItemPainter::lightningBolt);
    add("cannon_base", ItemPainter::cannonBase);
    add("cannon_barrel", ItemPainter::cannonBarrel);
    add("hex_highlight", ItemPainter::hexHighlight);

    // Guide-line dots: index 0 for special bullets, then one per colour value
    // (orange, 6, uses yellow's texture and has no file of its own).
    add("guide_dot_0", [] { return ItemPainter::guideDot(Color::rgb8(255, 255, 255)); });
    // Yields guide_dot_1 to guide_dot_5 and guide_dot_7: the suffix is the colour value, not a
    // running position, so 7 keeps its number after the gap.
    for (int i = 1; i <= 7; ++i) {
        if (i == 6) continue;
        add("guide_dot_" + std::to_string(i), [i] { return ItemPainter::guideDot(BubblePainter::colorOf(i)); });
    }

    add("particle_dot", ItemPainter::particleDot);
    add("particle_star", ItemPainter::particleStar);
    add("particle_confetti", ItemPainter::particleConfetti);
    add("particle_spark", ItemPainter::particleSpark);
    add("particle_ring", ItemPainter::particleRing);
    add("particle_petal", ItemPainter::particlePetal);
    add("particle_shard", ItemPainter::particleShard);
    add("particle_smoke", ItemPainter::particleSmoke);

    add("hamster_body", CharacterPainter::body);
    add("hamster_head", CharacterPainter::head);
    add("hamster_ear", CharacterPainter::ear);
    add("hamster_eye", CharacterPainter::eye);
    add("hamster_eye_closed", CharacterPainter::eyeClosed);
    add("hamster_arm", CharacterPainter::arm);
    add("hamster_foot", CharacterPainter::foot);
    add("monkey_body", MonkeyPainter::body);
    add("monkey_head", MonkeyPainter::head);
    add("monkey_ear", MonkeyPainter::ear);
    add("monkey_arm", MonkeyPainter::arm);
    add("monkey_foot", MonkeyPainter::foot);
    add("monkey_tail", MonkeyPainter::tail);
    add("monkey_glow", MonkeyPainter::glow);

    add("background_1", BackgroundPainter::sky, false);
    add("background_2", BackgroundPainter::sunset, false);
    add("background_3", BackgroundPainter::meadow, false);
    add("background_4", BackgroundPainter::night, false);

    // Names count from 1 and pieces from 0, so map_piece_1 draws piece(0). The halving happens
    // inside the lambda, so the full-size canvas lives only during that draw.
    for (int i = 0; i < 4; ++i)
        add("map_piece_" + std::to_string(i + 1), [i] { return MapPainter::halfSize(MapPainter::piece(i)); }, false);
    add("map_node_won", MapPainter::nodeWon);
    add("map_node_current", MapPainter::nodeCurrent);
    add("map_node_locked", MapPainter::nodeLocked);
    add("map_star", MapPainter::star);
    add("map_star_empty", MapPainter::starEmpty);
    return v;
}

}  // namespace hp::art
