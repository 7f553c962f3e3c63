#pragma once
// ShellBackdrop is the full-screen picture behind the shell's screens (the
// preload and home screens): a texture stretched over its rectangle, drawn as
// one quad. (The interface kit's Image draws a fan of triangles, which the
// software renderer of headless runs cannot take for a screen-sized picture.)
#include <memory>
#include <string_view>

#include "platform/Math.h"
#include "platform/ui/Graphic.h"

namespace hp {

class GameObject;
class Texture;

class ShellBackdrop : public Graphic {
public:
    // A backdrop over the whole of `parent` showing `picture`, or `fallback` without it.
    static ShellBackdrop* create(GameObject* parent, std::string_view picture, Color fallback);

    std::shared_ptr<Texture> sprite;

    void drawGraphic(const UiDrawContext& ctx) override;
};

}  // namespace hp
