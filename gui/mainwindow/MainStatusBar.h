#pragma once

// The main window's status bar paints its two texts itself on every repaint:
// on the left the core's message, the readout of a dragged handle or the
// project summary with the zoom; on the right the pointer's position in the
// user's coordinates. The core asks for repaints through the callback.

#include <QStatusBar>

#include "foundation/hmString.h"

class CHmMainStatusBar : public QStatusBar
{
public:
    explicit CHmMainStatusBar(QWidget* parent);

    // The left text for the core's present state.
    CHmString LeftText() const;
    // The readout for a pointer at (x, y) in plan-image pixels; empty left of
    // or above the image's corner.
    static CHmString PointerText(double x, double y);

    // Set by the core; empty brings the project summary back.
    void SetStatusMessage(const CHmString& text) { m_sStatusMessage = text; }
    const CHmString& GetStatusMessage() const { return m_sStatusMessage; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CHmString m_sStatusMessage;
};
