// The widget side of the localisation: lookups stay in the core, only the
// setText calls live here so the core never needs the widget toolkit.

#include "foundation/ALocalize.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

void CHmLocalize::LocalizeDlgItem(int section, int item, QLabel* label) const
{
    CHmString text;
    if (label && LocalizeDlgStringEx(section, item, text))
        label->setText(text);
}

void CHmLocalize::LocalizeDlgItem(int section, int item, QAbstractButton* button) const
{
    CHmString text;
    if (button && LocalizeDlgStringEx(section, item, text))
        button->setText(text);
}

void CHmLocalize::LocalizeDlgItem(int section, int item, QAction* action) const
{
    CHmString text;
    if (action && LocalizeDlgStringEx(section, item, text))
        action->setText(text);
}

void CHmLocalize::LocalizeDlgItem(int section, int item, QGroupBox* group) const
{
    CHmString text;
    if (group && LocalizeDlgStringEx(section, item, text))
        group->setTitle(text);
}

void CHmLocalize::LocalizeHint(int section, int item, QAbstractButton* button) const
{
    CHmString text;
    if (button && LocalizeDlgStringEx(section, item, text))
        button->setToolTip(text);
}

void CHmLocalize::LocalizeButtonBox(QDialogButtonBox* box) const
{
    if (!box)
        return;
    static const struct
    {
        QDialogButtonBox::StandardButton which;
        int item;
        const char* english;
    } kButtons[] = {
        {QDialogButtonBox::Ok, 1, "OK"},         {QDialogButtonBox::Cancel, 2, "Cancel"},
        {QDialogButtonBox::Close, 3, "Close"},   {QDialogButtonBox::Help, 4, "Help"},
        {QDialogButtonBox::Yes, 178, "Yes"},     {QDialogButtonBox::No, 179, "No"},
    };
    for (const auto& b : kButtons)
        if (QPushButton* button = box->button(b.which))
            button->setText(LocalizeMessage(b.item, b.english));
}
