#pragma once
// Interface shapes without a picture (panels, buttons, badges: rounded
// rectangles, ellipses, stars, with a border and a gradient) drawn once into
// a picture at their size on screen and then copied: the software renderer
// rasterises a fan of blended triangles slowly, and copies a picture fast. A
// popup's scale and fade are applied to the copy, so its animation draws no
// new shapes. Pictures are kept by shape, size and colours, most recently used
// first, within a byte cap.
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <unordered_map>

namespace hp {

class Texture;

class PanelCache {
public:
    // Bytes of pictures kept at most (their pixels in memory and the renderer's copies).
    static constexpr size_t kByteCap = 24u * 1024u * 1024u;

    static PanelCache& instance();

    // The picture kept under `key`, or null.
    std::shared_ptr<Texture> find(uint64_t key);
    // Keeps `picture` under `key`, dropping the least recently used beyond the cap.
    void add(uint64_t key, std::shared_ptr<Texture> picture);
    void clear();
    size_t bytes() const { return bytes_; }
    size_t size() const { return index_.size(); }

private:
    struct Entry {
        uint64_t key;
        std::shared_ptr<Texture> picture;
        size_t bytes;
    };
    std::list<Entry> order_;  // most recently used first
    std::unordered_map<uint64_t, std::list<Entry>::iterator> index_;
    size_t bytes_ = 0;
};

}  // namespace hp
