/*
 * Serves the shop's texts from two tables that share one index order, so a name and its
 * description belong together only while both lists keep the same order.
 */
#include "ui/SpecialBulletInfoHelper.h"

#include "bubbles/BubbleKinds.h"

namespace hp {

namespace {
const std::array<std::string, SpecialBulletInfoHelper::kCount> kNames = {
    "Dynamite", "Hammer", "Bomb", "BombX3", "Rainbow Ball", "Wind Spinner"};
const std::array<std::string, SpecialBulletInfoHelper::kCount> kDescs = {
    "Use dynamite to explode a bigger area of bubbles",
    "Hammer can drop a big cluster of bubbles around hit target",
    "Use bomb to blow a small cluster of bubbles",
    "Acts like bomb but with a gang of 3. More power!",
    "Rainbow ball can stick and explode with any color cluster",
    "Wind spinner will strike through a zigzag line of 5 bubbles"};
// Returned by reference for an index outside 0 to 5, so callers get a lasting string and need no
// check of their own.
const std::string kNone;
}  // namespace

const std::string& SpecialBulletInfoHelper::GetName(int index) {
    return IsIndex(index) ? kNames[size_t(index)] : kNone;
}

const std::string& SpecialBulletInfoHelper::PackageDesc(int index) {
    return IsIndex(index) ? kDescs[size_t(index)] : kNone;
}

// Takes its picture from the bubble kinds instead of the tables here, so the index range doesn't
// limit it.
std::string_view SpecialBulletInfoHelper::GetAvatar(BubbleType type) { return BubbleKinds::Of(type).picture; }

}  // namespace hp
