#pragma once
// AdRequest is what a load asks the ad network for: a plain request carries
// nothing (no keywords, no targeting); the stand-in only records that one was made.
#include <string>
#include <vector>

namespace hp {

struct AdRequest {
    std::vector<std::string> keywords;

    static AdRequest Plain() { return {}; }
};

}  // namespace hp
