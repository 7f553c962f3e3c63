#include "platform/world/ShapeChanges.h"

#include <algorithm>
#include <cmath>

namespace hp {

namespace {
void append(ShapeChanges::Changes& out, const ShapeChanges::Box& b, const ShapeChanges::Change& what) {
    if (out.boxes.empty()) out.bounds = b;
    out.bounds = {std::min(out.bounds[0], b[0]), std::min(out.bounds[1], b[1]), std::max(out.bounds[2], b[2]), std::max(out.bounds[3], b[3])};
    out.boxes.push_back(b);
    out.what.push_back(what);
}
}  // namespace

ShapeChanges::Look ShapeChanges::look(const PhysicsWorld::QueryBoxes& boxes,
                                      const std::function<uint32_t(const Collider2D&)>& extra) {
    Look out;
    out.records.resize(boxes.size());
    out.hashes.resize(boxes.size());
    out.colliders.assign(boxes.colliders.begin(), boxes.colliders.end());
    for (size_t i = 0; i < boxes.size(); ++i) {
        Record& r = out.records[i];
        boxes.signatureOf(i, r.data());  // 21 words a shape
        r[21] = extra(*boxes.colliders[i]);
        // Two words a round (equal records, equal hashes: the hash only pairs them up).
        uint64_t h = 0x9E3779B97F4A7C15ull;
        for (size_t k = 0; k < r.size(); k += 2) h = (h ^ (uint64_t(r[k]) | uint64_t(r[k + 1]) << 32)) * 0xFF51AFD7ED558CCDull;
        out.hashes[i] = h ^ (h >> 29);
    }
    return out;
}

ShapeChanges::Changes ShapeChanges::between(const Look& before, const Look& after) {
    Changes out;
    const auto addFrom = [&](const Look& look, uint32_t index) {
        const Record& r = look.records[index];
        const Box b{bitsFloat(r[0]), bitsFloat(r[1]), bitsFloat(r[2]), bitsFloat(r[3])};
        append(out, b, {&look == &before, index < look.colliders.size() ? look.colliders[index] : nullptr, r[21]});
    };
    // Most shapes stand where they stood in the list, unchanged: an equal record at the same
    // place pairs up at once (records of one look differ, so it has no other partner). The
    // others are paired by hash: both sides in hash order, a record is in both looks when a
    // record of equal hash in the other is equal word for word.
    std::vector<std::pair<uint64_t, uint32_t>> a, b;  // (hash, record index)
    const size_t both = std::min(before.records.size(), after.records.size());
    size_t same = 0;
    while (same < both && before.records[same] == after.records[same]) ++same;
    if (same < before.records.size() || same < after.records.size()) {
        a.reserve(before.records.size() - same);
        b.reserve(after.records.size() - same);
    }
    for (size_t i = same; i < both; ++i)
        if (before.records[i] != after.records[i]) {
            a.push_back({before.hashes[i], uint32_t(i)});
            b.push_back({after.hashes[i], uint32_t(i)});
        }
    for (size_t i = both; i < before.records.size(); ++i) a.push_back({before.hashes[i], uint32_t(i)});
    for (size_t i = both; i < after.records.size(); ++i) b.push_back({after.hashes[i], uint32_t(i)});
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    size_t i = 0, j = 0;
    while (i < a.size() || j < b.size()) {
        if (j == b.size() || (i < a.size() && a[i].first < b[j].first)) {
            addFrom(before, a[i++].second);
        } else if (i == a.size() || b[j].first < a[i].first) {
            addFrom(after, b[j++].second);
        } else {
            // Equal hashes: every record of that hash on either side, paired where equal.
            const uint64_t h = a[i].first;
            size_t i1 = i, j1 = j;
            while (i1 < a.size() && a[i1].first == h) ++i1;
            while (j1 < b.size() && b[j1].first == h) ++j1;
            for (size_t x = i; x < i1; ++x) {
                bool found = false;
                for (size_t y = j; y < j1 && !found; ++y) found = before.records[a[x].second] == after.records[b[y].second];
                if (!found) addFrom(before, a[x].second);
            }
            for (size_t y = j; y < j1; ++y) {
                bool found = false;
                for (size_t x = i; x < i1 && !found; ++x) found = before.records[a[x].second] == after.records[b[y].second];
                if (!found) addFrom(after, b[y].second);
            }
            i = i1, j = j1;
        }
    }
    return out;
}

ShapeChanges::Changes ShapeChanges::only(const Changes& changes, const std::function<bool(const Change&)>& keep) {
    Changes out;
    for (size_t i = 0; i < changes.boxes.size(); ++i) {
        if (!keep(changes.what[i])) continue;
        append(out, changes.boxes[i], changes.what[i]);
    }
    return out;
}

bool ShapeChanges::pathMeets(std::span<const Vec2> points, const Changes& changes, double reach) {
    const std::vector<Box>& boxes = changes.boxes;
    if (boxes.empty()) return false;
    const Box& all = changes.bounds;
    const double s = kPhysicsScale;
    for (size_t k = 0; k + 1 < points.size(); ++k) {
        const double x0 = points[k].x * s, y0 = points[k].y * s;
        const double dx = points[k + 1].x * s - x0, dy = points[k + 1].y * s - y0;
        const double xlo = std::min(x0, x0 + dx) - reach, xhi = std::max(x0, x0 + dx) + reach;
        const double ylo = std::min(y0, y0 + dy) - reach, yhi = std::max(y0, y0 + dy) + reach;
        if (all[2] < xlo || all[0] > xhi || all[3] < ylo || all[1] > yhi) continue;  // apart from every box
        for (const Box& b : boxes) {
            if (b[2] < xlo || b[0] > xhi || b[3] < ylo || b[1] > yhi) continue;  // apart from the whole segment
            // The segment's part within the grown box, axis by axis.
            double from = 0, to = 1;
            if (clipToSlab(x0, dx, b[0] - reach, b[2] + reach, from, to) && clipToSlab(y0, dy, b[1] - reach, b[3] + reach, from, to))
                return true;
        }
    }
    return false;
}

}  // namespace hp
