#pragma once
// The square a learner writes a kana in, with a mouse, a pen or a finger: each press, move and
// release makes a stroke. Undo takes back the last stroke, Clear all of them. Over the writing
// it can show a kana's strokes (the reference after a miss).

#include <QWidget>
#include <functional>

#include "writing/stroke_table.h"

class WritingCanvas : public QWidget {
public:
    explicit WritingCanvas(QWidget* parent = nullptr);

    // The strokes written, in the stroke table's box (kStrokeBox units across the square).
    Strokes Written() const;
    int StrokeCount() const { return static_cast<int>(m_strokes.size()); }
    void Undo();
    void Clear();
    // Shows reference over the writing, with its stroke numbers (empty: none).
    void ShowReference(Strokes reference);
    // Runs after each stroke is finished, and after Undo and Clear.
    void OnChanged(std::function<void()> changed) { m_changed = std::move(changed); }

    void SetSide(int nPixels);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void tabletEvent(QTabletEvent* e) override;
    bool event(QEvent* e) override;

private:
    void Begin(QPointF p);
    void Extend(QPointF p);
    void End();

    std::vector<std::vector<QPointF>> m_strokes;  // in pixels
    bool m_bWriting = false;
    Strokes m_reference;
    int m_nSide = 200;
    std::function<void()> m_changed;
};
