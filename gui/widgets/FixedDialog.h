#pragma once

// The title bar of a dialog of fixed size: no maximise and no context-help
// button, and the window manager told that it cannot be resized.

#include <QWidget>

inline void HM_SetFixedDialogFlags(QWidget* dialog)
{
    Qt::WindowFlags flags = dialog->windowFlags();
    flags &= ~(Qt::WindowContextHelpButtonHint | Qt::WindowMaximizeButtonHint);
    flags |= Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint;
    dialog->setWindowFlags(flags);
}
