#pragma once

// Texts that come from a document, a library, a download or a language file
// are shown as they are written. A label or a tool tip that took such a text
// as markup would load what an <img> names (a device read without end, a
// huge picture) and follow what it links, so those texts never reach one as
// markup. One application-wide filter sees to it for every widget, whoever
// sets the text: callers pass texts as they are.

#include <QString>

class QLabel;

// Shows the text in the label as plain text, from now on.
void HM_SetPlainText(QLabel* label, const QString& text);

// From now on every label of the application that would guess markup from
// its text takes its texts as plain once it is polished (before it is first
// laid out or shown), tool tips included; labels whose markup is the
// program's own are set to rich text by the code that makes them and keep
// it (and escape what they take from outside). A What's This that looks
// like markup shows as written. Installed once, by itself when the
// application object is made; calling it again does nothing.
void HM_InstallPlainLabels();
