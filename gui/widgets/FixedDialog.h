#pragma once

// The title bar of a dialog of fixed size: no maximise and no context-help
// button, and the window manager told that it cannot be resized; its size
// fitted to wrapped texts and to values longer than their edits.

#include <QDialog>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QList>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QWidget>

#include <algorithm>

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

// Gives a fixed-size dialog the size its contents need. A wrapped label's
// height follows the width its column gets, which is known only once the
// other rows are laid out: each is given the height of its lines at that
// width, and the dialog sized again around them.
inline void HM_FitFixedDialog(QDialog* dialog)
{
    dialog->setMinimumSize(0, 0);
    dialog->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    QList<QLabel*> wrapped;
    for (QLabel* label : dialog->findChildren<QLabel*>())
        if (label->wordWrap())
        {
            label->setMinimumHeight(0);
            if (label->isVisibleTo(dialog))
                wrapped << label;
        }
    dialog->adjustSize();
    if (!wrapped.isEmpty() && dialog->layout())
    {
        dialog->layout()->activate();
        for (QLabel* label : wrapped)
            label->setMinimumHeight(label->heightForWidth(label->width()));
        dialog->adjustSize();
    }
    // The height a layout of wrapped texts gives for the width may fall short
    // of the least its other rows need.
    dialog->setFixedSize(dialog->size().expandedTo(dialog->minimumSizeHint()));
}

// The width an edit needs to show the text whole: the text, the two pixels
// the edit keeps each side of it, one for the cursor, its margins and frame.
inline int HM_EditWidthForText(const QLineEdit* edit, const QString& text)
{
    QStyleOptionFrame frame;
    frame.initFrom(edit);
    frame.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, edit) : 0;
    frame.midLineWidth = 0;
    frame.state |= QStyle::State_Sunken;
    const QMargins margins = edit->textMargins();
    const QSize inside(edit->fontMetrics().horizontalAdvance(text) + 2 * 2 + 1 + margins.left() + margins.right(),
                       edit->fontMetrics().height());
    return edit->style()->sizeFromContents(QStyle::CT_LineEdit, &frame, inside, edit).width();
}

// Widens an edit past its usual width while its text needs more, so that no
// digit of a value hides behind its edge; the dialog is fitted again after.
inline void HM_WidenEditForText(QLineEdit* edit, int usual, const QString& text)
{
    const int need = HM_EditWidthForText(edit, text);
    edit->setMinimumWidth(need > usual ? need : 0);
    edit->setMaximumWidth(std::max(usual, need));
}

// A run of the widest of the characters, for an edit's room for a value
// made of them (a colour's hex digits).
inline QString HM_WidestRun(const QWidget* widget, const QString& characters, int count)
{
    QChar widest = characters.isEmpty() ? QChar('0') : characters.front();
    for (QChar c : characters)
        if (widget->fontMetrics().horizontalAdvance(c) > widget->fontMetrics().horizontalAdvance(widest))
            widest = c;
    return QString(count, widest);
}
