/*
 * Raises one of a board's two counters on construction and lowers it once, through release(),
 * destruction or being assigned over. The held_ flag carries that duty, and a move hands it on.
 */
#include "board/BusyGuard.h"

namespace hp {

BusyGuard::BusyGuard(IField* field, IField::Counter counter) : field_(field), counter_(counter) {
    if (!field) return;
    held_ = true;
    ++*slot(field);
}

BusyGuard::~BusyGuard() { release(); }

BusyGuard& BusyGuard::operator=(BusyGuard&& o) noexcept {
    if (this != &o) {
        // The old counter must come down first: slot() reads counter_, overwritten below.
        release();
        field_ = std::move(o.field_);
        counter_ = o.counter_;
        held_ = o.held_;
        o.held_ = false;
    }
    return *this;
}

int* BusyGuard::slot(IField* f) const { return counter_ == IField::Counter::Busy ? &f->busy_ : &f->falling_; }

void BusyGuard::release() {
    if (!held_) return;
    held_ = false;
    // The board may have gone with its scene while the holder waited.
    if (IField* f = field_.get()) --*slot(f);
}

std::shared_ptr<BusyGuard> BusyGuard::token(IField* field) { return std::make_shared<BusyGuard>(field); }

}  // namespace hp
