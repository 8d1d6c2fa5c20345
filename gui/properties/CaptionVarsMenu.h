#pragma once

// The menu of caption variables behind the small button beside a caption
// edit: one action per variable, its text also its data, each calling the
// dialog's slot. The button is shown only when there are variables.

#include <QAction>
#include <QMenu>
#include <QToolButton>

#include <vector>

#include "foundation/hmString.h"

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
