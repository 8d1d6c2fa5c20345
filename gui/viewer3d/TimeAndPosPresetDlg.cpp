// The country and city presets of the sun dialog and their file reading.

#include "viewer3d/TimeAndPosDlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>

#include "foundation/ALocalize.h"
#include "foundation/Decimal.h"
#include "foundation/MyIniFile.h"
#include "foundation/Options.h"
#include "app/AppCore.h"

namespace
{
// Collects the countries in file order. In the file the key is the country code and the value is
// its name, so the two are swapped to fit the order of CHmCountry.
class CHmTnPCountryReader : public IHmReadIniClient
{
public:
    explicit CHmTnPCountryReader(CHmTimeAndPosPresetDlg* dlg) : m_pDlg(dlg) {}
    bool OnReadIniValue(const CHmString& key, const CHmString& value, CHmIniFileReader*) override
    {
        m_pDlg->m_Countries.push_back({value, key});
        return true;
    }

private:
    CHmTimeAndPosPresetDlg* m_pDlg;
};

class CHmTnPCityReader : public IHmReadIniClient
{
public:
    explicit CHmTnPCityReader(CHmTimeAndPosPresetDlg* dlg) : m_pDlg(dlg) {}
    bool OnReadIniValue(const CHmString& key, const CHmString& value, CHmIniFileReader*) override
    {
        // Every city line carries the same key, "c", and holds its data in the value; lines with
        // other keys are passed over.
        if (key == CHmString("c"))
            m_pDlg->m_Cities.push_back(CHmTimeAndPosPresetDlg::ParseCity(value));
        return true;
    }

private:
    CHmTimeAndPosPresetDlg* m_pDlg;
};

// Reads the one section of that name with the client and skips all others.
void ReadSectionOf(const CHmString& path, const char* section, IHmReadIniClient* client)
{
    CHmIniFileReader reader(path, CHmIniFileReader::kCodePageUtf8);
    // A file that can't be opened leaves the client uncalled, so the list it fills simply stays
    // empty.
    if (!reader.IsOpened())
        return;
    reader.Start();
    // ReadSection moves the reader on to the next section, and an empty name marks the end.
    // Unwanted sections still have to be read through, with no client, to get past them.
    while (!reader.m_sSectionName.IsEmpty())
        reader.ReadSection(reader.m_sSectionName == CHmString(section) ? client : nullptr);
}

// One coordinate: degrees, "°", minutes, an apostrophe, the hemisphere
// letter; false when the degree sign is missing.
bool ReadCoordinate(const std::string& text, char positive, double& out)
{
    // The degree sign takes two bytes in UTF-8, so the minutes start two bytes after its position.
    static const std::string degree = "\xC2\xB0";
    const size_t sign = text.find(degree);
    if (sign == std::string::npos || text.empty())
        return false;
    double v = DblLoad(text.substr(0, sign).c_str(), 0);
    const size_t from = sign + degree.size();
    // Reads what lies between the degree sign and the closing letter. "17°07'E" gives "07'", then
    // 7 / 60, and so 17.1167 in all; "17°E" has nothing in between and stays at 17.
    if (from + 1 < text.size())
    {
        std::string minutes = text.substr(from, text.size() - 1 - from);
        if (!minutes.empty() && minutes.back() == '\'')
            minutes.pop_back();
        v += DblLoad(minutes.c_str(), 0) / 60.0;
    }
    // Any last letter other than the positive one makes the value negative, which covers S and W.
    out = text.back() == positive ? v : -v;
    return true;
}
} // namespace

CHmTimeAndPosPresetDlg::CHmCity CHmTimeAndPosPresetDlg::ParseCity(const CHmString& value)
{
    CHmCity city;
    std::vector<std::string> f;
    const std::string text = value.str();
    size_t at = 0;
    // Splits off at most four fields; text after a fourth semicolon is ignored.
    while (f.size() < 4)
    {
        const size_t semi = text.find(';', at);
        f.push_back(text.substr(at, semi == std::string::npos ? std::string::npos : semi - at));
        if (semi == std::string::npos)
            break;
        at = semi + 1;
    }
    // A short line is filled up with empty fields, so that the accesses by index below stay in
    // range.
    f.resize(4);
    city.country = CHmString(f[0].c_str());
    city.name = CHmString(f[1].c_str());
    // The blank parts latitude from longitude. Positions count bytes, so "48°08'N" puts it at 8.
    // If the latitude can't be read, the longitude isn't tried and both remain 0.
    const size_t blank = f[2].find(' ');
    if (blank != std::string::npos && blank > 4)
    {
        const std::string lon = f[2].substr(blank + 1);
        if (ReadCoordinate(f[2].substr(0, blank), 'N', city.latitude) && !lon.empty())
            ReadCoordinate(lon, 'E', city.longitude);
    }
    const std::string& zone = f[3];
    const size_t colon = zone.find(':');
    // In "UTC-03:30" the sign is at index 3, the hours start at 4 and the colon is at 6. The sign
    // is applied to the sum of hours and minutes, giving -3.5. A text without this form, such as a
    // bare "UTC", leaves the zone at 0.
    if (zone.size() > 5 && colon != std::string::npos && colon >= 4)
    {
        const double hours = DblLoad(zone.substr(4, colon - 4).c_str(), 0);
        const double minutes = DblLoad(zone.substr(colon + 1).c_str(), 0);
        city.timeZone = (hours + minutes / 60.0) * (zone[3] == '-' ? -1 : 1);
    }
    return city;
}

void CHmTimeAndPosPresetDlg::ReadDataFromIniFiles(const CHmString& dataFolder)
{
    // Clearing first allows the lists to be read again without doubling them.
    m_Countries.clear();
    m_Cities.clear();
    CHmTnPCountryReader countries(this);
    ReadSectionOf(dataFolder + "Language/countries.ini", "Countries", &countries);
    CHmTnPCityReader cities(this);
    ReadSectionOf(dataFolder + "Language/cities.ini", "Cities", &cities);
    // Can be done only after both files are read. Leaving the inner loop at the first matching
    // city keeps a country from being entered once for each of its cities.
    std::vector<CHmCountry> kept;
    for (const CHmCountry& c : m_Countries)
        for (const CHmCity& city : m_Cities)
            if (city.country == c.code)
            {
                kept.push_back(c);
                break;
            }
    m_Countries = std::move(kept);
}

CHmTimeAndPosPresetDlg::CHmTimeAndPosPresetDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName("CHmTimeAndPosPresetDlg");
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    CHmLocalize* loc = HM_GetLoc();
    setWindowTitle(QString(loc->LocalizeMessage(19, "Position")));
    auto* grid = new QGridLayout(this);
    CHmString country;
    // The label is borrowed from another dialog's section; the English text stands in if the
    // language has no entry there.
    if (!loc->LocalizeDlgStringEx(loc->GetDlgIndex("LanguagesDlg"), 4, country))
        country = "Country:";
    grid->addWidget(new QLabel(QString(country)), 0, 0);
    grid->addWidget(
        new QLabel(QString(loc->LocalizeDlgString(loc->m_nSectionIdx[CHmLocalize::eExplore3DDlg], 36, "City:"))), 0, 1);
    LsCountry = new QListWidget;
    LsCity = new QListWidget;
    LsCity->setMinimumHeight(350);
    grid->addWidget(LsCountry, 1, 0);
    grid->addWidget(LsCity, 1, 1);
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Vertical);
    loc->LocalizeButtonBox(buttonBox);
    grid->addWidget(buttonBox, 0, 2, 2, 1);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &CHmTimeAndPosPresetDlg::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(LsCountry, &QListWidget::currentRowChanged, this, &CHmTimeAndPosPresetDlg::on_LsCountry_currentRowChanged);
    connect(LsCity, &QListWidget::doubleClicked, this, &CHmTimeAndPosPresetDlg::on_LsCity_doubleClicked);

    ReadDataFromIniFiles(HM_GetCore()->m_sDataFolder);
    // The first country is preselected unless the code in the options matches another one.
    int current = 0;
    for (size_t i = 0; i < m_Countries.size(); ++i)
    {
        LsCountry->addItem(QString(m_Countries[i].name));
        if (m_Countries[i].code == HM_GetOptions()->sCountry)
            current = static_cast<int>(i);
    }
    // This fires currentRowChanged, which fills the city list. It therefore has to come after the
    // connection and after the countries are added.
    if (!m_Countries.empty())
        LsCountry->setCurrentRow(current);
    adjustSize();
}

void CHmTimeAndPosPresetDlg::on_LsCountry_currentRowChanged(int row)
{
    // The list reports row -1 when it has no current item, and that must not be used as an index.
    if (row < 0 || row >= static_cast<int>(m_Countries.size()))
        return;
    LsCity->clear();
    for (size_t i = 0; i < m_Cities.size(); ++i)
        if (m_Cities[i].country == m_Countries[row].code)
        {
            auto* item = new QListWidgetItem(QString(m_Cities[i].name), LsCity);
            // The list shows only one country's cities, so a row number there says nothing about
            // the place in m_Cities. Each item carries that index for accept() to use.
            item->setData(Qt::UserRole, static_cast<int>(i));
        }
}

void CHmTimeAndPosPresetDlg::on_LsCity_doubleClicked(const QModelIndex&)
{
    accept();
}

void CHmTimeAndPosPresetDlg::accept()
{
    const QListWidgetItem* item = LsCity->currentItem();
    // With no city chosen the dialog stays open, and OK has no effect. The three result members
    // are filled only on the way to acceptance, so they are meaningful only after exec returns
    // Accepted.
    if (!item)
        return;
    const int i = item->data(Qt::UserRole).toInt();
    if (i < 0 || i >= static_cast<int>(m_Cities.size()))
        return;
    m_dLatitude = m_Cities[i].latitude;
    m_dLongitude = m_Cities[i].longitude;
    m_dTimeZone = m_Cities[i].timeZone;
    QDialog::accept();
}
