#include "libraries/LibraryDownloadList.h"

#include <algorithm>

#include "foundation/AppHelper.h"
#include "foundation/TraceLog.h"

CHmString HM_UrlFileName(const CHmString& url)
{
    return url.ExtractFileTitle();
}

bool HM_IsLibraryFileName(const CHmString& name)
{
    if (name.IsEmpty() || name.Length() > 200 || name[0] == '.')
        return false;
    for (int i = 0; i < name.Length(); ++i)
    {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ':')
            return false;
    }
    const CHmString ext = name.ExtractFileExt().LowerCase();
    return (ext == ".vel" || ext == ".vetl") && name.Length() > ext.Length();
}

bool CHmUpdateSectionReader::ReadFile(const CHmString& path)
{
    m_Items.clear();
    m_nRefused = 0;
    CHmIniFileReader reader(path, CHmIniFileReader::kCodePageUtf8);
    if (!reader.IsOpened())
        return false;
    reader.Start();
    while (!reader.m_sSectionName.IsEmpty())
    {
        if (reader.m_sSectionName == "result")
        {
            reader.ReadSection(this);
            break;
        }
        reader.ReadSection(nullptr);
    }
    return true;
}

bool CHmUpdateSectionReader::OnReadIniValue(const CHmString& key, const CHmString& value, CHmIniFileReader*)
{
    if (key.IsEmpty() || value.IsEmpty() || m_Items.size() >= kMaxEntries)
        return true;
    std::vector<CHmString> fields;
    for (CHmStringTokenizerUtf8 tokens(value, ';'); tokens.IsNextToken();)
        fields.push_back(tokens.GetNextToken());
    const int version = fields.size() > 1 ? CHmIniFileReader::ToInt(fields[1], 100) : 100;
    const int lowestBuild = fields.size() > 2 ? CHmIniFileReader::ToInt(fields[2], 0) : 0;
    if (lowestBuild > kProgramBuild)
        return true;
    if (!HM_IsLibraryFileName(HM_UrlFileName(key)))
    {
        HmTrace("Offered library refused, its name is no library file: %s\n", key.c_str());
        ++m_nRefused;
        return true;
    }
    CHmExtLibraryOption option;
    option.bEnabled = true;
    option.bUserAdded = false;
    option.bPresent = false;
    option.sLibName = fields.empty() ? CHmString() : fields[0];
    option.nLibVersion = version;
    option.sRemoteFileName = key;
    option.nDownloadState = 1;
    m_Items.push_back(option);
    return true;
}

int HM_MergeOfferedLibraries(CHmExternalLibraries& libraries, const std::vector<CHmExtLibraryOption>& offered,
                             bool& changed)
{
    int count = 0;
    changed = false;
    for (const CHmExtLibraryOption& offer : offered)
    {
        const CHmString name = HM_UrlFileName(offer.sRemoteFileName);
        auto found = std::find_if(libraries.m_Items.begin(), libraries.m_Items.end(),
                                  [&](const CHmExtLibraryOption& entry) {
                                      return !entry.sPath.IsEmpty() && entry.sPath.ExtractFileTitle() == name;
                                  });
        if (found == libraries.m_Items.end())
        {
            libraries.m_Items.push_back(offer);
        }
        else if (!g_pAppHelper->FileExists(found->sPath))
        {
            found->nDownloadState = 1;
            found->sRemoteFileName = offer.sRemoteFileName;
        }
        else if (found->nLibVersion < offer.nLibVersion)
        {
            found->nDownloadState = 2;
            found->sRemoteFileName = offer.sRemoteFileName;
        }
        else
            continue;
        ++count;
        changed = true;
    }
    return count;
}
