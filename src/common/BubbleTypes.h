#pragma once
// The enumerations every part of the game shares: the kinds and colours of
// bubbles, the state and mode of a level, boosts, characters, collision layers,
// the pool names of pop effects and the tags of colliders. Values are fixed:
// level documents store BubbleType and BubbleColor as integers.
#include <array>
#include <string_view>

namespace hp {

// The kind of a bubble or bullet. Values 0..11 live in the field; a hit counts
// as coming from a shot when the hitting bubble's type is above BulletStart.
// The name of each value is also the object-pool name of its template.
enum class BubbleType : int {
    Target = 0,
    MagicBrick = 1,
    Brick = 2,
    Lightning = 3,
    RainbowFlower = 4,
    Ice = 5,
    Iron = 6,
    Bubble = 7,
    BombH = 8,
    BombH3 = 9,
    Plus3 = 10,
    Fire = 11,
    BulletStart = 12,
    Color = 13,
    Dynamite = 14,
    Hammer = 15,
    Bomb = 16,
    Bomb3 = 17,
    Rainbow = 18,
    Shuriken = 19,
    Magic = 20,
    ColorIce = 21,
    Warp = 22,
    LightBullet = 23,
};

// The kinds whose colour counts in colour groups and colour queries.
constexpr bool HasUsableColor(BubbleType t) {
    return t == BubbleType::Color || t == BubbleType::ColorIce || t == BubbleType::MagicBrick;
}

enum class BubbleColor : int {
    None = 0,
    Red = 1,
    Blue = 2,
    Yellow = 3,
    Green = 4,
    Cyan = 5,
    Orange = 6,
    Purple = 7,
};

enum class GameState : int { Playing = 0, Lose = 1, Win = 2 };
enum class GameMode : int { Normal = 0, Hard = 1, Endless = 2 };
enum class GameBoost : int { Plus3 = 0, Fire = 1, Lightning = 2, Hammer = 3, TripleBomb = 4, Rainbow = 5 };
enum class Character : int { Hamster = 0 };

// Collision layers of bubbles: a ball in the cannon or in flight, a bubble of the field.
enum class BubbleLayer : int { CannonBase = 8, Hanging = 9 };

// Named layers of a bubble's picture child.
namespace PictureLayer {
inline constexpr std::string_view Default = "Default";
inline constexpr std::string_view HangingChild = "HangingChild";
}  // namespace PictureLayer

// Tags of colliders.
namespace Tag {
inline constexpr std::string_view Bubble = "Bubble";
inline constexpr std::string_view Border = "Border";
inline constexpr std::string_view BorderTop = "BorderTop";
}  // namespace Tag

// Pop effects; ExplosionTypeName gives the pool name of each.
enum class ExplosionType : int { Normal, Flower, Bomb, Rainbow, Brick, MagicBrick, Blank };

constexpr std::string_view ExplosionTypeName(ExplosionType t) {
    switch (t) {
        case ExplosionType::Normal: return "SparkExplosion2D";
        case ExplosionType::Flower: return "effect_flower_blow";
        case ExplosionType::Bomb: return "ExplosionFireballFire";
        case ExplosionType::Rainbow: return "effect_rainbow";
        case ExplosionType::Brick: return "effect_brick";
        case ExplosionType::MagicBrick: return "effect_magic_brick";
        case ExplosionType::Blank: return "effect_bubble_blank";
    }
    return "";
}

// The name of a bubble kind, which is also the pool name of its template;
// empty for a value that is no BubbleType.
constexpr std::string_view BubbleTypeName(BubbleType t) {
    constexpr std::array<std::string_view, 24> names = {
        "Target", "MagicBrick", "Brick",  "Lightning", "RainbowFlower", "Ice",      "Iron",  "Bubble",
        "BombH",  "BombH3",     "Plus3",  "Fire",      "BulletStart",   "Color",    "Dynamite", "Hammer",
        "Bomb",   "Bomb3",      "Rainbow", "Shuriken", "Magic",         "ColorIce", "Warp",  "LightBullet"};
    const int i = static_cast<int>(t);
    return i >= 0 && i < static_cast<int>(names.size()) ? names[static_cast<size_t>(i)] : std::string_view{};
}

constexpr bool IsBubbleTypeValue(int v) { return v >= 0 && v <= static_cast<int>(BubbleType::LightBullet); }
constexpr bool IsBubbleColorValue(int v) { return v >= 0 && v <= static_cast<int>(BubbleColor::Purple); }

// Every value of an enumeration in declaration order, for drawing one at random.
template <class E>
struct EnumValues;

template <>
struct EnumValues<BubbleType> {
    static constexpr std::array<BubbleType, 24> values = {
        BubbleType::Target,   BubbleType::MagicBrick, BubbleType::Brick,    BubbleType::Lightning,
        BubbleType::RainbowFlower, BubbleType::Ice,   BubbleType::Iron,     BubbleType::Bubble,
        BubbleType::BombH,    BubbleType::BombH3,     BubbleType::Plus3,    BubbleType::Fire,
        BubbleType::BulletStart, BubbleType::Color,   BubbleType::Dynamite, BubbleType::Hammer,
        BubbleType::Bomb,     BubbleType::Bomb3,      BubbleType::Rainbow,  BubbleType::Shuriken,
        BubbleType::Magic,    BubbleType::ColorIce,   BubbleType::Warp,     BubbleType::LightBullet};
};

template <>
struct EnumValues<BubbleColor> {
    static constexpr std::array<BubbleColor, 8> values = {
        BubbleColor::None,  BubbleColor::Red,  BubbleColor::Blue,   BubbleColor::Yellow,
        BubbleColor::Green, BubbleColor::Cyan, BubbleColor::Orange, BubbleColor::Purple};
};

template <>
struct EnumValues<GameState> {
    static constexpr std::array<GameState, 3> values = {GameState::Playing, GameState::Lose, GameState::Win};
};

template <>
struct EnumValues<GameMode> {
    static constexpr std::array<GameMode, 3> values = {GameMode::Normal, GameMode::Hard, GameMode::Endless};
};

template <>
struct EnumValues<GameBoost> {
    static constexpr std::array<GameBoost, 6> values = {GameBoost::Plus3,  GameBoost::Fire,       GameBoost::Lightning,
                                                        GameBoost::Hammer, GameBoost::TripleBomb, GameBoost::Rainbow};
};

template <>
struct EnumValues<Character> {
    static constexpr std::array<Character, 1> values = {Character::Hamster};
};

template <>
struct EnumValues<ExplosionType> {
    static constexpr std::array<ExplosionType, 7> values = {
        ExplosionType::Normal, ExplosionType::Flower,     ExplosionType::Bomb, ExplosionType::Rainbow,
        ExplosionType::Brick,  ExplosionType::MagicBrick, ExplosionType::Blank};
};

}  // namespace hp
