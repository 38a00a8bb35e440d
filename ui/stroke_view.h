#pragma once
// A kana's stroke order drawn in its box: the kana in light grey, then each stroke drawn along
// its path in writing order, its number at its start. In step mode one stroke is drawn at a time,
// each on NextStroke. The strokes come from the stroke table (writing/stroke_table.h).

#include <QTimer>
#include <QWidget>
#include <algorithm>

#include "writing/stroke_table.h"

class StrokeView : public QWidget {
public:
    explicit StrokeView(QWidget* parent = nullptr);

    // Shows strokes (an empty list shows the empty box) and starts drawing them from the first.
    void SetStrokes(Strokes strokes);
    // Draws the strokes again from the first (in step mode: back to before the first).
    void Replay();
    void SetStepMode(bool bOn);
    bool StepMode() const { return m_bStep; }
    // Step mode: draws the next stroke; false when all are drawn.
    bool NextStroke();
    // The drawing's progress, for its host and tests: strokes wholly drawn, and whether the
    // drawing has stopped (all drawn, or waiting for the next step).
    int DrawnStrokes() const;
    bool Drawing() const { return m_timer.isActive(); }
    // Each stroke takes nMs to draw (600 at first); the timer ticks every kTick ms.
    // (Drawing again from the first.)
    void SetStrokeTime(int nMs) {
        m_nStrokeMs = std::max(kTick, nMs);
        Replay();
    }
    static constexpr int kTick = 20;

    void SetSide(int nPixels);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void Tick();

    Strokes m_strokes;
    int m_nSide = 200;
    bool m_bStep = false;
    int m_nStopAt = 0;   // the drawing runs until this many ms of strokes are drawn
    int m_nElapsed = 0;  // ms of strokes drawn
    int m_nStrokeMs = 600;
    QTimer m_timer;
};

// Paints strokes (in the stroke table's box) into the square of side nSide at the painter's
// origin with the pen's colour: the first nWhole strokes whole, the next to fraction (0 to 1) of
// its length, and each stroke's number at its start when bNumbers is set.
class QPainter;
void PaintStrokes(QPainter& painter, const Strokes& strokes, int nSide, int nWhole, double fraction,
                  bool bNumbers);
