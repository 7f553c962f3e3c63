#pragma once
// The registry of bubble and bullet kinds: one BubbleKind record per
// BubbleType, filled with the game's kinds on first use. A kind of the game
// is one line of the table in BubbleKinds.cpp; a kind can also be added or
// replaced at run time (before the templates are registered with the pool):
//
//   BubbleKinds::Register(BubbleType::Iron, BubbleKind("Pictures/iron").swallows().builtBy(
//       [] { return BubbleTemplates::MakeBubble<BubbleIron>("Iron", "Pictures/iron"); }));
#include "bubbles/BubbleKind.h"
#include "common/BubbleTypes.h"

namespace hp {

class BubbleKinds {
public:
    // The record of a kind (a default record for a value that is no BubbleType).
    static const BubbleKind& Of(BubbleType type);
    // Puts `kind` in place of the record of `type`; returns the record it replaced.
    static BubbleKind Register(BubbleType type, BubbleKind kind);
};

}  // namespace hp
