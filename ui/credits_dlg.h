#pragma once
// The Version and Credits box: the program's name, version and copyright from its version
// resource, then the licences and credits of what it is made with (the recorded voice, the
// reading dictionaries, KANJIDIC, the KanjiVG stroke data when the program has it, the font,
// Zinnia, Qt and the weights of the readings' choice), in the desktop's language. Opened from
// the window menu, beside the About item, so that the credits are a click away (the About box
// shows them only to whoever catches its rocket).

#include <QCoreApplication>
#include <QDialog>
#include <QString>

class WindowMenu;
class CWnd;

class CreditsDlg : public QDialog {
    Q_DECLARE_TR_FUNCTIONS(CreditsDlg)

public:
    // Its text is in a label named "credits"; it takes parent's font (and so the window's zoom).
    explicit CreditsDlg(QWidget* parent);

    // The whole text shown, as rich text: the version first, then one paragraph per credit.
    static QString Text();

    // Adds the "Version and Credits" command to menu; it opens the box over window.
    static void AddMenuItem(WindowMenu& menu, CWnd* window);
};
