/*
 * Keeps a list of library files: each entry can be saved as one line of text, gets its type from a
 * file extension, and takes its name and version from an ini reader that calls back into the
 * entry. The list is pruned by marking: registering a path or finding its file on disk sets
 * bPresent, and RemoveNonPresentItems then drops what is unmarked, so the marking has to come
 * first.
 */
#include "foundation/ExternalLibraries.h"

#include "foundation/AppHelper.h"
#include "foundation/TraceLog.h"

#include <algorithm>

CHmExtLibraryOption::EType CHmExtLibraryOption::GetType() const
{
    CHmString ext = sPath.ExtractFileExt().LowerCase();
    // The server name counts only when the local path has no extension; a path ending in some
    // other extension stays eOther whatever the server name says.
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
    // Start stops at the first header and each ReadSection(nullptr) skips to the next one; the
    // reader empties the section name at the end of the file, which ends the loop.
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

int CHmExternalLibraries::FindPath(const CHmString& path) const
{
    const CHmString lower = path.LowerCase();
    for (size_t i = 0; i < m_Items.size(); ++i)
        if (m_Items[i].sPath.LowerCase() == lower)
            return static_cast<int>(i);
    return -1;
}

void CHmExternalLibraries::RegisterLibrary(const CHmString& path, bool userAdded)
{
    if (const int listed = FindPath(path); listed >= 0) {
        // A listed entry keeps its enabled and user-added flags, so registering a file again does
        // not switch on one that was turned off.
        m_Items[static_cast<size_t>(listed)].bPresent = true;
        return;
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
    // The entries that stay keep their order but move up, so an index from FindPath may be stale
    // after this.
    m_Items.erase(std::remove_if(m_Items.begin(), m_Items.end(),
                                 [](const CHmExtLibraryOption& o) { return !o.bPresent; }),
                  m_Items.end());
}
