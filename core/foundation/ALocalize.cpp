/*
 * Looks up interface texts by section and item number in a loaded language file, and falls back to
 * the English text the caller passes. Init lists the language files by reading their Main
 * sections; selecting one then reads its other sections into m_Sections, and m_nSectionIdx
 * remembers where the known ones are. The lookups need both a selected language and a valid
 * section index, so before any selection they give English. HM_GetLoc hands out one shared
 * CHmLocalize, created on first use. Each lookup also reports its key to an optional recorder, set
 * by code or by an environment variable.
 */
#include "foundation/ALocalize.h"

#include "foundation/AppHelper.h"
#include "foundation/LocKeyRecorder.h"
#include "foundation/TraceLog.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <string>

// While this is true, loading a file leaves out the derived library items, so the sections hold
// just what the file says.
bool g_bLocFilesJsonOpNow = false;

namespace {
CHmLocalize* g_pLocalize = nullptr;

// Guards g_Recorder and g_bRecorderFromEnvironment; the two atomics below can be read without it.
std::mutex g_RecorderLock;
HmLocKeyRecorder g_Recorder;
bool g_bRecorderFromEnvironment = false;
// Lets lookups skip the lock while nobody records, which is always for users.
std::atomic<bool> g_bRecorderChecked{false};
std::atomic<bool> g_bRecording{false};

// The recorder VELLOMAR_LOC_RECORD asks for: appends each key once.
HmLocKeyRecorder FileRecorder(const std::string& path)
{
    // Shared, because CurrentRecorder hands out copies of the recorder and all of them must know
    // the same keys.
    auto seen = std::make_shared<std::set<std::pair<std::string, int>>>();
    return [path, seen](const CHmString& section, int item, const CHmString& english) {
        // The English text is part of the key, so one item used with two different captions is
        // written twice.
        if (!seen->insert({section.str() + "\t" + english.str(), item}).second)
            return;
        if (std::FILE* file = std::fopen(path.c_str(), "a")) {
            // Line breaks and tabs would split the record, which is one line of three
            // tab-separated fields.
            const CHmString oneLine = CHmLocStrings::AddNewLines(english).ReplaceAll("\t", " ");
            std::fprintf(file, "%s\t%d\t%s\n", section.c_str(), item, oneLine.c_str());
            std::fclose(file);
        }
    };
}

HmLocKeyRecorder CurrentRecorder()
{
    // Both flags are needed: before the environment has been checked, "not recording" does not
    // mean anything yet.
    if (g_bRecorderChecked.load(std::memory_order_acquire) && !g_bRecording.load(std::memory_order_acquire))
        return HmLocKeyRecorder();
    std::lock_guard<std::mutex> guard(g_RecorderLock);
    if (!g_bRecorderFromEnvironment) {
        g_bRecorderFromEnvironment = true;
        const char* path = std::getenv("VELLOMAR_LOC_RECORD");
        if (path && *path && !g_Recorder)
            g_Recorder = FileRecorder(path);
        // Set before g_bRecorderChecked. The other way round, another thread could see the check
        // as done and recording still off, and lose its key.
        g_bRecording = (bool)g_Recorder;
        g_bRecorderChecked = true;
    }
    return g_Recorder;
}
} // namespace

HmLocKeyRecorder HM_SetLocKeyRecorder(HmLocKeyRecorder recorder)
{
    // Called before the guard below is taken, since it locks the same non-recursive mutex and
    // would otherwise deadlock.
    CurrentRecorder(); // the environment's recorder counts as the previous one
    std::lock_guard<std::mutex> guard(g_RecorderLock);
    HmLocKeyRecorder previous = std::move(g_Recorder);
    g_Recorder = std::move(recorder);
    // Keeps the shortcut in CurrentRecorder right: an empty recorder turns recording off, any
    // other turns it on.
    g_bRecording = (bool)g_Recorder;
    return previous;
}

bool HM_RecordingLocKeys()
{
    return (bool)CurrentRecorder();
}

void HM_RecordLocKey(const CHmLocalize& loc, int section, int item, const CHmString& english)
{
    // The copy is called after the lock is released, so a recorder may itself call the functions
    // here that take the lock.
    if (HmLocKeyRecorder recorder = CurrentRecorder()) {
        const std::vector<CHmLocStrings>& sections = loc.GetSections();
        // A section the language file lacks has index -1, as all have before a file is loaded;
        // such keys are recorded under "?".
        const bool known = section >= 0 && section < (int)sections.size();
        recorder(known ? sections[section].GetSectionName() : CHmString("?"), item, english);
    }
}

CHmLocalize* HM_GetLoc()
{
    if (!g_pLocalize) {
        g_pLocalize = new CHmLocalize();
        // The language named here is loaded only while keys are being recorded; otherwise the new
        // object starts with no language and gives English.
        const char* language = std::getenv("VELLOMAR_LOC_RECORD_LANGUAGE");
        if (language && *language && HM_RecordingLocKeys())
            g_pLocalize->InitWithLanguageFile(language);
    }
    return g_pLocalize;
}

// Pointers from an earlier HM_GetLoc are dead after this, so callers must fetch a new one. The
// next HM_GetLoc starts again without the languages that were listed or selected.
void HM_ResetLoc()
{
    delete g_pLocalize;
    g_pLocalize = nullptr;
}

CHmString RemoveAmp(const CHmString& text)
{
    return text.ReplaceAll("&", "");
}

// ---------------------------------------------------------------------------
// CHmLocFileInfo

int CHmLocFileInfo::EncodingToCodePage(const char* name)
{
    static const struct
    {
        const char* name;
        int codePage;
    } kTable[] = {
        {"utf-8", 65001},        {"utf-7", 65000},        {"windows-1250", 1250}, {"windows-1251", 1251},
        {"windows-1252", 1252},  {"iso-8859-1", 1252},    {"windows-1253", 1253}, {"windows-1254", 1254},
        {"windows-1255", 1255},  {"windows-1256", 1256},  {"windows-874", 874},   {"gb2312", 20936},
        {"big5", 10002},
    };
    if (!name)
        return 0;
    // The match is exact, including case; an unknown name gives 0, like a null one.
    for (const auto& e : kTable)
        if (std::strcmp(e.name, name) == 0)
            return e.codePage;
    return 0;
}

// Reads only the Main section, not the texts. It fails when the file can't be opened, has no Main
// section or names no language, but sFilePath is set even then.
bool CHmLocFileInfo::LoadFromFile(const CHmString& path)
{
    sFilePath = path;
    CHmIniFileReader reader(path, 0);
    if (!reader.IsOpened())
        return false;
    // A starting value: an Encoding line in the Main section replaces it through OnReadIniValue.
    nCodePage = (int)reader.GetCodePage();
    reader.Start();
    bool mainFound = false;
    while (!reader.m_sSectionName.IsEmpty()) {
        if (reader.m_sSectionName == "Main") {
            reader.ReadSection(this);
            mainFound = true;
            break;
        }
        // Passes over a section without storing its values.
        reader.ReadSection(nullptr);
    }
    return mainFound && !sLanguage.IsEmpty();
}

bool CHmLocFileInfo::OnReadIniValue(const CHmString& key, const CHmString& value, CHmIniFileReader* reader)
{
    if (key == "Encoding") {
        nCodePage = EncodingToCodePage(value.c_str());
        // The lines after this one are in that encoding.
        if (reader)
            reader->ChangeCodePage((unsigned)nCodePage);
    } else if (key == "Language") {
        sLanguage = value;
    } else if (key == "LanguageID") {
        // The number ends at the first semicolon and the name token at the second: "7;abc;x" gives
        // ID 7 and token "abc". With one semicolon the token runs to the end; with none it is
        // empty.
        const int sep = value.Find(';', 0);
        const CHmString idText = sep < 0 ? value : value.Left(sep);
        nLanguageID = CHmIniFileReader::ToInt(idText, 0);
        sNameToken.Clear();
        if (sep >= 0) {
            const int next = value.Find(';', sep + 1);
            sNameToken = value.Mid(sep + 1, next < 0 ? -1 : next - sep - 1);
        }
    } else if (key == "LocaleCode") {
        sLocaleCode = value;
    } else if (key == "DefCountry") {
        sDefCountry = value;
    } else if (key == "HelpFile") {
        sHelpFile = value;
    } else if (key == "Credits") {
        sCredits = CHmLocStrings::ReplaceNewLines(value);
    } else if (key == "Direction") {
        bRightToLeft = (value == "RTL");
    }
    return true;
}

// ---------------------------------------------------------------------------
// CHmLocStrings

bool CHmLocStrings::GetString(unsigned item, CHmString& out) const
{
    // Returns false for an item beyond the count, one not stored or an empty one, and leaves out
    // untouched. The binary search relies on the order that Store keeps.
    if (item >= m_nItemCount)
        return false;
    auto it = std::lower_bound(m_Items.begin(), m_Items.end(), item,
                               [](const std::pair<unsigned, CHmString>& e, unsigned n) { return e.first < n; });
    if (it == m_Items.end() || it->first != item || it->second.IsEmpty())
        return false;
    out = it->second;
    return true;
}

// Keeps m_Items sorted by item, without duplicates or empty texts. Storing an empty text removes
// the item, so that a lookup falls back to English.
void CHmLocStrings::Store(unsigned item, const CHmString& text)
{
    // Files list their items in increasing order, so appending is the common case.
    if (m_Items.empty() || m_Items.back().first < item) {
        if (!text.IsEmpty())
            m_Items.emplace_back(item, text);
        return;
    }
    auto it = std::lower_bound(m_Items.begin(), m_Items.end(), item,
                               [](const std::pair<unsigned, CHmString>& e, unsigned n) { return e.first < n; });
    if (it != m_Items.end() && it->first == item) {
        if (text.IsEmpty())
            m_Items.erase(it);
        else
            it->second = text;
    } else if (!text.IsEmpty()) {
        // lower_bound found the first larger item, so inserting before it keeps the order.
        m_Items.emplace(it, item, text);
    }
}

void CHmLocStrings::SetString(unsigned item, const CHmString& text)
{
    // Computed in 64 bits, so the largest unsigned item doesn't wrap the count to 0.
    if ((unsigned long long)item + 1 > m_nItemCount)
        m_nItemCount = (unsigned long long)item + 1;
    Store(item, text);
}

bool CHmLocStrings::OnReadIniValue(const CHmString& key, const CHmString& value, CHmIniFileReader*)
{
    if (key.Length() < 4 || std::strncmp(key.c_str(), "Item", 4) != 0)
        return false;
    // "Item12" gives 12; a key whose rest isn't a number gives -1 and is refused.
    const int n = key.Mid(4, -1).ToIntDef(-1);
    if (n < 0)
        return false;
    const unsigned item = (unsigned)n;
    // Grows with some room to spare: from a count of 0, item 12 makes it 22, and items up to 21
    // then leave it alone.
    if (item >= m_nItemCount)
        m_nItemCount = (unsigned long long)item + 10;
    // The comment goes first, so that it doesn't use up the byte limit. Turning "\n" escapes into
    // line breaks only shortens the text, so it stays within the limit.
    Store(item, ReplaceNewLines(BoundedText(StripItemComment(value, nullptr))));
    return true;
}

CHmString CHmLocStrings::BoundedText(const CHmString& text)
{
    const std::string& bytes = text.str();
    if (bytes.size() <= kMaxTextBytes)
        return text;
    // Cut before a character's first byte, never inside one.
    size_t end = kMaxTextBytes;
    // bytes[end] exists because the text is longer than the limit. Bytes of the form 10xxxxxx
    // continue a UTF-8 character, so the loop steps back to its first byte and the whole character
    // is dropped.
    while (end > 0 && (static_cast<unsigned char>(bytes[end]) & 0xC0) == 0x80)
        --end;
    return CHmString(bytes.substr(0, end));
}

CHmString CHmLocStrings::ReplaceNewLines(const CHmString& text)
{
    return text.ReplaceAll("\\n", "\n");
}

CHmString CHmLocStrings::AddNewLines(const CHmString& text)
{
    // Nearly every caption is one line: both replacements would only copy it.
    if (text.str().find('\n') == std::string::npos)
        return text;
    // "\r\n" is replaced first; otherwise its "\r" would be left behind in front of the escape.
    return text.ReplaceAll("\r\n", "\\n").ReplaceAll("\n", "\\n");
}

CHmString CHmLocStrings::StripItemComment(const CHmString& value, CHmString* comment)
{
    // Cuts at the first '#', and blanks before it stay: "Open #menu" gives "Open " and the comment
    // "menu". Without a '#', comment is not written.
    const int hash = value.Find('#', 0);
    if (hash < 0)
        return value;
    if (comment)
        *comment = value.Mid(hash + 1, -1);
    return value.Left(hash);
}

// ---------------------------------------------------------------------------
// CHmLocalize

const char* const CHmLocalize::s_KnownSectionNames[eKnownSectionCount] = {
    "Messages",
    "Library",
    "MainMenu",
    "LayersWindow",
    "Toolbar",
    "OptionsDlg",
    "Explore3DDlg",
    "TransformDlg",
    "ObjectPropertiesDlg",
    "ObjectAdvancedPropertiesDlg",
    "RoomPropertiesDlg",
    "RoomMngDlg",
    "ObjectPopupMenu",
    "WallPropertiesDlg",
    "EditWallsDlg",
    "NewObjectPopupMenu",
    "PartsListDlg",
    "PartListExportDlg",
    "ImportObjectListingDlg",
    "PrintDlg",
    "LabelPropertiesDlg",
    "RenameDlg",
    "ExportHTMLDlg",
    "LibraryDlg",
    "LibraryFilesDlg",
};

CHmLocalize::CHmLocalize()
{
    // -1 means the section is absent, which the lookups answer with the English text.
    std::fill(std::begin(m_nSectionIdx), std::end(m_nSectionIdx), -1);
}

// Adds the usable language files of the folder to m_Languages without loading any texts. The
// result says whether a file name matched, even if none of the files could be used.
bool CHmLocalize::Init(const CHmString& languageFolder)
{
    HmTrace("Init - language dir: %s\n", languageFolder.c_str());
    SHmSearchRec rec;
    bool anyFound = false;
    if (g_pAppHelper->FileFindFirst(languageFolder + "/vmx_*.txt", false, &rec)) {
        anyFound = true;
        do {
            CHmLocFileInfo info;
            if (info.LoadFromFile(languageFolder + "/" + rec.name))
                m_Languages.push_back(info);
        } while (g_pAppHelper->FileFindNext(false, &rec));
        g_pAppHelper->FileFindClose(&rec);
    }
    // Sorting moves entries, and m_nSelLanguage is an index into this list, so a language should
    // be selected after this, not before.
    std::sort(m_Languages.begin(), m_Languages.end(),
              [](const CHmLocFileInfo& a, const CHmLocFileInfo& b) { return a.sNameToken < b.sNameToken; });
    return anyFound;
}

bool CHmLocalize::SelectLanguage(int index)
{
    // Selecting the current language again succeeds without reading its file a second time.
    if (index == m_nSelLanguage && index >= 0)
        return true;
    if (index < 0 || index >= (int)m_Languages.size())
        return false;
    // On failure the earlier selection and its texts both stay in use.
    if (!LoadFromFile(index))
        return false;
    m_nSelLanguage = index;
    return true;
}

bool CHmLocalize::SelectLanguageID(int id)
{
    const int index = FindLanguageByID(id);
    return index >= 0 && SelectLanguage(index);
}

int CHmLocalize::FindLanguageByID(int id) const
{
    // If two files share an ID, the first in the sorted list is found.
    for (size_t i = 0; i < m_Languages.size(); ++i)
        if (m_Languages[i].nLanguageID == id)
            return (int)i;
    return -1;
}

bool CHmLocalize::SelectLanguageFile(const CHmString& path)
{
    if (!LoadFromFile(path, 0))
        return false;
    if (!m_Languages.empty())
        m_nSelLanguage = 0;
    return true;
}

// Replaces the whole list with this one file and selects it. If its information or its texts can't
// be read, the former list, selection and texts stay.
bool CHmLocalize::InitWithLanguageFile(const CHmString& path)
{
    CHmLocFileInfo info;
    if (!info.LoadFromFile(path)) {
        HmTrace("CHmLocalize::InitWithLanguageFile - failed to load info from: %s\n", path.c_str());
        return false;
    }
    std::vector<CHmLocFileInfo> previous;
    previous.swap(m_Languages);
    const int previousSel = m_nSelLanguage;
    m_Languages.push_back(info);
    // Without this, SelectLanguage(0) would take index 0 as already selected and return without
    // loading the new file.
    m_nSelLanguage = -1;
    if (!SelectLanguage(0)) {
        // Keep the list that matches the texts still loaded.
        m_Languages.swap(previous);
        m_nSelLanguage = previousSel;
        HmTrace("CHmLocalize::InitWithLanguageFile - failed to load strings from: %s\n", path.c_str());
        return false;
    }
    return true;
}

bool CHmLocalize::LoadFromFile(int index)
{
    if (index < 0 || index >= (int)m_Languages.size())
        return false;
    const CHmLocFileInfo& info = m_Languages[index];
    HmTrace("CHmLocalize::LoadFromFile %u %s %d\n", (unsigned)index, info.sLocaleCode.c_str(), info.nCodePage);
    // Uses the code page found while listing the file, since the Main section with its Encoding
    // line is skipped when the texts are read.
    return LoadFromFile(info.sFilePath, (unsigned)info.nCodePage);
}

bool CHmLocalize::LoadFromFile(const CHmString& path, unsigned codePage)
{
    CHmIniFileReader reader(path, codePage);
    if (!reader.IsOpened())
        return false;

    // Everything is read aside and swapped in only when the file gave texts.
    std::vector<CHmLocStrings> sections;
    int indexes[eKnownSectionCount];
    std::fill(std::begin(indexes), std::end(indexes), -1);

    reader.Start();
    while (!reader.m_sSectionName.IsEmpty()) {
        const CHmString name = reader.m_sSectionName;
        // Main describes the file and holds no texts; CHmLocFileInfo reads it.
        if (name == "Main") {
            reader.ReadSection(nullptr);
            continue;
        }
        sections.emplace_back(name);
        // Positions are kept rather than pointers, because sections may move as it grows. If a
        // known name occurs twice, the later section is used, while GetDlgIndex finds the earlier
        // one.
        for (int k = 0; k < eKnownSectionCount; ++k)
            if (name == s_KnownSectionNames[k])
                indexes[k] = (int)sections.size() - 1;
        reader.ReadSection(&sections.back());
    }
    // A file with nothing but a Main section counts as a failure.
    if (sections.empty())
        return false;

    // Two library items are derived from others: 65 takes the text of 13, and 1101 that of 277
    // with a prefix. Each is left alone when its source has no text.
    const int lib = indexes[eLibrary];
    if (!g_bLocFilesJsonOpNow && lib >= 0) {
        CHmLocStrings& library = sections[lib];
        CHmString text;
        if (library.GetString(13, text))
            library.SetString(65, text);
        if (library.GetString(277, text))
            library.SetString(1101, "Morvek " + text);
    }

    // Sections and indexes change together, since the indexes are positions in exactly this
    // vector.
    m_Sections.swap(sections);
    std::copy(std::begin(indexes), std::end(indexes), std::begin(m_nSectionIdx));
    return true;
}

int CHmLocalize::GetDlgIndex(const CHmString& sectionName) const
{
    for (size_t i = 0; i < m_Sections.size(); ++i)
        if (m_Sections[i].GetSectionName() == sectionName)
            return (int)i;
    return -1;
}

bool CHmLocalize::LocalizeDlgStringEx(int section, int item, CHmString& out) const
{
    // No English text is known here, so the key is recorded with an empty one.
    HM_RecordLocKey(*this, section, item, CHmString());
    // A negative item must be refused before the cast to unsigned, which would turn it into a huge
    // number.
    if (m_nSelLanguage < 0 || section < 0 || section >= (int)m_Sections.size() || item < 0)
        return false;
    return m_Sections[section].GetString((unsigned)item, out);
}

// Gives the caller's text whenever the lookup fails: no language selected, section missing, or
// item absent or empty.
CHmString CHmLocalize::LocalizeDlgString(int section, int item, const CHmString& english) const
{
    HM_RecordLocKey(*this, section, item, english);
    CHmString text;
    if (LocalizeDlgStringEx(section, item, text) && !text.IsEmpty())
        return text;
    return english;
}

CHmString CHmLocalize::LocalizeMessage(int item, const CHmString& english) const
{
    // With no language loaded the index is -1, so LocalizeMessage(98, "Wall Editor") returns "Wall
    // Editor".
    return LocalizeDlgString(m_nSectionIdx[eMessages], item, english);
}

CHmString CHmLocalize::LocalizeLibItem(int item, const CHmString& english) const
{
    return LocalizeDlgString(m_nSectionIdx[eLibrary], item, english);
}

// The one range check behind the getters below, which return defaults on null. The pointer refers
// into m_Languages and must not be kept across a change of that list.
const CHmLocFileInfo* CHmLocalize::SelectedInfo() const
{
    if (m_nSelLanguage < 0 || m_nSelLanguage >= (int)m_Languages.size())
        return nullptr;
    return &m_Languages[m_nSelLanguage];
}

int CHmLocalize::GetSelectedLanguageID() const
{
    const CHmLocFileInfo* info = SelectedInfo();
    return info ? info->nLanguageID : 0;
}

CHmString CHmLocalize::GetSelectedLanguageFile() const
{
    const CHmLocFileInfo* info = SelectedInfo();
    // With no selection, the name of the English file is given.
    return info ? info->sFilePath.ExtractFileTitle() : CHmString("vmx_en.txt");
}

CHmString CHmLocalize::GetHelpfile() const
{
    const CHmLocFileInfo* info = SelectedInfo();
    return info ? info->sHelpFile : CHmString();
}

CHmString CHmLocalize::GetCredits() const
{
    const CHmLocFileInfo* info = SelectedInfo();
    return info ? info->sCredits : CHmString();
}

bool CHmLocalize::IsRightToLeft() const
{
    const CHmLocFileInfo* info = SelectedInfo();
    return info && info->bRightToLeft;
}

// Null for an unknown ID. The caller may change the entry through the pointer, but it is stale
// once the list changes.
CHmLocFileInfo* CHmLocalize::GetLanguageInfo(int id)
{
    const int index = FindLanguageByID(id);
    return index < 0 ? nullptr : &m_Languages[index];
}

int CHmLocalize::GetLanguagesCount() const
{
    return (int)std::count_if(m_Languages.begin(), m_Languages.end(),
                              [](const CHmLocFileInfo& i) { return !i.sLanguage.IsEmpty(); });
}

// Counts as GetLanguagesCount does, so n runs from 0 to that count minus 1; outside it the result
// is false and name and id are untouched. Since entries without a name are passed over, n need not
// be an index into m_Languages: with names "A", "" and "B", n = 1 gives "B", at index 2. Select by
// the returned id instead.
bool CHmLocalize::GetLanguageInfo(int n, CHmString& name, int& id) const
{
    if (n < 0)
        return false;
    int seen = 0;
    for (const CHmLocFileInfo& info : m_Languages) {
        if (info.sLanguage.IsEmpty())
            continue;
        if (seen++ == n) {
            name = info.sLanguage;
            id = info.nLanguageID;
            return true;
        }
    }
    return false;
}
