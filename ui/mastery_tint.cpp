/*
 * Turns a study level into a colour and a name, and paints a chart's cells by level. TintChart
 * goes from a cell to its clip, from the clip to a study item, and from the item's key to its card
 * in the schedule, whose level picks the colour.
 */
#include "ui/mastery_tint.h"

#include <cmath>

#include "study/study_item.h"
#include "ui/chart_view.h"

QColor MasteryColor(Mastery level) {
    switch (level) {
        case Mastery::New:
            break;
        case Mastery::Learning:
            return QColor(0xe6, 0x9f, 0x00);  // orange
        case Mastery::Familiar:
            return QColor(0xf0, 0xe4, 0x42);  // yellow
        case Mastery::Known:
            return QColor(0x56, 0xb4, 0xe9);  // sky blue
        case Mastery::Mastered:
            return QColor(0x00, 0x9e, 0x73);  // bluish green
    }
    return {};
}

QString MasteryName(Mastery level) {
    switch (level) {
        case Mastery::New:
            return QCoreApplication::translate("MasteryTint", "New");
        case Mastery::Learning:
            return QCoreApplication::translate("MasteryTint", "Learning");
        case Mastery::Familiar:
            return QCoreApplication::translate("MasteryTint", "Familiar");
        case Mastery::Known:
            return QCoreApplication::translate("MasteryTint", "Known");
        case Mastery::Mastered:
            return QCoreApplication::translate("MasteryTint", "Mastered");
    }
    return {};
}

void TintChart(ChartView& view, const std::vector<int>& cellClips, const StudySchedule& schedule,
               bool bKatakana, bool bOn) {
    for (int cell = 0; cell < view.CellCount(); ++cell) {
        // A cell past the end of cellClips counts as having no clip, so a list shorter than the
        // chart is not read beyond its end.
        const int clip = cell < static_cast<int>(cellClips.size())
                             ? cellClips[static_cast<std::size_t>(cell)]
                             : -1;
        const StudyItem* item = bOn ? ClipStudyItem(clip) : nullptr;
        if (item && bKatakana) item = &StudyItemIn(*item, StudyScript::Katakana);
        // Set for every cell, tinted or not: otherwise a colour from an earlier call would stay
        // when bOn turns false.
        view.SetTint(cell, item ? MasteryColor(MasteryOf(schedule.Card(item->key))) : QColor());
    }
}
