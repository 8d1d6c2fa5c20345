#include "foundation/ExternalLibraries.h"

#include "foundation/AppHelper.h"
#include "foundation/TraceLog.h"

#include <algorithm>

CHmExtLibraryOption::EType CHmExtLibraryOption::GetType() const
{
    CHmString ext = sPath.ExtractFileExt().LowerCase();
    if (ext.IsEmpty() && !sRemoteFileName.IsEmpty())
        ext = sRemoteFileName.ExtractFileExt().LowerCase();
    if (ext == ".vel")
        return eObjectLibrary;
    if (ext == ".vetl")
        return eTextureLibrary;
    return eOther;
}

bool CHmExtLibraryOption::CanBeLoadedForType(EType type) const
{
    return bEnabled && GetType() == type && g_pAppHelper->FileExists(sPath);
}

CHmString CHmExtLibraryOption::ToString() const
{
    return sPath + (bEnabled ? "|1" : "|0") + (bUserAdded ? "|1" : "|0");
}

bool CHmExtLibraryOption::LoadFromString(const CHmString& text)
{
    CHmStringTokenizerUtf8 tokens(text, '|');
    if (tokens.IsNextToken())
        sPath = tokens.GetNextToken();
    else
        sPath.Clear();
    if (tokens.IsNextToken())
        bEnabled = (tokens.GetNextToken() == "1");
    if (tokens.IsNextToken())
        bUserAdded = (tokens.GetNextToken() == "1");
    return !sPath.IsEmpty();
}

void CHmExtLibraryOption::ReadLibraryHeader()
{
    CHmIniFileReader reader(sPath, CHmIniFileReader::kCodePageUtf8);
    if (!reader.IsOpened()) {
        HmTrace("CHmExtLibraryOption: Error opening file for reading: %s\n", sPath.c_str());
        return;
    }
    reader.Start();
    while (!reader.m_sSectionName.IsEmpty()) {
        if (reader.m_sSectionName == "LibSetup") {
            reader.ReadSection(this);
            return;
        }
        reader.ReadSection(nullptr);
    }
}

bool CHmExtLibraryOption::OnReadIniValue(const CHmString& key, const CHmString& value, CHmIniFileReader*)
{
    if (key == "LibName")
        sLibName = value;
    else if (key == "LibVersion")
        nLibVersion = CHmIniFileReader::ToInt(value, 100);
    else
        return false;
    return true;
}

void CHmExternalLibraries::AddItem(CHmExtLibraryOption& option)
{
    option.ReadLibraryHeader();
    m_Items.push_back(option);
}

void CHmExternalLibraries::RegisterLibrary(const CHmString& path, bool userAdded)
{
    const CHmString lower = path.LowerCase();
    for (CHmExtLibraryOption& item : m_Items) {
        if (item.sPath.LowerCase() == lower) {
            item.bPresent = true;
            return;
        }
    }
    CHmExtLibraryOption option;
    option.sPath = path;
    option.bEnabled = true;
    option.bUserAdded = userAdded;
    option.bPresent = true;
    AddItem(option);
}

void CHmExternalLibraries::MarkExistingItemsPresent()
{
    for (CHmExtLibraryOption& item : m_Items)
        if (!item.bPresent && !item.sPath.IsEmpty() && g_pAppHelper->FileExists(item.sPath))
            item.bPresent = true;
}

void CHmExternalLibraries::RemoveNonPresentItems()
{
    m_Items.erase(std::remove_if(m_Items.begin(), m_Items.end(),
                                 [](const CHmExtLibraryOption& o) { return !o.bPresent; }),
                  m_Items.end());
}
