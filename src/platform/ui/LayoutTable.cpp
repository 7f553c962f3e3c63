/*
 * Reads a screen's layout overrides from XML into three maps by name, for rectangles, numbers and
 * colours. load fetches the text and hands it to parse. A screen then asks rect, number or color
 * for a name along with its built-in value, which comes back whenever no usable entry was read.
 * Bad entries do not stop the parsing of the rest.
 */
#include "platform/ui/LayoutTable.h"

#include <pugixml.hpp>

#include <cstdio>
#include <cstdlib>

#include "platform/Log.h"
#include "platform/Resources.h"

namespace hp {

namespace {

// out is written only when both numbers were read, so a failed attribute leaves the earlier value.
bool parseVec2(const char* s, Vec2& out) {
    float x = 0, y = 0;
    if (!s || std::sscanf(s, " %f , %f", &x, &y) != 2) return false;
    out = {x, y};
    return true;
}

bool parseColor(const std::string& s, Color& out) {
    if (s.size() != 7 && s.size() != 9) return false;
    if (s[0] != '#') return false;
    char* end = nullptr;
    const unsigned long v = std::strtoul(s.c_str() + 1, &end, 16);
    // Rejects text with a character that is not a hex digit, such as #12345G. #2A6FBF passes and
    // gives 42, 111, 191.
    if (*end != '\0') return false;
    if (s.size() == 7) out = Color::rgb8(int(v >> 16 & 255), int(v >> 8 & 255), int(v & 255));
    else out = Color::rgb8(int(v >> 24 & 255), int(v >> 16 & 255), int(v >> 8 & 255), int(v & 255));
    return true;
}

}  // namespace

LayoutTable LayoutTable::load(const std::string& screen) {
    auto text = Resources::loadText("UI/" + screen);
    // A document that cannot be loaded gives an empty table, with no warning from here.
    if (!text) return {};
    return parse(*text, "UI/" + screen);
}

LayoutTable LayoutTable::parse(const std::string& xml, const std::string& source) {
    LayoutTable t;
    pugi::xml_document doc;
    if (!doc.load_string(xml.c_str())) {
        Log::warn("Layout: cannot read " + source + "; using the built-in values");
        return t;
    }
    // Gathered over the whole document, so many bad entries still make one warning.
    bool bad = false;
    for (pugi::xml_node n : doc.child("Layout").children()) {
        const std::string name = n.attribute("name").as_string();
        const std::string kind = n.name();
        if (name.empty()) { bad = true; continue; }
        if (kind == "Rect") {
            RectOverride o;
            // An absent attribute is not an error: its flag stays false, and rect keeps the
            // fallback for that field alone.
            auto vec = [&](const char* attr, bool& has, Vec2& dst) {
                if (pugi::xml_attribute a = n.attribute(attr)) {
                    has = parseVec2(a.value(), dst);
                    bad |= !has;
                }
            };
            vec("anchorMin", o.hasMin, o.value.anchorMin);
            vec("anchorMax", o.hasMax, o.value.anchorMax);
            vec("pivot", o.hasPivot, o.value.pivot);
            vec("pos", o.hasPos, o.value.position);
            vec("size", o.hasSize, o.value.sizeDelta);
            // A later Rect of the same name replaces the earlier one whole; their attributes are
            // not merged.
            t.rects_[name] = o;
        } else if (kind == "Number") {
            char* end = nullptr;
            const char* v = n.attribute("value").as_string();
            const float f = std::strtof(v, &end);
            // The first test catches empty or non-numeric text, the second a leftover tail as in
            // 64px.
            if (end == v || *end != '\0') bad = true;
            else t.numbers_[name] = f;
        } else if (kind == "Color") {
            Color c;
            if (parseColor(n.attribute("value").as_string(), c)) t.colors_[name] = c;
            else bad = true;
        } else {
            bad = true;
        }
    }
    if (bad) Log::warn("Layout: " + source + " has entries that were not understood; they keep the built-in values");
    return t;
}

RectSpec LayoutTable::rect(const std::string& name, const RectSpec& fallback) const {
    auto it = rects_.find(name);
    if (it == rects_.end()) return fallback;
    const RectOverride& o = it->second;
    RectSpec r = fallback;
    if (o.hasMin) r.anchorMin = o.value.anchorMin;
    if (o.hasMax) r.anchorMax = o.value.anchorMax;
    if (o.hasPivot) r.pivot = o.value.pivot;
    if (o.hasPos) r.position = o.value.position;
    if (o.hasSize) r.sizeDelta = o.value.sizeDelta;
    return r;
}

float LayoutTable::number(const std::string& name, float fallback) const {
    auto it = numbers_.find(name);
    return it == numbers_.end() ? fallback : it->second;
}

Color LayoutTable::color(const std::string& name, Color fallback) const {
    auto it = colors_.find(name);
    return it == colors_.end() ? fallback : it->second;
}

}  // namespace hp
