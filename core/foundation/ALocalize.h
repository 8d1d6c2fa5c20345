#pragma once

#include "foundation/MyIniFile.h"
#include "foundation/hmString.h"

#include <utility>
#include <vector>

class QLabel;
class QAbstractButton;
class QAction;
class QGroupBox;
class QDialogButtonBox;

// Describes one language file: the keys of its "Main" section.
class CHmLocFileInfo : public IHmReadIniClient
{
public:
    CHmLocFileInfo() = default;
    ~CHmLocFileInfo() override = default;

    // Reads the "Main" section of the file; true when it names the language.
    bool LoadFromFile(const CHmString& path);
    static int EncodingToCodePage(const char* name);

    bool OnReadIniValue(const CHmString& key, const CHmString& value, CHmIniFileReader* reader) override;

    CHmString sFilePath;
    CHmString sLanguage;      // display name, in the language itself
    int nLanguageID = 0;      // numeric language identifier
    CHmString sNameToken;     // sort key of the language list
    CHmString sLocaleCode;
    int nCodePage = 0;
    CHmString sDefCountry;
    CHmString sHelpFile;
    CHmString sCredits;
    bool bRightToLeft = false;
};

// The texts of one item section of a language file.
//
// Only the items that hold text are stored: item numbers come from the file, and
// a number such as Item2000000000 must not make the program allocate two
// billion slots. The item count is kept as a number so that lookups answer as
// if the slots were there.
class CHmLocStrings : public IHmReadIniClient
{
public:
    CHmLocStrings() = default;
    explicit CHmLocStrings(const CHmString& sectionName) : m_sSectionName(sectionName) {}
    ~CHmLocStrings() override = default;

    // False, leaving out untouched, when the item is not below the item count
    // or has no text.
    bool GetString(unsigned item, CHmString& out) const;
    void SetString(unsigned item, const CHmString& text);

    bool OnReadIniValue(const CHmString& key, const CHmString& value, CHmIniFileReader* reader) override;

    // No caption, message or hint of the program is near this long (the
    // longest shipped text has about 200 bytes): a language file's longer
    // text is cut here when it is read, so that it cannot make every label
    // and layout it reaches slow and large.
    static constexpr size_t kMaxTextBytes = 2048;
    static CHmString BoundedText(const CHmString& text);
    static CHmString ReplaceNewLines(const CHmString& text);
    static CHmString AddNewLines(const CHmString& text);
    static CHmString StripItemComment(const CHmString& value, CHmString* comment);

    // Translation database (TranslationDb.cpp).
    // Starts a section with this section's name and writes "Item" + n = text
    // for every item that has a text, in increasing n.
    void SaveToFile(CHmIniWriter* writer) const;
    // The text as the inside of a JSON string: every character that JSON
    // needs escaped is (quotes, backslashes, line breaks, tabs, controls).
    static CHmString EscapeStringForJson(const CHmString& text);
    // Merge for translators: takes the English item count and fills or
    // refreshes texts from the English section. False, nothing changed, when
    // the section names differ.
    bool SynchronizeWith(const CHmLocStrings& english);

    const CHmString& GetSectionName() const { return m_sSectionName; }
    // Number of item slots: one past the highest item, plus the reserve that
    // reading a file adds (ten).
    unsigned long long GetItemCount() const { return m_nItemCount; }
    // The items that hold text, in increasing item number.
    const std::vector<std::pair<unsigned, CHmString>>& GetItems() const { return m_Items; }

private:
    void Store(unsigned item, const CHmString& text);

    CHmString m_sSectionName;
    unsigned long long m_nItemCount = 0;
    std::vector<std::pair<unsigned, CHmString>> m_Items; // sorted by item number
};

// Localised texts by section and item number; every lookup carries its English
// default. One object for the process, reached through HM_GetLoc.
class CHmLocalize
{
public:
    // The sections whose positions are kept so that callers need no name search.
    enum EKnownSection
    {
        eMessages,
        eLibrary,
        eMainMenu,
        eLayersWindow,
        eToolbar,
        eOptionsDlg,
        eExplore3DDlg,
        eTransformDlg,
        eObjectPropertiesDlg,
        eObjectAdvancedPropertiesDlg,
        eRoomPropertiesDlg,
        eRoomMngDlg,
        eObjectPopupMenu,
        eWallPropertiesDlg,
        eEditWallsDlg,
        eNewObjectPopupMenu,
        ePartsListDlg,
        ePartListExportDlg,
        eImportObjectListingDlg,
        ePrintDlg,
        eLabelPropertiesDlg,
        eRenameDlg,
        eExportHTMLDlg,
        eLibraryDlg,
        eLibraryFilesDlg,
        eKnownSectionCount
    };
    static const char* const s_KnownSectionNames[eKnownSectionCount];

    CHmLocalize();

    bool Init(const CHmString& languageFolder);
    bool SelectLanguage(int index);
    bool SelectLanguageID(int id);
    int FindLanguageByID(int id) const;
    bool SelectLanguageFile(const CHmString& path);
    bool InitWithLanguageFile(const CHmString& path);

    // Loads the texts of a language file. The previous texts stay in force
    // unless the new ones were read, so a failed switch never leaves the user
    // with a half-loaded or empty language.
    bool LoadFromFile(const CHmString& path, unsigned codePage);
    bool LoadFromFile(int index);

    int GetDlgIndex(const CHmString& sectionName) const;
    bool LocalizeDlgStringEx(int section, int item, CHmString& out) const;
    CHmString LocalizeDlgString(int section, int item, const CHmString& english) const;
    CHmString LocalizeMessage(int item, const CHmString& english) const;

    // Put looked-up texts onto widgets. Defined in the GUI layer (gui/widgets),
    // so the core itself never links the widget toolkit. A widget keeps the
    // English text its form gave it unless a translation is found; the button
    // box always gets a text.
    void LocalizeDlgItem(int section, int item, QLabel* label) const;
    void LocalizeDlgItem(int section, int item, QAbstractButton* button) const;
    void LocalizeDlgItem(int section, int item, QAction* action) const;
    void LocalizeDlgItem(int section, int item, QGroupBox* group) const;
    void LocalizeHint(int section, int item, QAbstractButton* button) const;
    void LocalizeButtonBox(QDialogButtonBox* box) const;
    CHmString LocalizeLibItem(int item, const CHmString& english) const;

    int GetSelectedLanguageID() const;
    CHmString GetSelectedLanguageFile() const;
    CHmString GetHelpfile() const;
    CHmString GetCredits() const;
    bool IsRightToLeft() const;

    CHmLocFileInfo* GetLanguageInfo(int id);
    int GetLanguagesCount() const;
    bool GetLanguageInfo(int n, CHmString& name, int& id) const;

    void SynchronizeLanguageFiles() {}

    // Translation database tools (TranslationDb.cpp); both work in the folder
    // of the selected language's file and do nothing without a selection.
    // Builds "translations.json" from "vmc_en.txt" and the language files.
    void CreateLangDatabaseJson();
    // Rewrites every non-English language file from "translations.json".
    void UpdateLanguageFilesFromDatabase();
    // Writes the loaded texts as the language file of the entry.
    void SaveLanguageToFile(const CHmLocFileInfo& info);

    int GetSelectedLanguage() const { return m_nSelLanguage; }
    const std::vector<CHmLocFileInfo>& GetLanguages() const { return m_Languages; }
    const std::vector<CHmLocStrings>& GetSections() const { return m_Sections; }

    // Positions of the known sections in the loaded language; -1 when absent.
    // The GUI passes them as the section argument of the lookups.
    int m_nSectionIdx[eKnownSectionCount];

private:
    const CHmLocFileInfo* SelectedInfo() const;

    int m_nSelLanguage = -1;
    std::vector<CHmLocFileInfo> m_Languages;
    std::vector<CHmLocStrings> m_Sections;
};

// True while the translation database is being built: the derived "Library"
// items are then not added, so the database gets the files' own texts.
extern bool g_bLocFilesJsonOpNow;

CHmLocalize* HM_GetLoc();
// Drops the process-wide object; the next HM_GetLoc makes a fresh one. For tests.
void HM_ResetLoc();

// Copy without the "&" accelerator marks of menu texts.
CHmString RemoveAmp(const CHmString& text);
