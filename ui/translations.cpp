#include "ui/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

// Loads file (by QTranslator's rules for the locale's languages) from folder into a translator
// owned by the application; false when there is none for the language.
bool Install(const QString& file, const QString& folder) {
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QLocale(), file, QStringLiteral("_"), folder)) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

// The resource script's texts that the framework shows in the desktop's language (the string
// table, the version's texts), named here for lupdate.
[[maybe_unused]] constexpr const char* kResourceTexts[] = {
    QT_TRANSLATE_NOOP("Resources", "SORONEのZELKA情報(&A)..."),
    QT_TRANSLATE_NOOP("Resources", "五十音図の音を聞く学習用プログラム"),
    QT_TRANSLATE_NOOP("Resources", "話す五十音図 sorone2005"),
};

}  // namespace

QString TranslateBeforeStart(const char* context, const char* source) {
    QTranslator translator;
    if (translator.load(QLocale(), QStringLiteral("sorone"), QStringLiteral("_"),
                        QStringLiteral(":/i18n"))) {
        const QString text = translator.translate(context, source);
        if (!text.isEmpty()) return text;
    }
    return QString::fromUtf8(source);
}

bool InstallTranslations() {
    if (!QCoreApplication::instance()) return false;
    Install(QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    return Install(QStringLiteral("sorone"), QStringLiteral(":/i18n"));
}
