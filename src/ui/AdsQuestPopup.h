#pragma once
// AdsQuestPopup is the offer popup: a picture (one of `sprites`, the coin when
// the entry is empty) and a question such as "Watch a short video for 50
// coins?", with a watch button and a no button. The two buttons run the
// actions given to setIndex and leave hiding to whoever gave them.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/SimplePopup.h"

namespace hp {

class Texture;

class AdsQuestPopup : public SimplePopup {
public:
    static AdsQuestPopup* create(GameObject* parent, const std::string& name);

    std::vector<std::shared_ptr<Texture>> sprites;
    Image* picture = nullptr;
    std::function<void()> okAct;
    std::function<void()> cancelAct;

    // Shows picture `index` and connects the two buttons.
    void setIndex(int index, std::function<void()> okAction, std::function<void()> cancel);
    void onOK();
    void onCancer();
    // The back key refuses the offer (runs the cancel action).
    void OnCloseButton() override;

private:
    GameObject* coinMark_ = nullptr;
};

}  // namespace hp
