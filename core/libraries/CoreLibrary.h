#pragma once

// The object library as the application core holds it: the core's page list
// (the fifteen built-in pages, then named pages that loaded files named) and
// the core's library of objects, with the answers the objects ask of it by
// library id. CHmAppCore derives from this; HM_GetCoreLibrary() is the same
// object as HM_GetCore().

#include <shared_mutex>
#include <vector>

#include "foundation/hmString.h"
#include "libraries/LibraryPages.h"
#include "libraries/UserLibrary.h"

class CHmCoreLibrary
{
public:
    CHmCoreLibrary() = default;
    virtual ~CHmCoreLibrary() = default;
    CHmCoreLibrary(const CHmCoreLibrary&) = delete;
    CHmCoreLibrary& operator=(const CHmCoreLibrary&) = delete;

    // The id of the first page whose unique name is the key; a named page is
    // appended when there is none. *pageIndex (when given) gets its index.
    int FindOrAddLibraryPage(const CHmString& key, int* pageIndex);
    // The same without adding: an unknown key answers the id a page added
    // for it would get, and *pageIndex -1. Safe beside the GUI thread's
    // changes to the page list.
    int FindLibraryPageReadOnly(const CHmString& key, int* pageIndex) const;
    // A page read from a library file describes the core's page at index.
    void CopyLoadedPageProperties(int index, const CHmLibraryPage& read);
    // The page whose id bit is the mask and whose display name is the name.
    CHmLibraryPage* FindLibPartPage(unsigned pageMask, const CHmString& pageName);

    // Answers about the standard and registered objects (those below the
    // first user index) by library id: the first such object's caption, 3D
    // model file and 3D height; empty, empty and -1 when there is none.
    CHmString FindLibObjName(int libId) const;
    CHmString FindLibObjWrlFile(int libId) const;
    double FindLibObjZHeight(int libId) const;

    // Empties the page list and the library and fills them anew: the
    // built-in pages, the standard library and the enabled registered object
    // libraries of dataFolder, the user's own library from userFolder (both
    // ending in "/"), the 3D preview sheets, then the texture library.
    void InitObjectLibraryContent(const CHmString& dataFolder, const CHmString& userFolder);
    // The preview sheet of that file, null when none is loaded.
    const CHmLibrary3DImage* FindLibrary3DImage(const CHmString& fileName) const;

    // Worker threads that load projects for thumbnails read the page list;
    // the GUI thread changes its length or pages only under this lock.
    mutable std::shared_mutex m_LibraryPagesLock;
    std::vector<CHmLibraryPage> m_LibraryPages;
    CHmUserLibrary m_UserLibrary;
    std::vector<CHmLibrary3DImage> m_Library3DImages;

private:
    const CHmPart* FindStandardObject(int libId) const;
    void AddLibrary3DImage(const CHmString& fileName);
};

// The core's library; created with the core on first use.
CHmCoreLibrary* HM_GetCoreLibrary();
