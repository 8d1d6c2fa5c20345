#pragma once

// The toolkit's own texts (its file dialog, standard buttons, the about box
// of Qt) in the program's language, from the translations Qt installs.

#include <QString>

// Puts the toolkit's translations for the language with this code ("de",
// "fr-FR") in place of those loaded before; English, or a language the
// toolkit has no translation for, leaves its own English texts. True when a
// translation was loaded.
bool HM_LoadToolkitTranslations(const QString& languageCode);

// The same for the language selected in the program's language files.
bool HM_LoadToolkitTranslationsForSelectedLanguage();

// The folder those translations are read from.
QString HM_ToolkitTranslationsFolder();
