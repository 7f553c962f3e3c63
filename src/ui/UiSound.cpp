/*
 * Forwards sound requests to the audio controller, looking up its instance on each call so that no
 * pointer is kept past its end.
 */
#include "ui/UiSound.h"

#include "services/SoundClip.h"
#include "services/SoundController.h"
#include "services/UISfxController.h"

namespace hp {

void UiSound::play(const std::string& name) {
    if (SoundController* s = SoundController::Instance) s->PlaySingle(name);
}

void UiSound::playEntry(const std::string& name, int index) {
    SoundController* s = SoundController::Instance;
    if (!s) return;
    // A list is resolved to the one entry asked for, since its bare name would give a random clip.
    // Without a registry or a matching list the name itself is played.
    const SoundClip* list = UISfxController::Instance ? UISfxController::Instance->Find(name) : nullptr;
    if (list && list->isList())
        s->PlaySingle(SoundClip(list->Entry(index)));
    else
        s->PlaySingle(name);
}

void UiSound::playMusic(const std::string& name) {
    if (SoundController* s = SoundController::Instance) s->PlayMusic(name);
}

void UiSound::pauseAll() {
    if (SoundController* s = SoundController::Instance) s->PauseAll();
}

void UiSound::resumeAll() {
    if (SoundController* s = SoundController::Instance) s->ResumeAll();
}

}  // namespace hp
