#pragma once
// A number field of the editor screens: a caption over a box holding a whole
// number, with optional minus and plus buttons beside the box. Clicking the
// box gives it the keyboard: digits type, Backspace deletes, Enter (or a
// click elsewhere) finishes, Escape puts the old text back. Every change of
// the text runs `onChanged` with the new text, also when the screen itself
// sets it; `onCommit` runs when typing is finished. A field the screen marks
// as wrong shows a red frame. A read-only field only shows its value.
#include <functional>
#include <string>

#include "platform/Component.h"
#include "platform/Input.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/RectSpec.h"

namespace hp {

class GameObject;
class Image;
class Text;
class UIButtonSimple;

class NumberField : public Component, public PointerClickHandler {
public:
    // A field under `parent` whose top-left corner is at (x, y) from the
    // parent's top-left, `width` wide; with `steps`, minus and plus buttons.
    static NumberField* create(GameObject* parent, const std::string& name, const std::string& caption, float x,
                               float y, float width, bool steps);

    std::function<void(const std::string&)> onChanged;
    std::function<void()> onCommit;
    Text* caption = nullptr;
    Image* box = nullptr;
    Text* value = nullptr;
    UIButtonSimple* minus = nullptr;
    UIButtonSimple* plus = nullptr;
    bool readOnly = false;

    const std::string& text() const { return text_; }
    // Sets the text and runs onChanged.
    void SetText(const std::string& text);
    void SetNumber(int n) { SetText(std::to_string(n)); }
    void SetError(bool wrong);
    bool hasError() const { return error_; }

    bool isFocused() const { return Focused() == this; }
    void Focus();
    // Ends typing; runs onCommit when the field had the keyboard.
    void Unfocus();
    // The field that has the keyboard, or null.
    static NumberField* Focused();
    // A key for the focused field; true when it used the key.
    bool HandleKey(const InputEvent& e);
    // The point of the box, in design pixels, for taps.
    Vec2 screenCenter() const;
    bool ContainsScreenPoint(Vec2 p) const;

    void onPointerClick(PointerEventData& e) override;
    void onDestroy() override;

private:
    void refresh();
    std::string text_;
    std::string before_;  // the text when typing began
    bool error_ = false;
    bool typed_ = false;  // a key has changed the text since typing began
};

}  // namespace hp
