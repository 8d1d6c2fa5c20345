#pragma once

#include "foundation/MyIniFile.h"
#include "foundation/hmString.h"

#include <vector>

// One registered library file (object library .vel or texture library .vetl).
class CHmExtLibraryOption : public IHmReadIniClient
{
public:
    enum EType
    {
        eOther = 0,
        eObjectLibrary = 1,
        eTextureLibrary = 2,
    };

    CHmExtLibraryOption() = default;
    ~CHmExtLibraryOption() override = default;

    EType GetType() const;
    // Enabled, of that kind and on disk.
    bool CanBeLoadedForType(EType type) const;

    // Text form kept in the settings: path "|" enabled "|" user-added.
    CHmString ToString() const;
    // Fields missing at the end leave the flags as they were; true when the
    // text names a path.
    bool LoadFromString(const CHmString& text);

    // Takes the library's name and version from the file's "LibSetup" section;
    // a file that cannot be opened leaves both as they were.
    void ReadLibraryHeader();

    bool OnReadIniValue(const CHmString& key, const CHmString& value, CHmIniFileReader* reader) override;

    CHmString sPath;
    bool bEnabled = true;
    bool bUserAdded = false;
    bool bPresent = false;   // found or added since the program started
    CHmString sLibName;
    int nLibVersion = 100;
    CHmString sRemoteFileName; // server name of a file offered for download
    int nDownloadState = 0;    // 1 while offered for download and not on disk
};

// The registered library files, in the order shown and loaded. Owned by the settings.
class CHmExternalLibraries
{
public:
    CHmExternalLibraries() = default;
    ~CHmExternalLibraries() = default;

    // Reads the entry's header, then appends a copy.
    void AddItem(CHmExtLibraryOption& option);
    // The entry of that path, ignoring case; -1 when none is.
    int FindPath(const CHmString& path) const;
    // Marks a listed entry with the same path (ignoring case) present, or adds
    // a new enabled, present entry.
    void RegisterLibrary(const CHmString& path, bool userAdded);
    // Entries whose files exist count as present.
    void MarkExistingItemsPresent();
    void RemoveNonPresentItems();

    std::vector<CHmExtLibraryOption> m_Items;
};
