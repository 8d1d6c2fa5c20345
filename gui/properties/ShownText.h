#pragma once

// Number edits are read back only when the user changed what they showed:
// the text form rounds (positions and lengths to two decimals), so reading an
// untouched edit would move or resize an object nobody asked to change.

#include <QLineEdit>
#include <QVariant>

#include <initializer_list>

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
