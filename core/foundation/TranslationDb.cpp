// The translation database tools of CHmLocalize and the members of
// CHmLocStrings that only they use.

#include "foundation/TranslationDb.h"

#include "foundation/ALocalize.h"
#include "foundation/MyIniFile.h"
#include "foundation/RegularFile.h"
#include "foundation/TraceLog.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <algorithm>
#include <cstring>

namespace {

const char* const kDatabaseName = "translations.json";
const char* const kEnglishSourceName = "vmc_en.txt";
constexpr int kUsEnglishID = 1033;
// These columns come first, in this order, so that the main translations sit
// side by side in the file.
constexpr int kLeadingColumnIDs[] = {1029, 1051, 1031, 1036, 1034, 1040};

CHmString Quoted(const CHmString& text)
{
    return "\"" + CHmLocStrings::EscapeStringForJson(text) + "\"";
}

// An already escaped text between quotes.
CHmString QuotedEscaped(const CHmString& escaped)
{
    return "\"" + escaped + "\"";
}

// n is the number of spaces and must not be negative, as it is cast to size_t.
CHmString Indent(int n)
{
    return CHmString(std::string((size_t)n, ' '));
}

// A trailing "#" marks a text that still waits for translation. The check for an empty text comes
// first because the index Length() - 1 needs at least one character.
bool EndsWithHash(const CHmString& text)
{
    return !text.IsEmpty() && text[text.Length() - 1] == '#';
}

} // namespace

// ---- CHmLocStrings ---------------------------------------------------------------

void CHmLocStrings::SaveToFile(CHmIniWriter* writer) const
{
    // The heading is written even when every text is empty, so the section itself stays in the
    // file.
    writer->StartSection(m_sSectionName);
    for (const auto& [item, text] : m_Items)
    {
        if (text.IsEmpty())
            continue;
        CHmString key;
        key.sprintf("Item%u", item);
        // A line break inside a value would end the line and corrupt the
        // file; the escape is what reading turns back into a line break.
        // Texts that already hold the escape pass unchanged.
        writer->WriteString(key.c_str(), AddNewLines(text));
    }
}

CHmString CHmLocStrings::EscapeStringForJson(const CHmString& text)
{
    // The JSON writer of the toolkit escapes exactly what the grammar asks
    // for; the compact form of a one-string array is «["..."]».
    QJsonArray array;
    // For the text a"b the compact array is ["a\"b"], 8 bytes long. Dropping two bytes at each end
    // leaves the 4 bytes a\"b, without the quotes, which Quoted and QuotedEscaped put back.
    array.append(QString(text));
    const QByteArray json = QJsonDocument(array).toJson(QJsonDocument::Compact);
    // An empty text gives [""], exactly 4 bytes, and so an empty result below; anything shorter is
    // no one-string array and would make the length negative.
    if (json.size() < 4)
        return CHmString();
    return CHmString(json.constData() + 2, (int)json.size() - 4);
}

// Brings a translated section in line with the English one of the same name. Returns false, with
// nothing changed, when the names differ.
bool CHmLocStrings::SynchronizeWith(const CHmLocStrings& english)
{
    if (m_sSectionName != english.m_sSectionName)
        return false;
    m_nItemCount = english.m_nItemCount;
    // Items numbered at or past the English count no longer exist there and are dropped: with a
    // count of 10, item 9 stays and item 10 goes.
    m_Items.erase(std::remove_if(m_Items.begin(), m_Items.end(),
                                 [this](const std::pair<unsigned, CHmString>& e) { return e.first >= m_nItemCount; }),
                  m_Items.end());
    for (const auto& [item, englishText] : english.m_Items)
    {
        if (englishText.IsEmpty())
            continue;
        CHmString own;
        GetString(item, own);
        // A missing text becomes the English one with a single mark: both "Open" and "Open#" give
        // "Open#".
        if (own.IsEmpty())
            Store(item, EndsWithHash(englishText) ? englishText : englishText + "#");
        else if (EndsWithHash(englishText))
            Store(item, englishText);
    }
    return true;
}

// ---- The JSON layout ---------------------------------------------------------------

CHmString HM_BuildTranslationsJson(const std::vector<SSectionExport>& sections, const CHmStringList& columns)
{
    // Built as text because a QJsonObject would sort its keys, while here the order of sections,
    // items and columns is kept as given. Names and comments are escaped here; English and
    // translated texts must arrive already escaped, or their quotes would break the file.
    CHmString out = "{\n";
    out += Indent(1) + "\"translations\": [\n";
    for (size_t s = 0; s < sections.size(); ++s)
    {
        const SSectionExport& section = sections[s];
        out += Indent(1) + "{\n";
        out += Indent(2) + "\"section\": " + Quoted(section.sName) + ",\n";
        out += Indent(2) + "\"comment\": " + Quoted(section.sComment) + ",\n";
        out += Indent(2) + "\"strings\": {\n";
        for (size_t i = 0; i < section.Items.size(); ++i)
        {
            const SItemExport& item = section.Items[i];
            CHmString key;
            key.sprintf("Item%d", item.nItem);
            out += Indent(3) + Quoted(key) + ": {\n";
            out += Indent(5) + "\"comment\": " + Quoted(item.sComment) + ",\n";
            out += Indent(5) + "\"en-US\": " + QuotedEscaped(item.sEnglishEscaped);
            for (size_t c = 0; c < columns.size(); ++c)
            {
                // Translations runs parallel to columns but may be shorter, when a language lacks
                // the section; the missing tail is written as empty strings, so each item has all
                // columns.
                const CHmString text = c < item.Translations.size() ? item.Translations[c] : CHmString();
                out += ",\n" + Indent(5) + Quoted(columns[c]) + ": " + QuotedEscaped(text);
            }
            out += "\n" + Indent(3) + "}";
            out += i + 1 < section.Items.size() ? ",\n" : "\n";
        }
        out += Indent(2) + "}\n";
        out += Indent(1) + "}";
        out += s + 1 < sections.size() ? ",\n" : "\n";
    }
    out += Indent(1) + "]\n";
    out += "}";
    return out;
}

// ---- CHmLocalize ----------------------------------------------------------------------

void CHmLocalize::SaveLanguageToFile(const CHmLocFileInfo& info)
{
    // Writes whatever m_Sections holds at the moment under the header of info, so the caller must
    // have that language's texts loaded first. Optional header entries are left out when empty.
    CHmIniWriter writer(info.sFilePath);
    writer.StartSection("Main");
    writer.WriteString("Encoding", "utf-8");
    writer.WriteString("Language", info.sLanguage);
    CHmString id;
    // Language 1029 is written as "0x0405;" followed by the name token.
    id.sprintf("0x%04x;%s", (unsigned)info.nLanguageID, info.sNameToken.c_str());
    writer.WriteString("LanguageID", id);
    writer.WriteString("LocaleCode", info.sLocaleCode);
    if (!info.sDefCountry.IsEmpty())
        writer.WriteString("DefCountry", info.sDefCountry);
    if (info.bRightToLeft)
        writer.WriteString("Direction", "RTL");
    if (!info.sHelpFile.IsEmpty())
        writer.WriteString("HelpFile", info.sHelpFile);
    if (!info.sCredits.IsEmpty())
        writer.WriteString("Credits", CHmLocStrings::AddNewLines(info.sCredits));
    for (const CHmLocStrings& section : m_Sections)
        section.SaveToFile(&writer);
    // Write errors are looked at once, here at the end; a failure is traced and not passed on to
    // the caller.
    if (!writer.Close())
        HmTrace("CHmLocalize::SaveLanguageToFile - cannot write %s\n", info.sFilePath.c_str());
}

// Collects the texts of all loadable languages into one JSON database beside the selected
// language's file. Each language is loaded in turn into the shared m_Sections, so the texts are
// copied out into records before the next one replaces them.
void CHmLocalize::CreateLangDatabaseJson()
{
    const CHmLocFileInfo* selected = SelectedInfo();
    if (!selected)
        return;
    const int remembered = m_nSelLanguage;
    const CHmString folder = selected->sFilePath.ExtractFileFolder();

    // Every exit after the flag is set must run this, or the flag would stay on and m_Sections
    // would keep the texts of the last language loaded.
    const auto restore = [&] {
        g_bLocFilesJsonOpNow = false;
        m_nSelLanguage = -1;
        SelectLanguage(remembered);
    };

    g_bLocFilesJsonOpNow = true;
    m_nSelLanguage = -1;
    if (!SelectLanguageFile(folder + kEnglishSourceName))
    {
        HmTrace("CHmLocalize::CreateLangDatabaseJson - cannot load %s%s\n", folder.c_str(), kEnglishSourceName);
        restore();
        return;
    }
    // Every language below is loaded from its own file.
    m_nSelLanguage = -1;

    // The English file alone decides which sections and items enter the database; an item found
    // just in a translation is not exported.
    std::vector<SSectionExport> records;
    records.reserve(m_Sections.size());
    for (const CHmLocStrings& section : m_Sections)
    {
        SSectionExport record;
        record.sName = section.GetSectionName();
        for (const auto& [item, text] : section.GetItems())
        {
            if (text.IsEmpty())
                continue;
            SItemExport it;
            it.nItem = (int)item;
            it.sEnglish = text;
            it.sEnglishEscaped = CHmLocStrings::EscapeStringForJson(text);
            record.Items.push_back(std::move(it));
        }
        records.push_back(std::move(record));
    }

    std::vector<int> columnLanguages;
    for (int id : kLeadingColumnIDs)
    {
        const int index = FindLanguageByID(id);
        if (index >= 0)
            columnLanguages.push_back(index);
    }
    // The remaining languages follow in list order. The search goes by index, not by ID, so a
    // second file with a leading language's ID still gets its own column.
    for (int i = 0; i < (int)m_Languages.size(); ++i)
        if (m_Languages[i].nLanguageID != kUsEnglishID &&
            std::find(columnLanguages.begin(), columnLanguages.end(), i) == columnLanguages.end())
            columnLanguages.push_back(i);

    CHmStringList columns;
    for (int index : columnLanguages)
    {
        // A language that fails to load gets no column. Columns are therefore counted by k and not
        // by the position in columnLanguages: if the second of three languages fails, the third
        // fills column 2 and slot 1.
        if (!SelectLanguage(index))
            continue;
        columns.push_back(m_Languages[index].sLocaleCode);
        const size_t k = columns.size();
        for (SSectionExport& record : records)
        {
            const int s = GetDlgIndex(record.sName);
            if (s < 0)
                continue;
            for (SItemExport& it : record.Items)
            {
                CHmString text;
                m_Sections[s].GetString((unsigned)it.nItem, text);
                // Growing to k also fills the slots of earlier languages that lacked this section
                // with empty texts, which keeps later texts under their own column.
                if (it.Translations.size() < k)
                    it.Translations.resize(k);
                // Escaped once, here; the layout code only adds the quotes.
                it.Translations[k - 1] = CHmLocStrings::EscapeStringForJson(text);
            }
        }
    }

    // Done before the file is written, so the returns below need no cleanup. From here on just the
    // copied records are used.
    restore();

    const CHmString json = HM_BuildTranslationsJson(records, columns);
    // Written aside and put in place only when complete, so a failed write
    // never leaves a truncated database behind.
    CHmReplacingFile file;
    FILE* out = file.Open(folder + kDatabaseName, false);
    if (!out)
        return;
    const bool failed = fwrite(json.c_str(), 1, (size_t)json.Length(), out) != (size_t)json.Length();
    if (!file.Commit(failed))
        HmTrace("CHmLocalize::CreateLangDatabaseJson - cannot write %s%s\n", folder.c_str(), kDatabaseName);
}

// Rewrites each language file except the US English one from the JSON database in the same folder.
// Until the database has been read and parsed nothing is changed, so a missing or malformed one
// leaves the language files and the selection as they were.
void CHmLocalize::UpdateLanguageFilesFromDatabase()
{
    const CHmLocFileInfo* selected = SelectedInfo();
    if (!selected)
        return;
    const CHmString folder = selected->sFilePath.ExtractFileFolder();

    QFile file;
    if (!HM_OpenRegularFile(file, QString(folder + kDatabaseName)))
        return;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    file.close();
    if (error.error != QJsonParseError::NoError || doc.isNull())
        return;
    QJsonArray database;
    // Accepts the layout that HM_BuildTranslationsJson writes, an object with a "translations"
    // array, and also the bare array of sections.
    if (doc.isObject())
    {
        const QJsonValue member = doc.object().value(QStringLiteral("translations"));
        if (!member.isArray())
            return;
        database = member.toArray();
    }
    else if (doc.isArray())
    {
        database = doc.array();
    }
    else
    {
        return;
    }

    const int remembered = m_nSelLanguage;
    m_nSelLanguage = -1;
    // A copy, because the loop below replaces m_Sections with each language it loads.
    std::vector<CHmLocStrings> english;
    if (SelectLanguageID(kUsEnglishID))
        english = m_Sections;
    else
        HmTrace("CHmLocalize::UpdateLanguageFilesFromDatabase - no US English file; untranslated items are left out\n");

    // The untranslated fallback comes from the English section of the same
    // name, so that sections listed in another order still get their own
    // texts.
    const auto englishText = [&english](const CHmString& section, unsigned item) {
        // Stays empty when the section or the item is unknown in English; the caller then leaves
        // the item out.
        CHmString text;
        for (const CHmLocStrings& s : english)
            if (s.GetSectionName() == section)
            {
                s.GetString(item, text);
                break;
            }
        return text;
    };

    for (int i = 0; i < (int)m_Languages.size(); ++i)
    {
        if (m_Languages[i].nLanguageID == kUsEnglishID)
            continue;
        // Loading supplies the list of sections this language has; a file that cannot be loaded is
        // not rewritten.
        if (!SelectLanguage(i))
            continue;
        const CHmLocFileInfo info = m_Languages[i];
        if (info.sLocaleCode.IsEmpty())
            continue;
        const QString localeCode = QString(info.sLocaleCode);

        // Each section restarts from its name alone, so texts missing from the database do not
        // survive in the file, while names and order stay for GetDlgIndex to find.
        for (CHmLocStrings& section : m_Sections)
            section = CHmLocStrings(section.GetSectionName());

        for (const QJsonValue& element : database)
        {
            const QJsonObject sectionObject = element.toObject();
            const CHmString name(sectionObject.value(QStringLiteral("section")).toString());
            if (name.IsEmpty())
                continue;
            const int s = GetDlgIndex(name);
            // A database section that the language file does not have is skipped, not added.
            if (s < 0)
                continue;
            const QJsonObject strings = sectionObject.value(QStringLiteral("strings")).toObject();
            for (auto it = strings.begin(); it != strings.end(); ++it)
            {
                const QString key = it.key();
                if (!key.startsWith(QStringLiteral("Item"), Qt::CaseSensitive))
                    continue;
                const QString number = key.mid(4);
                // Digits only: no sign, no spaces, and small enough for an int.
                bool ok = !number.isEmpty() &&
                          std::all_of(number.begin(), number.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
                // toInt clears ok when the number does not fit: "Item12" gives 12, while "Item",
                // "Item-1" and "Item99999999999" are passed over.
                const int n = ok ? number.toInt(&ok, 10) : -1;
                if (!ok || n < 0)
                    continue;
                // A missing locale key or a value that is no string gives an empty text too, and
                // so takes the English fallback: "Open" is stored as "Open#".
                CHmString text(it.value().toObject().value(localeCode).toString());
                if (text.IsEmpty())
                {
                    const CHmString fallback = englishText(name, (unsigned)n);
                    if (fallback.IsEmpty())
                        continue;
                    text = fallback + "#";
                }
                // Line breaks are turned into their escape here already; the second pass in
                // SaveToFile leaves the escape unchanged.
                m_Sections[s].SetString((unsigned)n, CHmLocStrings::AddNewLines(text));
            }
        }
        // Must come before the next round of the loop, which loads another language over
        // m_Sections.
        SaveLanguageToFile(info);
    }

    // Without this, m_Sections would go on holding the last language processed instead of the one
    // selected before the call.
    if (remembered >= 0)
    {
        m_nSelLanguage = -1;
        SelectLanguage(remembered);
    }
}
