#pragma once

// Small pieces the property dialogs share.
//
// Number edits are read back only when the user changed what they showed:
// the text form rounds (positions and lengths to two decimals), so reading an
// untouched edit would move or resize an object nobody asked to change.
//
// The menu of caption variables behind the small button beside a caption
// edit has one action per variable, its text also its data, each calling the
// dialog's slot; the button is shown only when there are variables.

#include <QAction>
#include <QIcon>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QVariant>

#include <initializer_list>
#include <vector>

#include "app/AppCore.h"
#include "foundation/hmString.h"

inline void HmRememberShownText(std::initializer_list<QLineEdit*> edits)
{
    for (QLineEdit* edit : edits)
        edit->setProperty("hmShownText", edit->text());
}

inline bool HmIsEdited(const QLineEdit* edit)
{
    const QVariant shown = edit->property("hmShownText");
    return !shown.isValid() || shown.toString() != edit->text();
}

template <class TDialog>
void HmSetCaptionVarsMenu(QToolButton* button, const std::vector<CHmString>& vars, TDialog* dialog,
                          void (TDialog::*slot)())
{
    button->setVisible(!vars.empty());
    if (vars.empty())
        return;
    auto* menu = new QMenu(dialog);
    for (const CHmString& var : vars)
    {
        QAction* action = menu->addAction(var);
        action->setData(QString(var));
        QObject::connect(action, &QAction::triggered, dialog, slot);
    }
    if (QMenu* old = button->menu())
        old->deleteLater();
    button->setMenu(menu);
}

// The window icon of the property dialogs: the Properties command's.
inline void HmSetPropertiesWindowIcon(QWidget* dialog)
{
    CHmAppCore* core = HM_GetCore();
    if (!core)
        return;
    bool mirror = false, dark = false;
    const CHmString icon = core->GetMainToolbarButtonIconName(static_cast<EHmMainToolbarButtonCode>(137), mirror, dark);
    if (!icon.IsEmpty())
        dialog->setWindowIcon(QIcon(":/icons/svg/" + QString(icon) + ".svg"));
}
