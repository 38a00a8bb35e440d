#pragma once
// The text box's mark of what is being read: a band in the desktop's highlight colour drawn over
// some characters of the box, apart from the box's selection and cursor, so that typing edits
// the text as usual while a mark is shown.
//
//   BoxMark mark;
//   mark.Attach(lineEdit);
//   mark.Set(BoxRange{3, 5});  // painted before the call returns
//   mark.Set(std::nullopt);    // gone

#include <QFont>
#include <QPointer>
#include <QRect>
#include <QString>
#include <memory>
#include <optional>

#include "ui/box_text_map.h"

class QLineEdit;
class QTextLayout;
class QWidget;

class BoxMark {
public:
    BoxMark();
    ~BoxMark();
    BoxMark(const BoxMark&) = delete;
    BoxMark& operator=(const BoxMark&) = delete;

    // Draws over box from now on (null: nowhere); a mark set before is dropped.
    void Attach(QLineEdit* box);
    // Marks the box's characters in range (UTF-16 units of its text), or nothing; repainted at
    // once, because playback right after it keeps the window busy.
    void Set(std::optional<BoxRange> range);
    std::optional<BoxRange> Get() const { return m_range; }
    // Where the mark is drawn in the box's coordinates: the part of the band that is in view
    // (empty when there is no mark, or none of it is in view).
    QRect Area() const;

private:
    class Overlay;
    // The box's text laid out on one line in its font, made again only when either changes:
    // a long text takes a while to lay out, and the mark moves at every clip.
    const QTextLayout* Layout() const;

    QPointer<QLineEdit> m_box;
    mutable std::unique_ptr<QTextLayout> m_layout;
    mutable QString m_layoutText;
    mutable QFont m_layoutFont;
    QPointer<QWidget> m_overlay;
    std::optional<BoxRange> m_range;
};
