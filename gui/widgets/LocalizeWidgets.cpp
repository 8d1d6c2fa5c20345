// The widget side of the localisation: lookups stay in the core, only the
// setText calls live here so the core never needs the widget toolkit.

#include "foundation/ALocalize.h"
#include "foundation/LocKeyRecorder.h"
#include "widgets/PlainText.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace
{
// The lookup, telling a key recorder the text the widget keeps without a translation.
bool Localize(const CHmLocalize& loc, int section, int item, CHmString& text, const QString& english)
{
    if (HM_RecordingLocKeys())
        HM_RecordLocKey(loc, section, item, CHmString(english));
    return loc.LocalizeDlgStringEx(section, item, text);
}
} // namespace

void CHmLocalize::LocalizeDlgItem(int section, int item, QLabel* label) const
{
    CHmString text;
    if (!label || !Localize(*this, section, item, text, label->text()))
        return;
    // A language file's text is shown as written; a label whose markup is
    // the program's own gets the text escaped into it.
    if (label->textFormat() == Qt::RichText)
        label->setText(QString(text).toHtmlEscaped());
    else
        HM_SetPlainText(label, text);
}

void CHmLocalize::LocalizeDlgItem(int section, int item, QAbstractButton* button) const
{
    CHmString text;
    if (button && Localize(*this, section, item, text, button->text()))
        button->setText(text);
}

void CHmLocalize::LocalizeDlgItem(int section, int item, QAction* action) const
{
    CHmString text;
    if (action && Localize(*this, section, item, text, action->text()))
        action->setText(text);
}

void CHmLocalize::LocalizeDlgItem(int section, int item, QGroupBox* group) const
{
    CHmString text;
    if (group && Localize(*this, section, item, text, group->title()))
        group->setTitle(text);
}

void CHmLocalize::LocalizeHint(int section, int item, QAbstractButton* button) const
{
    CHmString text;
    if (button && Localize(*this, section, item, text, button->toolTip()))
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
