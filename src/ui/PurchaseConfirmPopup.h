#pragma once
// PurchaseConfirmPopup confirms what the player has just received: a
// picture (the coin when none is given), "x" and the quantity, a line of
// text above it, and OK. It is opened by the coin shop as its child popup.
#include <memory>
#include <string>

#include "ui/SimplePopup.h"

namespace hp {

class Texture;

class PurchaseConfirmPopup : public SimplePopup {
public:
    static PurchaseConfirmPopup* create(GameObject* parent, const std::string& name);

    Image* avatar = nullptr;
    Text* txtNum = nullptr;

    void SetUp(std::shared_ptr<Texture> spriteAvatar, int quantity);

private:
    GameObject* coinMark_ = nullptr;
};

}  // namespace hp
