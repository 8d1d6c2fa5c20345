#pragma once

// The program in one of the languages it ships, as a person who chose it
// has it: the language file from resources/Language selected, and numbers
// read and written in that language's locale. Both go back to English and
// the locale before when the scope ends.

#include <QLocale>


#include "foundation/ALocalize.h"
#include "foundation/hmString.h"

class CHmShippedLanguage
{
public:
    // 1033 English (United States), 1031 German (Germany), 1036 French (France).
    explicit CHmShippedLanguage(int languageId) : m_Before(QLocale())
    {
        HM_ResetLoc();
        HM_GetLoc()->Init(CHmString(VELLOMAR_TEST_DATA "/../../resources/Language"));
        m_bSelected = HM_GetLoc()->SelectLanguageID(languageId);
        QLocale::setDefault(languageId == 1031   ? QLocale(QLocale::German, QLocale::Germany)
                            : languageId == 1036 ? QLocale(QLocale::French, QLocale::France)
                                                 : QLocale(QLocale::English, QLocale::UnitedStates));
    }
    ~CHmShippedLanguage()
    {
        QLocale::setDefault(m_Before);
        HM_ResetLoc();
    }
    CHmShippedLanguage(const CHmShippedLanguage&) = delete;
    CHmShippedLanguage& operator=(const CHmShippedLanguage&) = delete;

    bool Selected() const { return m_bSelected; }

private:
    QLocale m_Before;
    bool m_bSelected = false;
};
