#include "ui/voice_choice.h"

#include "reading/reader.h"
#include "sound/kana_voice.h"
#include "ui/settings.h"
#include "ui/window_menu.h"

VoiceChoice::VoiceChoice() {
    const SoroneSettings settings;
    SetKanaVoice({settings.Get(setting::kClearVoice), settings.Get(setting::kSlowVoice)});
}

void VoiceChoice::AddMenuItems(WindowMenu& menu) {
    const KanaVoice voice = CurrentKanaVoice();
    menu.AddSetting(tr("Cl&ear Voice"), voice.clear, [](bool bOn) {
        KanaVoice chosen = CurrentKanaVoice();
        chosen.clear = bOn;
        SetKanaVoice(chosen);
        SoroneSettings().Set(setting::kClearVoice, bOn);
    });
    menu.AddSetting(tr("Slo&w Voice"), voice.slow, [](bool bOn) {
        KanaVoice chosen = CurrentKanaVoice();
        chosen.slow = bOn;
        SetKanaVoice(chosen);
        SoroneSettings().Set(setting::kSlowVoice, bOn);
    });
}

UINT VoiceChoice::ReadInterval() const {
    return KanaVoiceInterval(READ_INTERVAL, CurrentKanaVoice());
}
