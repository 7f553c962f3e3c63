#pragma once
// Optional designer overrides of a screen's layout constants, read from
// content/UI/<Screen>.xml. The screen's own `XxxLayout` struct holds every
// value; the file may change any of them without a rebuild:
//
//   <Layout>
//     <Rect name="playButton" anchorMin="0.5,0" anchorMax="0.5,0" pivot="0.5,0" pos="0,220" size="360,120"/>
//     <Number name="titleSize" value="64"/>
//     <Color name="background" value="#2A6FBF"/>   (or "#RRGGBBAA")
//   </Layout>
//
// A Rect entry replaces only the attributes it gives. A missing file means no
// overrides; an unreadable one, or a bad value, writes one log line and keeps
// the defaults.
#include <map>
#include <string>

#include "platform/Math.h"
#include "platform/ui/RectSpec.h"

namespace hp {

class LayoutTable {
public:
    LayoutTable() = default;
    // Reads "UI/<screen>" from the content folder.
    static LayoutTable load(const std::string& screen);
    // Parses a document's text (the form above).
    static LayoutTable parse(const std::string& xml, const std::string& sourceName = "layout");

    RectSpec rect(const std::string& name, const RectSpec& fallback) const;
    float number(const std::string& name, float fallback) const;
    Color color(const std::string& name, Color fallback) const;
    bool empty() const { return rects_.empty() && numbers_.empty() && colors_.empty(); }

private:
    struct RectOverride {
        bool hasMin = false, hasMax = false, hasPivot = false, hasPos = false, hasSize = false;
        RectSpec value;
    };
    std::map<std::string, RectOverride> rects_;
    std::map<std::string, float> numbers_;
    std::map<std::string, Color> colors_;
};

}  // namespace hp
