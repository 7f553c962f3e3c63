#pragma once
// List operations on lists of bubbles, comparing bubbles by their cells (two
// bubbles are equal when their matrix positions are equal; nothing equals a
// missing bubble but another missing one). Works on lists of any pointer to a
// type with GetMatrixPosition(), so the bubble entity's lists use it as well.
#include <vector>

namespace hp {

class ListExtension {
public:
    template <class P>
    static bool SameBubble(const P& a, const P& b) {
        if (!a || !b) return !a && !b;
        return a->GetMatrixPosition() == b->GetMatrixPosition();
    }

    template <class P>
    static bool Contains(const std::vector<P>& list, const P& bubble) {
        for (const P& b : list)
            if (SameBubble(b, bubble)) return true;
        return false;
    }

    // Appends the bubble unless it is missing.
    template <class P>
    static void AddNotNull(std::vector<P>& list, const P& bubble) {
        if (bubble) list.push_back(bubble);
    }

    // Removes from list every bubble that sourceList contains, keeping the order of the rest.
    template <class P>
    static void Exclusive(std::vector<P>& list, const std::vector<P>& sourceList) {
        std::vector<P> kept;
        kept.reserve(list.size());
        for (const P& b : list)
            if (!Contains(sourceList, b)) kept.push_back(b);
        list.swap(kept);
    }

    // A new list of the first occurrences.
    template <class P>
    static std::vector<P> Distinct(const std::vector<P>& list) {
        std::vector<P> out;
        out.reserve(list.size());
        for (const P& b : list)
            if (!Contains(out, b)) out.push_back(b);
        return out;
    }

    // Appends, in order, the bubbles of listToAdd that list does not contain yet
    // (compared against the list as it grows).
    template <class P>
    static void AddRangeExclusive(std::vector<P>& list, const std::vector<P>& listToAdd) {
        for (const P& b : listToAdd)
            if (!Contains(list, b)) list.push_back(b);
    }
};

}  // namespace hp
