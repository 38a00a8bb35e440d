#pragma once
// "Study Choice..." of the window menu: what the next rounds ask (study/study_choice.h), for the
// listening quiz (its rows and length) and the reading drill (all of it). Rows あ to わ each by a
// check box, with the presets "First Five Rows" and "All Rows"; hiragana, katakana or both;
// basic, voiced and combined kana (the last two only with natural voicing on, since only its
// clips voice them); 10, 20 or 50 questions. OK remembers the choice in the settings.

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <array>

#include "study/study_choice.h"

class SoroneSettings;

// The choice the settings remember, and remembering one.
StudyChoice LoadStudyChoice(const SoroneSettings& settings);
void SaveStudyChoice(SoroneSettings& settings, const StudyChoice& choice);

class StudyChoiceDlg : public QDialog {
    Q_DECLARE_TR_FUNCTIONS(StudyChoiceDlg)

public:
    // Shows choice; bNaturalVoicing enables the voiced and combined groups. Its check boxes are
    // named "row0" to "row9", "hiragana", "katakana", "basic", "voiced", "combined", the length
    // box "length", the preset buttons "firstFive" and "allRows".
    StudyChoiceDlg(const StudyChoice& choice, bool bNaturalVoicing, QWidget* parent);

    // The choice as the dialog shows it.
    StudyChoice Choice() const;

private:
    void Show(const StudyChoice& choice);
    // OK only for a choice that asks something.
    void UpdateOk();

    std::array<QCheckBox*, STUDY_ROW_COUNT> m_rows{};
    QCheckBox* m_hiragana;
    QCheckBox* m_katakana;
    QCheckBox* m_basic;
    QCheckBox* m_voiced;
    QCheckBox* m_combined;
    QComboBox* m_length;
    QAbstractButton* m_ok = nullptr;
    bool m_bNatural;
};
