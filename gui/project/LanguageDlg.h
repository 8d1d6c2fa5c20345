#pragma once

// The language and country dialog: the user interface language from the
// installed language files, and the country from "Language/countries.ini".

#include <QDialog>

#include <functional>
#include <vector>

#include "foundation/MyIniFile.h"

class QComboBox;
class QDialogButtonBox;
class QLabel;
class QListWidget;

// Fills a country list from the [Countries] sections of countries.ini: each
// code=name line gives a code and an entry of the combo, in file order.
class CHmFormLangCountryReader : public IHmReadIniClient
{
public:
    CHmFormLangCountryReader(std::vector<CHmString>& codes, QComboBox* combo) : m_Codes(codes), m_pCombo(combo) {}
    bool OnReadIniValue(const CHmString& key, const CHmString& value, CHmIniFileReader* reader) override;

    // Reads the program's countries.ini; a missing file adds nothing.
    static void ReadCountries(std::vector<CHmString>& codes, QComboBox* combo);

private:
    std::vector<CHmString>& m_Codes;
    QComboBox* m_pCombo;
};

// Lists the installed languages (name, LanguageID as user data) sorted by
// name with the selected one current (English when none is), and makes the
// country current: the stored setting, else the language's own default.
void HM_FillLanguageAndCountry(QListWidget* languages, QComboBox* countries, const std::vector<CHmString>& codes);

// Writes the selected language and the country into the settings file now:
// a program killed or crashed later must not ask for them again.
void HM_StoreLanguageChoice();

struct SHmLanguageServices
{
    std::function<void(QWidget*, int)> setCommandIcon;
    std::function<void()> localizeApp;
};

class CHmLanguageDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CHmLanguageDlg(QWidget* parent, const SHmLanguageServices& services = {});
    ~CHmLanguageDlg() override;

    void InitData();
    void accept() override;

    // Set before showing: the dialog then asks for the country once shown.
    bool m_bAskForCountry = false;
    const std::vector<CHmString>& CountryCodes() const { return m_CountryCodes; }

    QLabel* LbLang = nullptr;
    QListWidget* LsLang = nullptr;
    QLabel* LbCountry = nullptr;
    QComboBox* CbCountry = nullptr;
    QDialogButtonBox* buttonBox = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private Q_SLOTS:
    void OnAfterShow();

private:
    std::vector<CHmString> m_CountryCodes;
    SHmLanguageServices m_Services;
};
