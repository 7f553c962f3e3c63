// The settings panel: the gear opens and closes it, its switches change and
// store the sound and music switches, replay and home reach the level flow.
#include "GameUIFixture.h"
#include "player/SettingsKeys.h"
#include "ui/SettingField.h"
#include "ui/ToggleSwitch.h"

namespace hp::test {
namespace {

// The tests work the settings panel through taps on its handle, switches and buttons, then compare
// three places: the panel's own state, the values in store and the counters in flow. The panel
// opens and closes over time, so isOpen and the content's active state are read after a wait.
// CanToggle is the gate that other popups close to keep the panel shut.
TEST_F(GameUITest, GearOpensAndClosesThePanel) {
    SettingField* s = ui->settingField;
    EXPECT_FALSE(s->content->activeSelf());
    tap(s->handle);
    seconds(0.4);
    EXPECT_TRUE(s->isOpen());
    EXPECT_TRUE(s->content->activeSelf());
    tap(s->handle);
    seconds(0.6);
    EXPECT_FALSE(s->isOpen());
    EXPECT_FALSE(s->content->activeSelf());
    tap(s->handle);
    seconds(0.4);
    // A tap on a bare screen position instead of a control, which must close the panel just as the
    // handle does.
    tap(Vec2{600, 300});  // anywhere else
    seconds(0.6);
    EXPECT_FALSE(s->content->activeSelf());
    s->CanToggle = false;
    tap(s->handle);
    seconds(0.4);
    EXPECT_FALSE(s->isOpen()) << "blocked while a question is open";
}

TEST_F(GameUITest, SwitchesToggleAndPersistThroughTheAudioSwitches) {
    const struct {
        ToggleSwitch* SettingField::*sw;
        std::string_view key;
    } cases[] = {{&SettingField::tgSound, SettingsKeys::SoundOn}, {&SettingField::tgMusic, SettingsKeys::MusicOn}};
    for (const auto& c : cases) {
        SettingField* s = ui->settingField;
        tap(s->handle);
        seconds(0.4);
        ToggleSwitch* sw = s->*(c.sw);
        ASSERT_TRUE(sw->isOn()) << c.key << " is on by default";
        tap(sw->gameObject());
        EXPECT_FALSE(sw->isOn());
        // The default is the opposite of the expected value, so a key that was never written reads
        // as 1 and fails. The check for 1 further down uses 0 in the same way.
        EXPECT_EQ(store->GetInt(c.key, 1), 0);
        // A second store built from the same file sees only what has reached the disk, not what
        // the first one holds in memory.
        SettingsStore reread((dir / "settings.txt").string());
        EXPECT_EQ(reread.GetInt(c.key, 1), 0) << c.key << " is written to the file at once";
        tap(sw->gameObject());
        EXPECT_TRUE(sw->isOn());
        EXPECT_EQ(SettingsStore((dir / "settings.txt").string()).GetInt(c.key, 0), 1);
        // Closes the panel, since the next round's first tap on the handle would otherwise shut it
        // instead of opening it.
        tap(s->handle);
        seconds(0.6);
    }
}

TEST_F(GameUITest, SwitchesShowTheStoredStateWhenThePanelOpens) {
    // Written straight to the store before the panel opens, so the switch can only be right if
    // showing the panel reads the stored value.
    store->SetInt(SettingsKeys::MusicOn, 0);
    ui->settingField->Show();
    seconds(0.4);
    EXPECT_FALSE(ui->settingField->tgMusic->isOn());
    EXPECT_TRUE(ui->settingField->tgSound->isOn());
}

TEST_F(GameUITest, ReplayAndHomeOnThePanelReachTheLevelFlow) {
    SettingField* s = ui->settingField;
    tap(s->handle);
    seconds(0.4);
    // The entries are reached by position, 2 for replay and 3 for home, so reordering the widgets
    // breaks this test.
    tap(s->widgets[2]->gameObject());
    EXPECT_EQ(flow.replay, 1);
    seconds(0.6);
    EXPECT_FALSE(s->isOpen());
    // Replay has closed the panel, so it must be opened again before home can be pressed.
    tap(s->handle);
    seconds(0.4);
    tap(s->widgets[3]->gameObject());
    EXPECT_EQ(flow.quit, 1) << "home asks the level flow to quit";
}

}  // namespace
}  // namespace hp::test
