#pragma once
// A set of collision layers (0..31) as a bit mask, made from layer numbers or
// layer names.
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace hp {

struct LayerMask {
    uint32_t bits = 0;

    constexpr LayerMask() = default;
    constexpr explicit LayerMask(uint32_t b) : bits(b) {}
    static constexpr LayerMask all() { return LayerMask(0xFFFFFFFFu); }
    static constexpr LayerMask layer(int l) { return LayerMask(l >= 0 && l < 32 ? (1u << l) : 0u); }
    // The mask of the named layers; unknown names add nothing.
    static LayerMask getMask(std::initializer_list<std::string_view> names);

    constexpr bool contains(int layer) const { return layer >= 0 && layer < 32 && ((bits >> layer) & 1u); }
    constexpr LayerMask operator|(LayerMask o) const { return LayerMask(bits | o.bits); }
    constexpr bool operator==(const LayerMask&) const = default;
};

}  // namespace hp
