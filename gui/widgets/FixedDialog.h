#pragma once

// The title bar of a dialog of fixed size: no maximise and no context-help
// button, and the window manager told that it cannot be resized.

#include <QFont>
#include <QFontMetrics>
#include <QWidget>

inline void HM_SetFixedDialogFlags(QWidget* dialog)
{
    Qt::WindowFlags flags = dialog->windowFlags();
    flags &= ~(Qt::WindowContextHelpButtonHint | Qt::WindowMaximizeButtonHint);
    flags |= Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint;
    dialog->setWindowFlags(flags);
}

// Room a title bar takes besides the title: the window icon, the buttons and
// the frame's margins (a tool window gets the same bar from most window
// managers).
constexpr int kHmTitleBarRoom = 110;

// The width a dialog needs so that the window manager shows its whole title.
inline int HM_TitleWidth(const QWidget* dialog)
{
    QFont font = dialog->font();
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(dialog->windowTitle()) + kHmTitleBarRoom;
}

// Widens a dialog whose contents are narrower than its title; a dialog of
// fixed size stays fixed at the new width. Called once its size is final.
inline void HM_WidenForTitle(QWidget* dialog)
{
    const int need = HM_TitleWidth(dialog);
    if (dialog->width() >= need)
        return;
    if (dialog->minimumWidth() == dialog->maximumWidth())
        dialog->setFixedWidth(need);
    else
        dialog->resize(need, dialog->height());
}
