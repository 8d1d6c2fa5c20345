#include "libraries/CoreLibrary.h"

#include <mutex>

#include "foundation/AppHelper.h"
#include "libraries/TextureLibrary.h"

int CHmCoreLibrary::FindOrAddLibraryPage(const CHmString& key, int* pageIndex)
{
    std::unique_lock lock(m_LibraryPagesLock);
    for (size_t i = 0; i < m_LibraryPages.size(); ++i)
    {
        if (m_LibraryPages[i].GetUniqueName() == key)
        {
            if (pageIndex)
                *pageIndex = static_cast<int>(i);
            return m_LibraryPages[i].GetID();
        }
    }
    m_LibraryPages.emplace_back(key, true);
    if (pageIndex)
        *pageIndex = static_cast<int>(m_LibraryPages.size()) - 1;
    return m_LibraryPages.back().GetID();
}

int CHmCoreLibrary::FindLibraryPageReadOnly(const CHmString& key, int* pageIndex) const
{
    std::shared_lock lock(m_LibraryPagesLock);
    for (size_t i = 0; i < m_LibraryPages.size(); ++i)
    {
        if (m_LibraryPages[i].GetUniqueName() == key)
        {
            if (pageIndex)
                *pageIndex = static_cast<int>(i);
            return m_LibraryPages[i].GetID();
        }
    }
    if (pageIndex)
        *pageIndex = -1;
    return CHmLibraryPage::kNamedPageId;
}

void CHmCoreLibrary::CopyLoadedPageProperties(int index, const CHmLibraryPage& read)
{
    std::unique_lock lock(m_LibraryPagesLock);
    if (index >= 0 && index < static_cast<int>(m_LibraryPages.size()))
        m_LibraryPages[static_cast<size_t>(index)].CopyLoadedProperties(read);
}

CHmLibraryPage* CHmCoreLibrary::FindLibPartPage(unsigned pageMask, const CHmString& pageName)
{
    for (CHmLibraryPage& page : m_LibraryPages)
    {
        const int id = page.GetID();
        if (id >= 0 && id < 32 && (1u << id) == pageMask && page.m_sName == pageName)
            return &page;
    }
    return nullptr;
}

const CHmPart* CHmCoreLibrary::FindStandardObject(int libId) const
{
    if (libId <= 0)
        return nullptr;
    const int end = m_UserLibrary.HasUserPart() ? m_UserLibrary.m_nFirstUserIndex : m_UserLibrary.m_nUsedCount;
    for (int i = 0; i < end && i < static_cast<int>(m_UserLibrary.m_Parts.size()); ++i)
    {
        const CHmPart& part = m_UserLibrary.m_Parts[static_cast<size_t>(i)];
        if (part.m_bUsed && part.m_nLibObjID == libId)
            return &part;
    }
    return nullptr;
}

CHmString CHmCoreLibrary::FindLibObjName(int libId) const
{
    const CHmPart* part = FindStandardObject(libId);
    return part ? part->m_sCaption : CHmString();
}

CHmString CHmCoreLibrary::FindLibObjWrlFile(int libId) const
{
    const CHmPart* part = FindStandardObject(libId);
    return part ? part->m_sWrlProto : CHmString();
}

double CHmCoreLibrary::FindLibObjZHeight(int libId) const
{
    const CHmPart* part = FindStandardObject(libId);
    return part ? part->m_dZHeight : -1.0;
}

void CHmCoreLibrary::InitObjectLibraryContent(const CHmString& dataFolder, const CHmString& userFolder)
{
    {
        std::unique_lock lock(m_LibraryPagesLock);
        m_LibraryPages.clear();
        for (int id = 0; id < CHmLibraryPage::kBuiltInPageCount; ++id)
            m_LibraryPages.emplace_back(id);
    }
    m_UserLibrary.Reset();
    m_UserLibrary.m_sUserFolder = userFolder;
    m_UserLibrary.RemoveTempFiles();
    m_UserLibrary.LoadAllStandardLibraries(dataFolder);
    m_UserLibrary.ReloadUserLibrary();

    m_Library3DImages.clear();
    AddLibrary3DImage(dataFolder + "library.png");
    for (const CHmPart& part : m_UserLibrary.m_Parts)
        if (part.m_bUsed && !part.m_sLib3DImgPng.IsEmpty())
            AddLibrary3DImage(part.m_sLib3DImgPng);

    CHmTextureLibrary::RegisterAdditionalLibraries();
    HM_GetTextureLibrary()->InitLibrary();
}

const CHmLibrary3DImage* CHmCoreLibrary::FindLibrary3DImage(const CHmString& fileName) const
{
    for (const CHmLibrary3DImage& sheet : m_Library3DImages)
        if (sheet.m_sFileName == fileName)
            return &sheet;
    return nullptr;
}

void CHmCoreLibrary::AddLibrary3DImage(const CHmString& fileName)
{
    if (FindLibrary3DImage(fileName) || !g_pAppHelper->FileExists(fileName))
        return;
    if (CHmPicBuf* picture = CHmLibrary3DImage::LoadPngImage(fileName))
        m_Library3DImages.emplace_back(fileName, picture);
}
