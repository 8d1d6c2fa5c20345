#pragma once

// The extra scale of icons and fixed sizes on high-density screens. The
// toolkit's device pixel ratio already does that work on this platform, so
// the factor is 1.0; a test may set another to see what a window does.

class QWidget;

double HM_DpiScaleFactor();
void HM_SetDpiScaleFactorForTest(double factor);
// Every label inside the widget whose size is fixed (minimum equals maximum)
// gets both sizes times the factor, each side rounded half away from zero;
// nothing at 1.0.
void HM_DpiScaleFixedLabels(QWidget* widget);
