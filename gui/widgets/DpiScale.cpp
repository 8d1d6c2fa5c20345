/*
 * Keeps one scale factor for the whole process and applies it to a window's fixed-size labels; it
 * multiplies their present size, so a second call on the same widget scales them again.
 */
#include "widgets/DpiScale.h"

#include <QLabel>

#include <cmath>

namespace
{
double s_dFactor = 1.0;
} // namespace

double HM_DpiScaleFactor()
{
    return s_dFactor;
}

void HM_SetDpiScaleFactorForTest(double factor)
{
    s_dFactor = factor;
}

void HM_DpiScaleFixedLabels(QWidget* widget)
{
    const double factor = HM_DpiScaleFactor();
    if (std::fabs(factor - 1.0) < 1e-7 || !widget)
        return;
    for (QLabel* label : widget->findChildren<QLabel*>())
    {
        if (label->minimumSize() != label->maximumSize())
            continue;
        // At 1.5, a 40 by 15 label becomes 60 by 23.
        const QSize size(static_cast<int>(std::lround(label->minimumWidth() * factor)),
                         static_cast<int>(std::lround(label->minimumHeight() * factor)));
        label->setMinimumSize(size);
        label->setMaximumSize(size);
    }
}
