#pragma once

// Shared by the wall editor's property dialogs: their small fixed form, the
// project unit's text, and lengths read so that what is no place on a plan
// (not finite, or beyond the reader's own marker) reads as unreadable.

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "app/AppCore.h"
#include "document/VEProject.h"
#include "foundation/Units.h"
#include "foundation/UserNumbers.h"

// What the length reader gives back for text that is no number.
constexpr double kHmWallDlgUnread = 16777215.0;

inline double HmReadPlanLength(const QLineEdit* edit, double def)
{
    const double value = HM_DblReadText(edit, def);
    if (value == def)
        return value;
    return std::isfinite(value) && std::fabs(value) < kHmWallDlgUnread ? value : kHmWallDlgUnread;
}

// Reads into the field, which keeps its value (or its differs marker) when
// the text is empty, "differ." or no length.
inline void HmReadPlanLengthInto(const QLineEdit* edit, double& field)
{
    const double value = HmReadPlanLength(edit, field);
    if (value != kHmWallDlgUnread)
        field = value;
}

// A value is shown rounded to the project's precision (or as "differ.");
// the edit remembers the text it was given, so that OK changes only what the
// user edited and an untouched edit keeps the exact value of every selected
// item.
inline void HmShowInEdit(QLineEdit* edit, const QString& text)
{
    edit->setText(text);
    edit->setProperty("hmShownText", text);
}

inline bool HmEditWasChanged(const QLineEdit* edit)
{
    const QVariant shown = edit->property("hmShownText");
    return !shown.isValid() || edit->text() != shown.toString();
}

inline void HmReadEditedLengthInto(const QLineEdit* edit, double& field)
{
    if (HmEditWasChanged(edit))
        HmReadPlanLengthInto(edit, field);
}

inline QLineEdit* HmNewWallDlgEdit(QWidget* parent, const char* name, int maxWidth)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaximumWidth(maxWidth);
    return edit;
}

inline QLabel* HmNewWallDlgLabel(QWidget* parent, const char* name, const char* text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

// No maximise or help button; the dialog keeps the size of its form.
inline void HmSetFixedDialogFlags(QDialog* dialog)
{
    dialog->setWindowFlags((dialog->windowFlags() & ~(Qt::WindowMaximizeButtonHint | Qt::WindowContextHelpButtonHint)) |
                           Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint);
}

inline CHmString HmProjectUnitText()
{
    CHmAppCore* core = HM_GetCore();
    const int unit = core && core->m_pProject ? core->m_pProject->m_nUnit : 1;
    return CHmUnits::GetUnitText(std::clamp(unit, 0, CHmUnits::kUnitCount - 1));
}

// In a right-to-left layout the units read toward their edits (unless the
// unit is itself written right to left) and the x and y labels toward the
// edits after them.
inline void HmMirrorWallDlgLabels(QDialog* dialog, std::initializer_list<QLabel*> units, const QString& unitText)
{
    if (dialog->layoutDirection() != Qt::RightToLeft)
        return;
    if (!unitText.isRightToLeft())
        for (QLabel* unit : units)
            unit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (auto* degrees = dialog->findChild<QLabel*>("LbRotUnit"))
        degrees->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (const char* axis : {"x", "y"})
        if (auto* label = dialog->findChild<QLabel*>(QString("LbPos") + QString(axis).toUpper()))
        {
            label->setText(QString(":") + axis);
            label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        }
}
