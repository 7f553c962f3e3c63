#pragma once
// AudioSwitches is what the player data owner needs of the audio controller:
// the sound and music switches, read when the save file is written and set
// (without the click sound) once it has been loaded. The audio controller
// implements it and registers itself with DataController::SetAudio.
namespace hp {

class AudioSwitches {
public:
    virtual ~AudioSwitches() = default;
    virtual bool IsSoundOn() const = 0;
    virtual bool IsMusicOn() const = 0;
    virtual void ToggleSound(bool isOn, bool withSound) = 0;
    virtual void ToggleMusic(bool isOn, bool withSound) = 0;
};

}  // namespace hp
