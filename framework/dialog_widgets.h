#pragma once
// The widgets a dialog template is built into. Each offers its input (keys, mouse buttons) to
// the pre-translation of the dialog it belongs to before handling it, and reports clicks to its
// dialog as WM_COMMAND.

#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include "framework/dialog_template.h"

class CWnd;
class QPainter;

// Offers an input event for widget to its top-level window's pre-translation, then gives the
// window menu (Alt+Space), the focused control's context menu (Shift+F10, the Menu key) and the
// Help command (F1). True when the event was taken.
bool RouteInputEvent(QWidget* widget, QEvent* event);

template <class Base>
class RoutedWidget : public Base {
public:
    using Base::Base;

protected:
    bool event(QEvent* e) override;
};

class DialogWindow : public RoutedWidget<QWidget> {
public:
    DialogWindow(CWnd* owner, const DialogTemplate& tmpl, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    CWnd* m_owner;
};

class PushButton : public RoutedWidget<QPushButton> {
public:
    PushButton(const QString& text, QWidget* parent) : RoutedWidget(text, parent) {}

    // The label written fScale times the button's font size (1 unless set), for a one-sign
    // label ("↓") that should fill its button; the button's font itself stays the window's.
    void SetLabelScale(qreal fScale);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont LabelFont() const;

    qreal m_fLabelScale = 1.0;
};

// text as the one line of an edit box: each line break (CR LF, LF, CR, U+2028 or U+2029) becomes
// one space, so that the lines stay apart, and the line breaks that end text are left out. Text
// without a line break is returned as it is.
QString SingleLineText(const QString& text);

// An edit control: one line. A paste (the paste keys, the menu's Paste, the middle button's paste
// of the selection) of text with line breaks inserts its SingleLineText, as one step of undo;
// text without them is pasted as the line edit pastes it.
class EditBox : public RoutedWidget<QLineEdit> {
public:
    using RoutedWidget::RoutedWidget;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Pastes the text of the clipboard's mode as one line when it has line breaks, at the cursor
    // with bAtCursor (the selection dropped first), else over the selection; false, and nothing
    // done, when it has none: then the line edit pastes it itself.
    bool PasteLines(QClipboard::Mode mode, bool bAtCursor);
    // Starts a new step of undo at the cursor; the selection stays.
    void SeparateUndo();
};

class IconStatic : public RoutedWidget<QLabel> {
public:
    IconStatic(bool bNotify, QWidget* parent) : RoutedWidget(parent), m_bNotify(bNotify) {}

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    bool m_bNotify;
};

// The focus of a flat button (a chart's cell): a two-pixel frame along its edge in color, clear of
// what is written inside.
void DrawEdgeFocusFrame(QPainter& p, const QRect& rect, const QColor& color);

// Builds the template's controls as children of window, in tab order, each sized in the
// template font's dialog units.
void CreateDialogControls(CWnd* owner, QWidget* window, const DialogTemplate& tmpl);
// Places and sizes the template's controls anew in the dialog units of window's font (after
// the font has changed).
void LayoutDialogControls(QWidget* window, const DialogTemplate& tmpl);
