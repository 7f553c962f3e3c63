#pragma once
// Helpers shared by the board, the bubbles and the shooter: the direction
// angle between two points and a random value of one of our enumerations.
#include <initializer_list>
#include <random>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/BubbleTypes.h"
#include "platform/Math.h"

namespace hp {

class Utility {
public:
    // Direction from pos1 to pos2 in degrees: 0 straight up, positive to the
    // left (+90), negative to the right (-90), ±180 straight down. When the two
    // points are level (dy == 0) the result is -270 for pos2 to the right and
    // +270 for pos2 to the left; for two equal points it is 0.
    static float GetAngleBetweenPos(Vec2 pos1, Vec2 pos2);

    // A value of E drawn uniformly by index from [from, to) of its values in
    // declaration order (to == -1: the number of values), drawn again while it
    // is one of exceptValues. Throws std::invalid_argument for an empty or
    // out-of-range interval, or when every value of the interval is excepted.
    template <class E, class URBG>
    static E GetRandomEnum(URBG& rng, int from = 0, int to = -1, std::span<const E> exceptValues = {}) {
        const auto& values = EnumValues<E>::values;
        const int count = static_cast<int>(values.size());
        if (to == -1) to = count;
        if (from < 0 || to > count || from >= to) {
            throw std::invalid_argument("GetRandomEnum: empty or out-of-range interval [" + std::to_string(from) +
                                        ", " + std::to_string(to) + ")");
        }
        auto excepted = [&](E v) {
            for (E e : exceptValues)
                if (e == v) return true;
            return false;
        };
        bool any = false;
        for (int i = from; i < to && !any; ++i) any = !excepted(values[static_cast<size_t>(i)]);
        if (!any) throw std::invalid_argument("GetRandomEnum: every value of the interval is excepted");
        std::uniform_int_distribution<int> pick(from, to - 1);
        for (;;) {
            E v = values[static_cast<size_t>(pick(rng))];
            if (!excepted(v)) return v;
        }
    }

    template <class E, class URBG>
    static E GetRandomEnum(URBG& rng, int from, int to, std::initializer_list<E> exceptValues) {
        return GetRandomEnum<E>(rng, from, to, std::span<const E>(exceptValues.begin(), exceptValues.size()));
    }

    // A random colour: Red to Purple, each equally likely.
    template <class URBG>
    static BubbleColor RandomColor(URBG& rng) {
        return GetRandomEnum<BubbleColor>(rng, 1, -1);
    }
};

}  // namespace hp
