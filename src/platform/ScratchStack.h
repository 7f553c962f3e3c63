#pragma once
// One growing buffer that nested calls share for their short-lived lists, so
// that a list made on every call (the children to walk while activating, the
// components to tell of a spawn) costs no allocation once the buffer has grown.
//
// A call opens a `Frame`: its items go on top of the buffer, and closing the
// frame drops them again. A nested call opens its own frame above and has
// closed it before the outer call reads on, so each frame's items stay where
// they were put. Items are read by place (`frame[i]`), never through a pointer
// or iterator kept across a call: the buffer may move while a nested frame grows.
#include <cstddef>
#include <vector>

namespace hp {

template <class T>
class ScratchStack {
public:
    class Frame {
    public:
        explicit Frame(ScratchStack& stack) : items_(stack.items_), base_(stack.items_.size()) {}
        ~Frame() { items_.resize(base_); }
        Frame(const Frame&) = delete;
        Frame& operator=(const Frame&) = delete;

        void push(const T& v) { items_.push_back(v); }
        template <class It>
        void append(It first, It last) {
            items_.insert(items_.end(), first, last);
        }
        // The items of this frame (no nested frame may be open).
        size_t size() const { return items_.size() - base_; }
        const T& operator[](size_t i) const { return items_[base_ + i]; }

    private:
        std::vector<T>& items_;
        size_t base_;
    };

    // Items of all open frames (0 when none is open).
    size_t depth() const { return items_.size(); }

private:
    std::vector<T> items_;
};

}  // namespace hp
