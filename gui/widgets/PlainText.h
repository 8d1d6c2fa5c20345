#pragma once

// Texts that come from a document, a library, a download or a language file
// are shown as they are written. A label or a tooltip that took such a text
// as markup would load what an <img> names (a device, a huge picture) and
// follow what it links, so those texts never reach one as markup.

#include <QString>

class QLabel;
class QWidget;

// Shows the text in the label as plain text, from now on.
void HM_SetPlainText(QLabel* label, const QString& text);

// From now on every label of the application that would guess markup from
// its text takes its texts as plain once it is polished (before it is first
// laid out or shown); labels whose markup is the program's own are set to
// rich text by the code that makes them and keep it. Installed once.
void HM_InstallPlainLabels();

// The tooltip that shows the text as it is written: a text that looks like
// markup is escaped into markup that shows it literally.
QString HM_PlainToolTip(const QString& text);
