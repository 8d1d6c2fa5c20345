#pragma once

// The texture library: pages of texture items, some read-only (the
// program's and manufacturers' files, and page 0 with the open project's
// pictures), the others the user's own, saved to UserTextures.vetl.
// Lookups hand out pointers into vectors held by value; they are valid only
// until that vector changes.
//
// Where the bodies live:
//   TextureLibrary.cpp      items, pages, lookups, the user's texture folder
//   TextureLibraryFile.cpp  the .vetl form
//   TextureLibraryLoad.cpp  building the library, page 0, registration, updates

#include <vector>

#include "foundation/MyIniFile.h"
#include "foundation/hmString.h"
#include "graphics/Materials.h"

class CHmIniWriter;

// Names of the files (not folders) of a folder (ending in "/") that match a pattern.
std::vector<CHmString> HmListFolderFiles(const CHmString& folder, const char* pattern);

class CHmTextureLibItem
{
public:
    CHmTextureLibItem();
    CHmTextureLibItem(const CHmTextureLibItem&) = default;
    CHmTextureLibItem& operator=(const CHmTextureLibItem&) = default;
    ~CHmTextureLibItem();

    // The tile width in a length unit, rounded to 2 decimals; inch, foot and
    // yard take the imperial width when the maker gives one.
    double GetTileWidth(int unit) const;

    // The address to open for a manufacturer link: "?id" and "?code" links
    // go through the maker's redirect page (query values percent-encoded);
    // any other link is returned as it is.
    static CHmString GetCompleteWebUrl(const CHmString& link, const CHmString& libId);
    // Opens the address only when it is an http or https address.
    static void OpenWebUrl(const CHmString& link, const CHmString& libId);
    void OpenWebUrl() const;
    static CHmString GetTextureThumbnailFilename(const CHmString& textureFile);

    const CHmString& GetTextureFile() const { return m_Appearance.m_Material1.m_sTexture; }
    void SetTextureFile(const CHmString& path) { m_Appearance.m_Material1.m_sTexture = path; }
    const CHmString& GetLibraryId() const { return m_Appearance.m_sTextureName; }

    // The line of a .vetl file, and back; fields missing at the end keep
    // the defaults.
    CHmString ToRecord(const CHmString& baseFolder) const;
    void FromRecord(const CHmString& record, const CHmString& baseFolder);

    CHmString m_sCaption;
    CHmAppearance m_Appearance;
    double m_dTileWidth = 0.0;         // centimetres, 0 = not given
    double m_dTileWidthImperial = 0.0; // inches, 0 = not given
    CHmString m_sManufacturerLink;
    int m_nRevision = 1;
    double m_dPieceWidth = 0.0;        // centimetres
    double m_dPieceHeight = 0.0;
    CHmString m_sSection;              // heading written in front of the item
};

class CHmTextureLibPage : public IHmReadIniClient
{
public:
    static constexpr unsigned kLogoBgNotSet = 0xEF000000u;

    CHmTextureLibPage() = default;
    explicit CHmTextureLibPage(bool readOnly) : m_bReadOnly(readOnly) {}
    CHmTextureLibPage(const CHmTextureLibPage&) = default;
    CHmTextureLibPage& operator=(const CHmTextureLibPage&) = default;
    ~CHmTextureLibPage() override = default;

    void Reset() { m_Items.clear(); }
    CHmString GetLocalizedName() const;
    CHmTextureLibItem* FindItemWithId(const CHmString& id, CHmTextureLibPage** page = nullptr);
    CHmTextureLibItem* FindTexture(const CHmString& textureFile);
    CHmTextureLibItem* FindFileTitle(const CHmString& fileTitle);
    // Refills the page with the pictures of the open project's folder.
    int InitWithProjectImages();

    // Writes this page's keys into the section the caller started, then the
    // sections of its sub-pages.
    bool SaveToFile(CHmIniWriter* writer, const CHmString& parentName) const;
    bool OnReadIniValue(const CHmString& key, const CHmString& value, CHmIniFileReader* reader) override;

    CHmString m_sName;
    bool m_bReadOnly = false;
    int m_nLocIdx = 0;
    CHmString m_sParentName;
    CHmString m_sLogo;
    CHmString m_sMotto;
    unsigned m_nLogoBgColor = kLogoBgNotSet;
    int m_nRevision = 1;
    std::vector<CHmTextureLibItem> m_Items;
    std::vector<CHmTextureLibPage> m_SubPages;
    CHmString m_sPendingSection;
};

class CHmTextureLibrary : public IHmReadIniClient
{
public:
    static constexpr int kFileVersion = 1110;
    static constexpr int kProjectImagesMessage = 163;
    static constexpr const char* kProgramFileName = "Textures.vetl";
    static constexpr const char* kUserFileName = "UserTextures.vetl";

    CHmTextureLibrary() = default;
    ~CHmTextureLibrary() override = default;

    void Reset() { m_Pages.clear(); }
    CHmTextureLibPage* FindPage(const CHmString& name);
    CHmTextureLibPage* FindParentPage(const CHmTextureLibPage* page);
    CHmTextureLibItem* FindTextureInLibrary(const CHmString& textureFile);
    CHmTextureLibItem* FindFileTitleInLibrary(const CHmString& fileTitle);
    CHmTextureLibItem* FindItemWithId(const CHmString& id, bool onlyReadOnly, CHmTextureLibPage** page = nullptr);
    bool HasManufacturerItems() const;
    void CopyTextureFileToLibFolder(CHmTextureLibItem& item);
    void RemoveFileFromLibFolder(const CHmString& path);

    // ---- File (TextureLibraryFile.cpp) ----
    bool SaveToFile(const CHmString& path, bool userPagesOnly);
    bool SaveUserLibrary();
    bool LoadFromFile(const CHmString& path, bool readOnly);
    bool OnReadIniValue(const CHmString& key, const CHmString& value, CHmIniFileReader* reader) override;

    // ---- Building and upkeep (TextureLibraryLoad.cpp) ----
    void InitLibrary();
    void LoadAllLibraryFiles();
    static CHmString GetDownloadTextureFolder();
    static void RegisterAdditionalLibsAtPath(const CHmString& folder);
    static void RegisterAdditionalLibraries();

    std::vector<CHmTextureLibPage> m_Pages;
};

CHmTextureLibrary* HM_GetTextureLibrary();

// Compares a downloaded texture library file with the installed one and
// lists the logos and textures to fetch with it.
class CHmTextureLibraryUpdater
{
public:
    // False when the downloaded file holds no page. Paths the file names
    // outside its own folder (absolute, "..", or leading out after
    // resolving) are never listed.
    bool CheckDifferencesInLibFile(const CHmString& installedFile, const CHmString& downloadedFile,
                                   const CHmString& downloadAddress);
    // A path taken from a downloaded file, relative to its folder: true only
    // when it stays inside that folder.
    static bool IsSafeRelativePath(const CHmString& relative, const CHmString& folder);

    CHmString m_sRemoteFolder;
    CHmString m_sDownloadFolder;
    std::vector<CHmString> m_FilesToFetch;
};
