/*
 * Builds a caption, a box and optional step buttons, and edits the text in the box from key
 * events. One static slot holds the field that has the keyboard, so at most one field is focused
 * at a time, and keys are turned down by a field that is not in the slot. Edits pass through
 * SetText, which stores the text, redraws and then calls onChanged, while refresh derives the look
 * from the text, focus, error and read-only state.
 */
#include "levels/editors/NumberField.h"

#include "levels/editors/EditorLayout.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "ui/UIButtonSimple.h"

namespace hp {

namespace {
NumberField*& focusedSlot() {
    static NumberField* f = nullptr;
    return f;
}
constexpr int kBackspace = 8;  // the key code of Backspace
}  // namespace

NumberField* NumberField::create(GameObject* parent, const std::string& name, const std::string& captionText, float x,
                                 float y, float width, bool steps) {
    using L = EditorLayout;
    const float height = L::fieldCaptionHeight + L::fieldBoxHeight;
    RectTransform* root = UiFactory::node(parent, name, RectSpec::at(Anchor::TopLeft, {x, y}, {width, height}));
    root->setPivot({0, 1});
    GameObject* o = root->gameObject();
    NumberField* f = o->addComponent<NumberField>();
    f->caption = UiFactory::text(o, "Caption", RectSpec::row(1, 0, L::fieldCaptionHeight), captionText,
                                 L::fieldCaptionSize, L::captionColor);
    const float stepW = steps ? L::stepButtonWidth : 0;
    const float gap = steps ? 4 : 0;
    // The box is anchored to both side edges, so this negative width is what it loses: stepW + 4
    // on each side with step buttons, nothing without them.
    RectSpec boxSpec{{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {-2 * (stepW + gap), L::fieldBoxHeight}};
    f->box = UiFactory::panel(o, "Box", boxSpec, L::fieldBox, 12, 3, L::fieldBoxBorder);
    f->value = UiFactory::text(f->box->gameObject(), "Value", RectSpec::stretch(6, 0, 6, 0), "", L::fieldValueSize,
                               L::fieldValue);
    f->value->bold = true;
    if (steps) {
        f->minus = UIButtonSimple::create(o, "Minus", RectSpec{{0, 0}, {0, 0}, {0, 0}, {0, 0}, {stepW, L::fieldBoxHeight}},
                                          "\u2212", L::stepButton);
        f->plus = UIButtonSimple::create(o, "Plus", RectSpec{{1, 0}, {1, 0}, {1, 0}, {0, 0}, {stepW, L::fieldBoxHeight}},
                                         "+", L::stepButton);
    }
    f->refresh();
    return f;
}

void NumberField::SetText(const std::string& t) {
    text_ = t;
    refresh();
    if (onChanged) onChanged(text_);
}

void NumberField::SetError(bool wrong) {
    error_ = wrong;
    refresh();
}

NumberField* NumberField::Focused() { return focusedSlot(); }

void NumberField::Focus() {
    if (readOnly || isFocused()) return;
    // The other field commits while the slot is not yet ours, so its onCommit runs before this
    // field remembers its own old text.
    if (NumberField* other = Focused()) other->Unfocus();
    focusedSlot() = this;
    before_ = text_;
    typed_ = false;
    refresh();
}

void NumberField::Unfocus() {
    if (!isFocused()) return;
    // The slot is emptied before onCommit, so the callback already sees this field as unfocused
    // and drawn without the cursor.
    focusedSlot() = nullptr;
    refresh();
    if (onCommit) onCommit();
}

bool NumberField::HandleKey(const InputEvent& e) {
    if (!isFocused() || e.type != InputType::KeyDown) return false;
    if (e.key == Key::Enter) {
        Unfocus();
        return true;
    }
    if (e.key == Key::Back) {
        // Leaving the slot directly, not through Unfocus, means that cancelling runs onChanged
        // with the old text but no onCommit.
        focusedSlot() = nullptr;
        SetText(before_);
        return true;
    }
    if (e.key != Key::Other) return false;
    if (e.keyCode == kBackspace) {
        // Set even for an empty text: with "12", Backspace then 5 gives "15", whereas 5 typed
        // straight away gives "5".
        typed_ = true;
        if (!text_.empty()) SetText(text_.substr(0, text_.size() - 1));
        return true;
    }
    if (e.keyCode >= '0' && e.keyCode <= '9') {
        // The first digit replaces the old value; later ones append.
        std::string next = typed_ ? text_ : std::string();
        typed_ = true;
        // Nine digits at most, so the number fits a 32-bit int; a tenth is dropped, though
        // onChanged still runs.
        if (next.size() < 9) next.push_back(static_cast<char>(e.keyCode));
        SetText(next);
        return true;
    }
    return false;
}

Vec2 NumberField::screenCenter() const {
    box->rectTransform()->applyLayoutUpwards();
    return box->rectTransform()->screenBounds().center();
}

bool NumberField::ContainsScreenPoint(Vec2 p) const {
    box->rectTransform()->applyLayoutUpwards();
    return box->rectTransform()->containsScreenPoint(p);
}

void NumberField::onPointerClick(PointerEventData&) { Focus(); }

void NumberField::onDestroy() {
    // A destroyed field must not stay in the slot, or the next Focus would call into freed memory;
    // no commit runs here.
    if (focusedSlot() == this) focusedSlot() = nullptr;
}

void NumberField::refresh() {
    using L = EditorLayout;
    if (!box || !value) return;
    const bool focused = isFocused();
    value->setText(focused ? text_ + "|" : text_);
    box->color = readOnly ? L::fieldReadOnly : focused ? L::fieldBoxFocused : L::fieldBox;
    box->borderColor = error_ ? L::fieldBoxErrorBorder : focused ? L::fieldBoxFocusBorder : L::fieldBoxBorder;
    box->borderWidth = error_ || focused ? 5 : 3;
}

}  // namespace hp
