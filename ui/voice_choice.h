#pragma once
// The voice of the clips as two settings of the window menu that the settings remember: Clear
// Voice, the full-bandwidth clips, and Slow Voice, the clips spoken slower, with the reading
// timer's period longer to match. Both off by default: the program's own voice.
//
// The choice is made for the whole program through sound/kana_voice.h, so that every clip played
// by PlayKanaSound (chart, reading, quiz, the chart of voiced and combined kana, any practice)
// is of the chosen voice; what else depends on it asks CurrentKanaVoice().
//
//   VoiceChoice voice;              // the voice as the settings remember it, chosen at once
//   voice.AddMenuItems(windowMenu);  // in the main window's constructor
//   SetTimer(TIMER_READ, voice.ReadInterval(), nullptr);

#include <QCoreApplication>

#include "platform/win_types.h"

class WindowMenu;

class VoiceChoice {
    Q_DECLARE_TR_FUNCTIONS(VoiceChoice)

public:
    // Chooses the voice the settings remember.
    VoiceChoice();

    // The two settings: flipping one chooses the voice for the next clip and remembers it.
    void AddMenuItems(WindowMenu& menu);

    // The reading timer's period for the chosen voice.
    UINT ReadInterval() const;
};
