#include "ui/writing_history.h"

#include <QDateTime>
#include <QString>

#include "study/study_item.h"

namespace {

std::string Utf8(char32_t c) { return c ? QString::fromUcs4(&c, 1).toStdString() : std::string(); }

}  // namespace

WritingHistory::WritingHistory(IAnswerSink& history, IWritingAnswers* pAlso)
    : m_history(history), m_pAlso(pAlso) {}

void WritingHistory::Answered(const WritingAnswer& answer) {
    // Only the kana the history studies (a small kana has no item of its own).
    if (const StudyItem* item = FindStudyItem(Utf8(answer.kana)))
        m_history.Record({QDateTime::currentMSecsSinceEpoch(), StudyMode::Writing, item->key,
                          Utf8(answer.recognised), answer.bRight, answer.msTaken});
    if (m_pAlso) m_pAlso->Answered(answer);
}
