#include "ui/UiSound.h"

#include "platform/Random.h"
#include "platform/audio/AudioSystem.h"

namespace hp {

void UiSound::play(const std::string& name) {
    AudioSystem* a = AudioSystem::instance();
    if (!a || !a->isOpen()) return;
    if (a->hasClip(name)) {
        a->play(name);
        return;
    }
    const auto variants = a->variantsOf(name);
    if (variants.empty()) return;
    a->play(variants[size_t(Random::range(0, int(variants.size())))]);
}

void UiSound::playEntry(const std::string& name, int index) {
    AudioSystem* a = AudioSystem::instance();
    if (!a || !a->isOpen()) return;
    const std::string entry = name + "_" + std::to_string(index + 1);
    a->play(a->hasClip(entry) ? entry : name);
}

void UiSound::playMusic(const std::string& name) {
    if (AudioSystem* a = AudioSystem::instance(); a && a->isOpen()) a->playMusic(name, true);
}

void UiSound::pauseAll() {
    if (AudioSystem* a = AudioSystem::instance(); a && a->isOpen()) a->pauseAll();
}

void UiSound::resumeAll() {
    if (AudioSystem* a = AudioSystem::instance(); a && a->isOpen()) a->resumeAll();
}

}  // namespace hp
