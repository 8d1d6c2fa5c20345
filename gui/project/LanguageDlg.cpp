// The language and country dialog.

#include "project/LanguageDlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "app/AppCore.h"
#include "foundation/ALocalize.h"
#include "widgets/FixedDialog.h"
#include "foundation/AppHelper.h"
#include "foundation/Options.h"

// Code and name are added together, so entry i of the codes always belongs to row i of the combo.
// accept and HM_FillLanguageAndCountry rely on that match.
bool CHmFormLangCountryReader::OnReadIniValue(const CHmString& key, const CHmString& value, CHmIniFileReader*)
{
    m_Codes.push_back(key);
    m_pCombo->addItem(value);
    return true;
}

// Appends to both lists without clearing them, so a second call with the same arguments would list
// each country twice.
void CHmFormLangCountryReader::ReadCountries(std::vector<CHmString>& codes, QComboBox* combo)
{
    CHmAppCore* core = HM_GetCore();
    if (!core)
        return;
    const CHmString path = core->m_sDataFolder + "Language/countries.ini";
    if (!g_pAppHelper->FileExists(path))
        return;
    CHmIniFileReader reader(path, 65001);
    if (!reader.IsOpened())
        return;
    CHmFormLangCountryReader client(codes, combo);
    reader.Start();
    // An empty section name ends the loop. Sections other than Countries are still read, with no
    // client, to get past them.
    while (!reader.m_sSectionName.IsEmpty())
        reader.ReadSection(reader.m_sSectionName == "Countries" ? &client : nullptr);
}

void HM_FillLanguageAndCountry(QListWidget* languages, QComboBox* countries, const std::vector<CHmString>& codes)
{
    // Qt selects the first entry added to an empty combo by itself. Without this reset that
    // country would look chosen, and accept would take it without asking.
    countries->setCurrentIndex(-1);
    CHmLocalize* loc = HM_GetLoc();
    int current = loc->GetSelectedLanguageID();
    // IDs below 2 count as no selection, so 0 or 1 becomes 1033; HM_StoreLanguageChoice draws the
    // same limit.
    if (current < 2)
        current = 1033;
    for (int n = 0; n < loc->GetLanguagesCount(); ++n)
    {
        CHmString name;
        int id = 0;
        if (!loc->GetLanguageInfo(n, name, id))
            continue;
        auto* item = new QListWidgetItem(name, languages);
        // Sorting breaks the link between row and n, so the ID travels with the item; the search
        // below and accept read it from there.
        item->setData(Qt::UserRole, id);
    }
    languages->setEnabled(languages->count() > 0);
    languages->sortItems(Qt::AscendingOrder);
    CHmString country;
    for (int r = 0; r < languages->count(); ++r)
        if (languages->item(r)->data(Qt::UserRole).toInt() == current)
        {
            languages->setCurrentRow(r);
            if (CHmLocFileInfo* info = loc->GetLanguageInfo(current))
                country = info->sDefCountry;
            break;
        }
    if (!HM_GetOptions()->sCountry.IsEmpty())
        country = HM_GetOptions()->sCountry;
    // With codes DE and FR and the country FR, row 1 becomes current. A code that is not listed
    // leaves the combo at -1, and accept then asks for a country.
    for (size_t i = 0; i < codes.size(); ++i)
        if (codes[i] == country)
        {
            countries->setCurrentIndex(static_cast<int>(i));
            break;
        }
}

// Sets only the language itself; the caller must have put the country into the options before, as
// accept does.
void HM_StoreLanguageChoice()
{
    CHmOptions* options = HM_GetOptions();
    const int language = HM_GetLoc()->GetSelectedLanguageID();
    if (language > 1)
        options->nLanguage = language;
    // The settings writer puts the whole file in place or leaves the old one.
    options->SaveToRegistry();
}

CHmLanguageDlg::CHmLanguageDlg(QWidget* parent, const SHmLanguageServices& services)
    : QDialog(parent), m_Services(services)
{
    setObjectName("CHmLanguageDlg");
    resize(297, 421);
    setModal(true);
    setWindowTitle("Select Language");
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName("verticalLayout_2");
    LbLang = new QLabel("Available languages:");
    LbLang->setObjectName("LbLang");
    LsLang = new QListWidget;
    LsLang->setObjectName("LsLang");
    LsLang->setSortingEnabled(true);
    auto* row = new QHBoxLayout;
    row->setObjectName("horizontalLayout");
    LbCountry = new QLabel("Country:");
    LbCountry->setObjectName("LbCountry");
    CbCountry = new QComboBox;
    CbCountry->setObjectName("CbCountry");
    CbCountry->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    row->addWidget(LbCountry);
    row->addWidget(CbCountry);
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttonBox->setObjectName("buttonBox");
    layout->addWidget(LbLang);
    layout->addWidget(LsLang);
    layout->addLayout(row);
    layout->addWidget(buttonBox);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &CHmLanguageDlg::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);

    setWindowFlags((windowFlags() & ~(Qt::WindowContextHelpButtonHint | Qt::WindowMaximizeButtonHint)) |
                   Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint);
    // Both services are optional, and calling an empty std::function would throw.
    if (m_Services.setCommandIcon)
        m_Services.setCommandIcon(this, 70);
    CHmLocalize* loc = HM_GetLoc();
    const int section = loc->GetDlgIndex("LanguagesDlg");
    loc->LocalizeDlgItem(section, 2, LbLang);
    loc->LocalizeDlgItem(section, 4, LbCountry);
    loc->LocalizeButtonBox(buttonBox);
    CHmString title;
    if (loc->LocalizeDlgStringEx(section, 1, title))
    {
        // A translated title T becomes "T / Select the Language"; the English one is left alone so
        // that it does not appear twice.
        if (title != "Select the Language")
            title += " / Select the Language";
        setWindowTitle(title);
    }
    InitData();
    // The title names the language twice, in the person's and in English.
    HM_WidenForTitle(this);
}

CHmLanguageDlg::~CHmLanguageDlg() = default;

void CHmLanguageDlg::InitData()
{
    // The codes have to be read first, because the stored country is looked up in them to find its
    // row.
    CHmFormLangCountryReader::ReadCountries(m_CountryCodes, CbCountry);
    HM_FillLanguageAndCountry(LsLang, CbCountry, m_CountryCodes);
}

void CHmLanguageDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // showEvent runs while the window is still being shown, and a message box opened here would
    // hold that up. The delay lets the dialog appear first, and passing this as context drops the
    // call if the dialog is destroyed meanwhile.
    if (m_bAskForCountry)
        QTimer::singleShot(100, this, &CHmLanguageDlg::OnAfterShow);
}

void CHmLanguageDlg::OnAfterShow()
{
    if (m_bAskForCountry)
        CbCountry->setFocus();
    CHmLocalize* loc = HM_GetLoc();
    g_pAppHelper->MsgBox(loc->LocalizeDlgString(loc->GetDlgIndex("LanguagesDlg"), 5, "Please select your country."),
                         "Vellomar", HM_MB_ICONINFORMATION | HM_MB_OK, this, HmMsgButton_None, HmMsgButton_None);
}

// Without a valid country the dialog stays open and nothing is stored, neither country nor
// language.
void CHmLanguageDlg::accept()
{
    CHmLocalize* loc = HM_GetLoc();
    const int country = CbCountry->currentIndex();
    if (country < 0 || country >= static_cast<int>(m_CountryCodes.size()))
    {
        g_pAppHelper->MsgBox(loc->LocalizeDlgString(loc->GetDlgIndex("LanguagesDlg"), 5,
                                                    "Please select your country."),
                             loc->LocalizeMessage(34, "Error"), HM_MB_ICONERROR | HM_MB_OK, this, HmMsgButton_None,
                             HmMsgButton_None);
        return;
    }
    CHmOptions* options = HM_GetOptions();
    options->sCountry = m_CountryCodes[static_cast<size_t>(country)];
    // The language is selected before localizeApp and before the store below, which reads it back
    // from the localizer. With no current row the language stays as it was and only the country
    // changes.
    if (QListWidgetItem* item = LsLang->currentItem())
    {
        loc->SelectLanguageID(item->data(Qt::UserRole).toInt());
        if (m_Services.localizeApp)
            m_Services.localizeApp();
    }
    HM_StoreLanguageChoice();
    QDialog::accept();
}
