#pragma once

// The translation database "translations.json": one record per text of the
// language files, the English text and every language's text side by side.
// CHmLocalize::CreateLangDatabaseJson builds it and
// CHmLocalize::UpdateLanguageFilesFromDatabase writes the language files back
// from it; the records below are what the builder collects in between.

#include "foundation/hmString.h"

#include <vector>

// One item of a section that has an English text.
struct SItemExport
{
    int nItem = 0;
    CHmString sEnglishEscaped;   // CHmLocStrings::EscapeStringForJson of the English text
    CHmString sEnglish;          // the English text as loaded
    CHmString sComment;          // always empty for now
    // Escaped texts by column; may be shorter than the column list, and a
    // missing entry stands for an empty text.
    std::vector<CHmString> Translations;
};

struct SSectionExport
{
    CHmString sName;
    CHmString sComment;          // always empty for now
    std::vector<SItemExport> Items; // in increasing item number
};

// The file's text (UTF-8, no byte-order mark, LF line ends, no final line
// end) in its fixed layout; columns holds the locale code of each column.
CHmString HM_BuildTranslationsJson(const std::vector<SSectionExport>& sections, const CHmStringList& columns);
