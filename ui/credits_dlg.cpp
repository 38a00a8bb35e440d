/*
 * Builds a box of fixed size around one rich-text label. Text joins the version resource's fields
 * and the translated credits into HTML, the constructor wraps the label in a scroll area and
 * measures it against the screen, and AddMenuItem ties the opening of the box to a menu command.
 * The size is worked out once, in the constructor, so the font and the text must be in place
 * before the measuring starts.
 */
#include "ui/credits_dlg.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "framework/resources.h"
#include "framework/wnd.h"
#include "ui/window_menu.h"

namespace {

// The version resource's texts are the resource script's (Japanese); the framework's lookup
// gives them in the desktop's language.
QString VersionText(const char* text) { return ResourceText(text ? text : ""); }

// Title and body are escaped, so they show as plain text whatever characters they hold. Both go
// into one arg call, which fills the places in a single pass: a "%2" within the title would not be
// replaced by the body.
QString Paragraph(const QString& title, const QString& body) {
    return QStringLiteral("<p><b>%1</b><br>%2</p>")
        .arg(title.toHtmlEscaped(), body.toHtmlEscaped());
}

}  // namespace

CreditsDlg::CreditsDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("Version and Credits"));
    // Set before anything is measured, because the width and the minimum height below come from
    // this font's metrics.
    if (parent) setFont(parent->font());
    auto* layout = new QVBoxLayout(this);
    // Created without a parent; scroll->setWidget takes ownership of it later.
    auto* label = new QLabel(Text());
    label->setObjectName(QStringLiteral("credits"));
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // The whole text where the screen has room for it; where it has not (a large zoom), as much as
    // fits, to scroll through, with the OK button still on the screen.
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("creditsScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // No sideways scrolling is needed, since the label wraps to the width of the viewport.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(label);
    layout->addWidget(scroll);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
    // The room on the screen, less a tenth of it for the window's frame, less the margins, the
    // button and the scroll bar.
    const QMargins margins = layout->contentsMargins();
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const QScreen* screen =
        parent && parent->screen() ? parent->screen() : QGuiApplication::primaryScreen();
    // An available area of 1920 by 1080 becomes 1728 by 972. With no screen to ask, a large square
    // stands in, so that the limit rarely matters.
    const QSize area = screen ? screen->availableGeometry().size() * 9 / 10 : QSize(4096, 4096);
    const int roomWide = area.width() - margins.left() - margins.right() - scrollBar;
    const int roomHigh = area.height() - margins.top() - margins.bottom() - layout->spacing() -
                         buttons->sizeHint().height();
    // About forty characters of the font to a line.
    const int width = std::max(std::min(fontMetrics().averageCharWidth() * 60, roomWide), 1);
    label->setMinimumWidth(width);
    const int textHeight = label->heightForWidth(width);
    // The scroll bar's width is added only when the text is too high, so the text keeps the width
    // its height was computed for. A text 1200 high in a room of 900 gives an area 900 high plus
    // the bar.
    scroll->setFixedSize(width + (textHeight > roomHigh ? scrollBar : 0),
                         std::max(std::min(textHeight, roomHigh), fontMetrics().height()));
    // Keeps the dialog at its layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QString CreditsDlg::Text() {
    QString text;
    // Without a version resource the text simply starts at the licence.
    if (const VersionResource* v = FindVersionResource()) {
        text += QStringLiteral("<p><b>%1</b><br>%2<br>%3<br>%4</p>")
                    .arg(VersionText(v->fileDescription).toHtmlEscaped(),
                         tr("Version %1").arg(QString::fromUtf8(v->fileVersion)).toHtmlEscaped(),
                         VersionText(v->comments).toHtmlEscaped(),
                         VersionText(v->legalCopyright).toHtmlEscaped());
    }
    // Paragraph escapes what tr returns, so translations of the credits must be plain text, not
    // markup.
    text += Paragraph(tr("Licence"), tr("The program is under the MIT licence."));
    text += Paragraph(
        tr("Voice"),
        tr("The kana recordings were made with Open JTalk and the HTS voice \"Mei\" (normal "
           "style), Copyright (c) 2009-2013 Nagoya Institute of Technology, Department of "
           "Computer Science, released by the MMDAgent Project Team under the Creative Commons "
           "Attribution 3.0 licence."));
    text += Paragraph(
        tr("Dictionaries"),
        tr("Readings of kanji come from MeCab (BSD, LGPL or GPL) with UniDic when it is "
           "installed (BSD, LGPL or GPL; National Institute for Japanese Language and "
           "Linguistics), or else the IPA dictionary (its own licence; Information-technology "
           "Promotion Agency, Japan)."));
    text += Paragraph(
        tr("KANJIDIC"),
        tr("Kanji that no dictionary word reads are read from KANJIDIC, the property of the "
           "Electronic Dictionary Research and Development Group, used in conformance with its "
           "licence (Creative Commons Attribution-ShareAlike 3.0)."));
    text += Paragraph(tr("KanjiVG"),
                      tr("The kana stroke data come from KanjiVG, Copyright (C) Ulrich Apel, "
                         "under the Creative Commons Attribution-ShareAlike 3.0 licence."));
    text += Paragraph(tr("Font"), tr("The window's font is IPAPGothic (IPA Font Licence)."));
    text += Paragraph(tr("Handwriting"),
                      tr("Handwriting is recognised by Zinnia, Copyright (C) 2008-2009 Taku Kudo, "
                         "under the BSD licence."));
    text += Paragraph(tr("Qt"), tr("The windows are made with the Qt toolkit, used under the GNU "
                                   "LGPL 3."));
    text += Paragraph(
        tr("Choice of readings"),
        tr("The weights that choose among the readings are learned from jsut-label (the readings "
           "of the JSUT corpus) and are under CC BY-SA 4.0, as jsut-label is."));
    return text;
}

void CreditsDlg::AddMenuItem(WindowMenu& menu, CWnd* window) {
    // The command keeps the plain pointer, so window must outlive its use in the menu. The widget
    // is looked up at each opening, which allows it to have been created anew since.
    menu.AddCommand(tr("Version and Credits..."), [window] {
        CreditsDlg box(window ? window->GetWidget() : nullptr);
        box.exec();
    });
}
