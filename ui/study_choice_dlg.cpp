#include "ui/study_choice_dlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/settings.h"

StudyChoice LoadStudyChoice(const SoroneSettings& settings) {
    StudyChoice choice;
    choice.rows = static_cast<std::uint32_t>(settings.Get(setting::kStudyRows));
    choice.hiragana = settings.Get(setting::kStudyHiragana);
    choice.katakana = settings.Get(setting::kStudyKatakana);
    choice.basic = settings.Get(setting::kStudyBasic);
    choice.voiced = settings.Get(setting::kStudyVoiced);
    choice.combined = settings.Get(setting::kStudyCombined);
    choice.length = settings.Get(setting::kStudyLength);
    return choice;
}

void SaveStudyChoice(SoroneSettings& settings, const StudyChoice& choice) {
    settings.Set(setting::kStudyRows, static_cast<int>(choice.rows));
    settings.Set(setting::kStudyHiragana, choice.hiragana);
    settings.Set(setting::kStudyKatakana, choice.katakana);
    settings.Set(setting::kStudyBasic, choice.basic);
    settings.Set(setting::kStudyVoiced, choice.voiced);
    settings.Set(setting::kStudyCombined, choice.combined);
    settings.Set(setting::kStudyLength, choice.length);
}

namespace {

constexpr const char* kRowKana[STUDY_ROW_COUNT] = {"あ", "か", "さ", "た", "な",
                                                   "は", "ま", "や", "ら", "わ"};

QCheckBox* Box(const QString& text, const QString& name, QLayout* layout) {
    auto* box = new QCheckBox(text);
    box->setObjectName(name);
    layout->addWidget(box);
    return box;
}

}  // namespace

StudyChoiceDlg::StudyChoiceDlg(const StudyChoice& choice, bool bNaturalVoicing, QWidget* parent)
    : QDialog(parent), m_bNatural(bNaturalVoicing) {
    setWindowTitle(tr("Study Choice"));
    if (parent) setFont(parent->font());
    auto* layout = new QVBoxLayout(this);

    auto* rowsBox = new QGroupBox(tr("Rows"));
    auto* rows = new QGridLayout(rowsBox);
    for (int r = 0; r < STUDY_ROW_COUNT; ++r) {
        m_rows[static_cast<std::size_t>(r)] = new QCheckBox(QString::fromUtf8(kRowKana[r]));
        m_rows[static_cast<std::size_t>(r)]->setObjectName(QStringLiteral("row%1").arg(r));
        rows->addWidget(m_rows[static_cast<std::size_t>(r)], r / 5, r % 5);
    }
    auto* presets = new QHBoxLayout;
    auto* firstFive = new QPushButton(tr("&First Five Rows"));
    firstFive->setObjectName(QStringLiteral("firstFive"));
    auto* allRows = new QPushButton(tr("&All Rows"));
    allRows->setObjectName(QStringLiteral("allRows"));
    for (QPushButton* b : {firstFive, allRows}) {
        b->setAutoDefault(false);
        presets->addWidget(b);
    }
    rows->addLayout(presets, 2, 0, 1, 5);
    layout->addWidget(rowsBox);

    auto* scriptsBox = new QGroupBox(tr("Script"));
    auto* scripts = new QHBoxLayout(scriptsBox);
    m_hiragana = Box(tr("&Hiragana"), QStringLiteral("hiragana"), scripts);
    m_katakana = Box(tr("&Katakana"), QStringLiteral("katakana"), scripts);
    layout->addWidget(scriptsBox);

    auto* groupsBox = new QGroupBox(tr("Kana"));
    auto* groups = new QHBoxLayout(groupsBox);
    m_basic = Box(tr("&Basic"), QStringLiteral("basic"), groups);
    m_voiced = Box(tr("&Voiced"), QStringLiteral("voiced"), groups);
    m_combined = Box(tr("&Combined"), QStringLiteral("combined"), groups);
    layout->addWidget(groupsBox);
    if (!m_bNatural) {
        const QString why = tr("Voiced and combined kana need natural voicing");
        for (QCheckBox* b : {m_voiced, m_combined}) {
            b->setEnabled(false);
            b->setToolTip(why);
        }
    }

    auto* lengthRow = new QHBoxLayout;
    auto* lengthLabel = new QLabel(tr("&Questions per round:"));
    m_length = new QComboBox;
    m_length->setObjectName(QStringLiteral("length"));
    for (int n : STUDY_LENGTHS) m_length->addItem(QString::number(n), n);
    lengthLabel->setBuddy(m_length);
    lengthRow->addWidget(lengthLabel);
    lengthRow->addWidget(m_length);
    layout->addLayout(lengthRow);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    Show(choice);
    const auto preset = [this](const StudyChoice& rowsOf) {
        StudyChoice c = Choice();
        c.rows = rowsOf.rows;
        Show(c);
    };
    connect(firstFive, &QPushButton::clicked, this, [=] { preset(StudyChoice::FirstFiveRows()); });
    connect(allRows, &QPushButton::clicked, this, [=] { preset(StudyChoice::AllRows()); });
    for (QCheckBox* b : m_rows) connect(b, &QCheckBox::toggled, this, [this] { UpdateOk(); });
    for (QCheckBox* b : {m_hiragana, m_katakana, m_basic, m_voiced, m_combined})
        connect(b, &QCheckBox::toggled, this, [this] { UpdateOk(); });
}

void StudyChoiceDlg::Show(const StudyChoice& choice) {
    for (int r = 0; r < STUDY_ROW_COUNT; ++r)
        m_rows[static_cast<std::size_t>(r)]->setChecked(choice.rows >> r & 1u);
    m_hiragana->setChecked(choice.hiragana);
    m_katakana->setChecked(choice.katakana);
    m_basic->setChecked(choice.basic);
    m_voiced->setChecked(choice.voiced);
    m_combined->setChecked(choice.combined);
    m_length->setCurrentIndex(std::max(0, m_length->findData(choice.length)));
    UpdateOk();
}

StudyChoice StudyChoiceDlg::Choice() const {
    StudyChoice choice;
    choice.rows = 0;
    for (int r = 0; r < STUDY_ROW_COUNT; ++r)
        if (m_rows[static_cast<std::size_t>(r)]->isChecked()) choice.rows |= 1u << r;
    choice.hiragana = m_hiragana->isChecked();
    choice.katakana = m_katakana->isChecked();
    choice.basic = m_basic->isChecked();
    choice.voiced = m_voiced->isChecked();
    choice.combined = m_combined->isChecked();
    choice.length = m_length->currentData().toInt();
    return choice;
}

void StudyChoiceDlg::UpdateOk() {
    if (m_ok) m_ok->setEnabled(!StudyPool(Choice(), m_bNatural).empty());
}
