#include "framework/dialog_widgets.h"

#include <qdrawutil.h>

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QUrl>
#include <algorithm>
#include <memory>

#include "framework/contrast.h"
#include "framework/dialog_units.h"
#include "framework/icon.h"
#include "framework/menu.h"
#include "framework/messages.h"
#include "framework/resources.h"
#include "framework/wnd.h"
#include "platform/drop.h"

namespace {

bool IsInput(const QEvent* e) {
    switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
            return true;
        default:
            return false;
    }
}

WPARAM VirtualKey(int key) {
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return VK_RETURN;
        case Qt::Key_Escape:
            return VK_ESCAPE;
        case Qt::Key_Space:
            return VK_SPACE;
        case Qt::Key_F1:
            return VK_F1;
        default:
            if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z))
                return static_cast<WPARAM>(key);
            return 0xFF;  // a key the program never tests
    }
}

bool TranslateInput(QWidget* widget, QEvent* e, MSG& msg) {
    msg = MSG{reinterpret_cast<HWND>(widget), 0, 0, 0};
    switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            auto* k = static_cast<QKeyEvent*>(e);
            const bool alt = k->modifiers() & Qt::AltModifier;
            const bool down = e->type() == QEvent::KeyPress;
            msg.message =
                alt ? (down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (down ? WM_KEYDOWN : WM_KEYUP);
            msg.wParam = VirtualKey(k->key());
            return true;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease: {
            auto* m = static_cast<QMouseEvent*>(e);
            const bool down = e->type() == QEvent::MouseButtonPress;
            if (m->button() == Qt::LeftButton)
                msg.message = down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
            else if (m->button() == Qt::RightButton)
                msg.message = down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
            else
                return false;
            const QPoint p = m->position().toPoint();
            msg.lParam = static_cast<LPARAM>((p.x() & 0xFFFF) | ((p.y() & 0xFFFF) << 16));
            return true;
        }
        default:
            return false;
    }
}

// An input event that a child did not take and that Qt now hands to its parent: it has been
// offered already.
const QEvent* g_passedUp = nullptr;

void SendClick(QWidget* control) {
    CWnd* top = CWnd::FromWidget(control->window());
    if (!top) return;
    const int id = control->property("soroneCtrlId").toInt();
    top->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(control));
}

// Shift+F10 and the Menu key ask for the focused control's context menu.
bool IsContextMenuKey(const QEvent* e) {
    if (e->type() != QEvent::KeyPress) return false;
    const auto* k = static_cast<const QKeyEvent*>(e);
    return k->key() == Qt::Key_Menu ||
           (k->key() == Qt::Key_F10 && (k->modifiers() & Qt::ShiftModifier));
}

// Asks widget for its context menu as the keyboard does, at its text cursor (or its middle);
// a control without a menu of its own passes the request on to its window.
void RequestContextMenu(QWidget* widget) {
    const QPoint pos = widget->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    QContextMenuEvent request(QContextMenuEvent::Keyboard, pos, widget->mapToGlobal(pos));
    QCoreApplication::sendEvent(widget, &request);
}

}  // namespace

bool RouteInputEvent(QWidget* widget, QEvent* event) {
    CWnd* top = CWnd::FromWidget(widget->window());
    MSG msg;
    if (!top || !TranslateInput(widget, event, msg)) return false;
    if (top->PreTranslateMessage(&msg)) return true;
    if (IsContextMenuKey(event)) {
        RequestContextMenu(widget);
        return true;
    }
    if (msg.message == WM_SYSKEYDOWN && msg.wParam == VK_SPACE && top->GetSystemMenu(FALSE)) {
        const QPoint p = top->GetWidget()->mapToGlobal(QPoint(0, 0));
        top->ShowSystemMenu(POINT{p.x(), p.y()});
        return true;
    }
    if (msg.message == WM_KEYDOWN && msg.wParam == VK_F1) {
        top->SendMessage(WM_COMMAND, ID_HELP);
        return true;
    }
    return false;
}

template <class Base>
bool RoutedWidget<Base>::event(QEvent* e) {
    if (!IsInput(e)) return Base::event(e);
    const bool offered = e == g_passedUp;
    g_passedUp = nullptr;
    if (!offered && RouteInputEvent(this, e)) return true;
    const bool result = Base::event(e);
    if (!e->isAccepted() && !this->isWindow()) g_passedUp = e;
    return result;
}

template class RoutedWidget<QWidget>;
template class RoutedWidget<QPushButton>;
template class RoutedWidget<QLineEdit>;
template class RoutedWidget<QLabel>;

DialogWindow::DialogWindow(CWnd* owner, const DialogTemplate& tmpl, QWidget* parent)
    : RoutedWidget(parent), m_owner(owner) {
    Qt::WindowFlags flags = (tmpl.exStyle & WS_EX_APPWINDOW) ? Qt::Window : Qt::Dialog;
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (tmpl.style & WS_SYSMENU) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (tmpl.style & WS_MINIMIZEBOX) flags |= Qt::WindowMinimizeButtonHint;
    setWindowFlags(flags);
    setWindowTitle(QString::fromUtf8(tmpl.caption ? tmpl.caption : ""));
    setAcceptDrops(tmpl.exStyle & WS_EX_ACCEPTFILES);
}

void DialogWindow::paintEvent(QPaintEvent*) { m_owner->SendMessage(WM_PAINT); }

void DialogWindow::closeEvent(QCloseEvent* event) {
    // A close request is a message to the window, which decides; the widget stays.
    event->ignore();
    m_owner->SendMessage(WM_CLOSE);
}

// Context menu requests that no control takes (all but the text box's) open the window menu:
// a right click anywhere on the window, on its buttons too, reaches it.
void DialogWindow::contextMenuEvent(QContextMenuEvent* event) {
    const QPoint p = event->globalPos();
    m_owner->ShowSystemMenu(POINT{p.x(), p.y()});
}

void EditBox::contextMenuEvent(QContextMenuEvent* event) {
    // The edit box's own items, then the window menu's in a submenu: there its items keep
    // their mnemonics, which would clash with the edit items' (Copy and Close both C) in one
    // menu.
    const std::unique_ptr<QMenu> menu(createStandardContextMenu());
    // Its Paste pastes lines as the paste keys do (Qt connects the item by name in some versions,
    // by member in others).
    for (QAction* action : menu->actions())
        if (QObject::disconnect(action, SIGNAL(triggered()), this, SLOT(paste())) ||
            QObject::disconnect(action, &QAction::triggered, this, &QLineEdit::paste))
            QObject::connect(action, &QAction::triggered, this, [this] {
                if (!PasteLines(QClipboard::Clipboard, false)) paste();
            });
    CWnd* top = CWnd::FromWidget(window());
    if (CMenu* windowMenu = top ? top->GetSystemMenu(FALSE) : nullptr) {
        menu->addSeparator();
        QMenu* items = menu->addMenu(QCoreApplication::translate("EditBox", "&Window"));
        items->menuAction()->setObjectName(QStringLiteral("windowMenu"));
        windowMenu->AddShownItemsTo(*items);
    }
    menu->exec(event->globalPos());
}

QString SingleLineText(const QString& text) {
    const auto isBreak = [](QChar c) {
        return c == u'\n' || c == u'\r' || c == QChar::LineSeparator ||
               c == QChar::ParagraphSeparator;
    };
    if (std::none_of(text.begin(), text.end(), isBreak)) return text;
    qsizetype end = text.size();
    while (end > 0 && isBreak(text[end - 1])) --end;
    QString line;
    line.reserve(end);
    for (qsizetype i = 0; i < end; ++i) {
        if (!isBreak(text[i])) {
            line += text[i];
            continue;
        }
        line += u' ';
        // What is kept never ends with a break: a CR has a character after it.
        if (text[i] == u'\r' && text[i + 1] == u'\n') ++i;
    }
    return line;
}

void EditBox::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste) && !isReadOnly()) {
        // Ctrl+Shift+Insert, a paste key only where X11's keys are used, pastes the selection.
        const bool selection = event->key() == Qt::Key_Insert &&
                               event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier);
        if (PasteLines(selection ? QClipboard::Selection : QClipboard::Clipboard, false)) {
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void EditBox::mouseReleaseEvent(QMouseEvent* event) {
    // The middle button pastes the selection at the cursor where the desktop has a selection.
    if (event->button() == Qt::MiddleButton && !isReadOnly() &&
        QGuiApplication::clipboard()->supportsSelection() &&
        PasteLines(QClipboard::Selection, true)) {
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

bool EditBox::PasteLines(QClipboard::Mode mode, bool bAtCursor) {
    const QString text = QGuiApplication::clipboard()->text(mode);
    const QString line = SingleLineText(text);
    if (line == text) return false;
    if (bAtCursor) deselect();
    SeparateUndo();
    insert(line);  // over the selection
    SeparateUndo();
    return true;
}

void EditBox::SeparateUndo() {
    // The line edit starts a new step of undo when its cursor moves: off and back again.
    if (text().isEmpty()) return;
    const int start = selectionStart();
    const int length = selectionLength();
    const int at = cursorPosition();
    setCursorPosition(at > 0 ? at - 1 : at + 1);
    setCursorPosition(at);
    if (start < 0) return;
    if (at == start)
        setSelection(start + length, -length);
    else
        setSelection(start, length);
}

namespace {

std::vector<std::string> LocalFiles(const QMimeData* data) {
    std::vector<std::string> paths;
    if (!data || !data->hasUrls()) return paths;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile()) paths.push_back(QFile::encodeName(url.toLocalFile()).toStdString());
    return paths;
}

}  // namespace

void DialogWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (!LocalFiles(event->mimeData()).empty()) event->acceptProposedAction();
}

void DialogWindow::dragMoveEvent(QDragMoveEvent* event) {
    if (!LocalFiles(event->mimeData()).empty()) event->acceptProposedAction();
}

void DialogWindow::dropEvent(QDropEvent* event) {
    std::vector<std::string> paths = LocalFiles(event->mimeData());
    if (paths.empty()) return;
    event->acceptProposedAction();
    const std::unique_ptr<HDROP__, void (*)(HDROP)> hDrop(CreateDropHandle(std::move(paths)),
                                                          DragFinish);
    m_owner->DeliverMessage(
        MSG{m_owner->GetSafeHwnd(), WM_DROPFILES, reinterpret_cast<WPARAM>(hDrop.get()), 0});
}

namespace {

// The focus of a button: a dotted frame inside its edge, in the text's colour.
void DrawFocusFrame(QPainter& p, const QRect& rect, const QColor& color) {
    p.setPen(QPen(color, 1, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(rect.adjusted(2, 2, -3, -3));
}

}  // namespace

void DrawEdgeFocusFrame(QPainter& p, const QRect& rect, const QColor& color) {
    p.setPen(QPen(color, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(rect).adjusted(1, 1, -1, -1));
}

void PushButton::SetLabelScale(qreal fScale) {
    m_fLabelScale = fScale;
    update();
}

QFont PushButton::LabelFont() const {
    QFont f = font();
    if (m_fLabelScale == 1.0) return f;
    if (f.pixelSize() > 0)
        f.setPixelSize(std::max(1, qRound(f.pixelSize() * m_fLabelScale)));
    else
        f.setPointSizeF(f.pointSizeF() * m_fLabelScale);
    return f;
}

void PushButton::paintEvent(QPaintEvent* event) {
    const QPalette& pal = palette();
    if (isFlat()) {
        // A flat button: a one-pixel frame around the button face, pressed or checked darker.
        QPainter p(this);
        p.setFont(LabelFont());
        p.fillRect(rect(), (isDown() || isChecked()) ? pal.mid() : pal.button());
        p.setPen(pal.color(QPalette::Dark));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        p.setPen(pal.color(QPalette::ButtonText));
        p.drawText(rect(), Qt::AlignCenter | Qt::TextShowMnemonic, text());
        if (hasFocus()) DrawEdgeFocusFrame(p, rect(), pal.color(QPalette::ButtonText));
        return;
    }
    if (isCheckable() && isChecked()) {
        // A push-like check box that is on: sunk into the window and in the desktop's highlight
        // colour, so that it cannot be taken for one that is off.
        QPainter p(this);
        p.setFont(LabelFont());
        const QBrush face = pal.brush(QPalette::Highlight);
        qDrawShadePanel(&p, rect(), pal, true, 1, &face);
        const QColor ink = ReadableTextOn(face.color(), pal.color(QPalette::HighlightedText));
        p.setPen(ink);
        p.drawText(rect().translated(1, 1), Qt::AlignCenter | Qt::TextShowMnemonic, text());
        if (hasFocus()) DrawFocusFrame(p, rect(), ink);
        return;
    }
    if (m_fLabelScale == 1.0) {
        QPushButton::paintEvent(event);
    } else {
        // As QPushButton paints itself, with the label's font.
        QStylePainter p(this);
        p.setFont(LabelFont());
        QStyleOptionButton option;
        initStyleOption(&option);
        option.fontMetrics = QFontMetrics(LabelFont());
        p.drawControl(QStyle::CE_PushButton, option);
    }
    // The style shows focus only after keyboard navigation, and faintly; show it always.
    if (hasFocus()) {
        QPainter p(this);
        DrawFocusFrame(p, rect().adjusted(1, 1, -1, -1), pal.color(QPalette::ButtonText));
    }
}

void IconStatic::mousePressEvent(QMouseEvent* event) {
    if (m_bNotify && event->button() == Qt::LeftButton)
        SendClick(this);
    else
        QLabel::mousePressEvent(event);
}

void CreateDialogControls(CWnd* owner, QWidget* window, const DialogTemplate& tmpl) {
    (void)owner;
    for (const DialogItem& item : tmpl.items) {
        QWidget* w = nullptr;
        const QString text = QString::fromUtf8(item.text ? item.text : "");
        switch (item.cls) {
            case ControlClass::Button: {
                auto* b = new PushButton(text, window);
                const DWORD kind = item.style & 0x000F;
                b->setFlat(item.style & BS_FLAT);
                b->setCheckable(kind == BS_AUTOCHECKBOX);
                b->setDefault(kind == BS_DEFPUSHBUTTON);
                b->setAutoDefault(false);
                QObject::connect(b, &QPushButton::clicked, b, [b] { SendClick(b); });
                w = b;
                break;
            }
            case ControlClass::Edit: {
                auto* e = new EditBox(window);
                e->setFrame(item.style & WS_BORDER);
                // Dropped files go to the window, not into the text.
                e->setAcceptDrops(false);
                // Selected text (and what the program marks with the selection) written in a
                // colour that reads on the highlight.
                QPalette pal = e->palette();
                for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
                    pal.setColor(group, QPalette::HighlightedText,
                                 ReadableTextOn(pal.color(group, QPalette::Highlight),
                                                pal.color(group, QPalette::HighlightedText)));
                e->setPalette(pal);
                w = e;
                break;
            }
            case ControlClass::Static: {
                auto* s = new IconStatic(item.style & SS_NOTIFY, window);
                if ((item.style & 0x000F) == SS_ICON) {
                    const int group = text.startsWith(u'#') ? text.mid(1).toInt() : 0;
                    const int cx = GetSystemMetrics(SM_CXICON);
                    const int cy = GetSystemMetrics(SM_CYICON);
                    s->setPixmap(
                        IconOf(LoadIconA(nullptr, MAKEINTRESOURCEA(group))).pixmap(cx, cy));
                    // An icon control takes the size of its icon.
                    s->setFixedSize(cx, cy);
                } else {
                    s->setText(text);
                }
                s->setAutoFillBackground(!(item.exStyle & WS_EX_TRANSPARENT));
                w = s;
                break;
            }
        }
        w->setProperty("soroneCtrlId", static_cast<int>(item.id));
        w->setFocusPolicy((item.style & WS_TABSTOP) ? Qt::StrongFocus : Qt::NoFocus);
    }
    LayoutDialogControls(window, tmpl);
}

void LayoutDialogControls(QWidget* window, const DialogTemplate& tmpl) {
    const DialogBaseUnits units = BaseUnitsOf(window->font());
    const QList<QWidget*> controls = window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (const DialogItem& item : tmpl.items) {
        const auto it = std::find_if(controls.begin(), controls.end(), [&](const QWidget* c) {
            return c->property("soroneCtrlId").toInt() == static_cast<int>(item.id);
        });
        if (it == controls.end()) continue;
        QWidget* w = *it;
        const QRect r = DialogUnitsToPixels(units, item.x, item.y, item.cx, item.cy);
        if (item.cls == ControlClass::Static && (item.style & 0x000F) == SS_ICON)
            w->move(r.topLeft());
        else
            w->setGeometry(r);
    }
}
