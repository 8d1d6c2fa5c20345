#pragma once

// A library of objects held by value with its own pages. The core owns one
// that holds the standard and registered libraries' objects followed, from
// the first user index on, by the user's own objects (UserLib.vel); the
// library editor and the export dialog make private ones for one file.
// Objects are held in centimetres.
//
// Where the bodies live:
//   UserLibrary.cpp        container, pages, sorting, merging, the user's own file
//   LibraryFile.cpp        the .vel text and archive forms
//   StandardLibraries.cpp  the standard and registered libraries at start

#include <cstdio>
#include <utility>
#include <vector>

#include "document/CompressedArchive.h"
#include "foundation/MyIniFile.h"
#include "foundation/hmString.h"
#include "libraries/LibraryPages.h"
#include "objects/Parts.h"

class CHmUserLibrary : public IHmReadIniClient, public IHmArchiveHeaderWriter
{
public:
    static constexpr int kFileVersion = 1110;
    static constexpr const char* kUserLibraryFileName = "UserLib.vel";
    static constexpr const char* kStandardLibraryFileName = "Library.vel";
    // Name of the main text inside an exported archive.
    static constexpr const char* kArchiveMainTextName = "usrlbxpt.vel";

    // Load flags of LoadFromFile.
    enum : unsigned
    {
        kLoadCaptionsFromIds = 0x01,
        kLoadKeepContent = 0x02,
        kLoadNameAfterFile = 0x04,
        kLoadMapPagesToCore = 0x08,
        kLoadStandardLibrary = 0x10,
        kLoadNoEmptyPageGuarantee = 0x20,
    };

    enum ESortType
    {
        eSortByType = 0,
        eSortByCaption = 1,
        eSortByCustomID = 2,
    };

    CHmUserLibrary();
    ~CHmUserLibrary() override;
    CHmUserLibrary(const CHmUserLibrary&) = default;
    CHmUserLibrary& operator=(const CHmUserLibrary&) = default;

    // ---- State ----
    void Reset();
    // A library without pages gets one empty user page with a new unique name.
    void CheckNonEmptyUserLibrary();
    // Deletes the folders archives were extracted into.
    void RemoveTempFiles();

    // ---- Objects ----
    CHmPart* SafeGetPart(int index);
    int GetObject(const CHmString& name, int startIndex) const;
    // A free slot reset to the defaults, or (with append, or when none is
    // free) a new object at the end; not in use until the caller fills it.
    CHmPart* GetNewObject(int* index = nullptr, bool append = false);
    CHmPart* FindPartWithLibObjID(int libObjId, bool onlyOnPages);
    int GetNumberOfObjectsInUserPage(int page) const;
    CHmString FindTextureFileTitleInLibrary(const CHmString& fileName) const;
    void RemoveLastObjects(int index);
    int GetUsedCount() const { return m_nUsedCount; }

    // ---- Pages ----
    void RemoveUserLibPage(int page, bool deleteObjects);
    void ReorderUserLibPages(int first, int target, int count);

    // ---- Content ----
    void SortObjects(ESortType type, int page);
    void MergeWithOtherUserLib(CHmUserLibrary& other);
    // One page of a page export: the page and the names it carries in the
    // new file (empty names stay empty).
    struct SPageExport
    {
        int page = -1;
        CHmString uniqueName;
        CHmString parentName;
    };
    // A new library holding copies of the chosen pages, in the order given,
    // and of the objects in use on them from the first user index on, their
    // page indexes renumbered to the new order. Free slots, objects on other
    // pages and pages out of range stay behind.
    CHmUserLibrary ExtractPages(const std::vector<SPageExport>& pages, bool addDimensions,
                                bool hide3DThumbs) const;
    // Appends the objects of a project or single-object file.
    bool LoadFromProjectFile(const CHmString& path, int page);
    // Old library objects without their own specular colour and shininess
    // take the standard library's.
    static void SetNewLibraryPropsToLegacyPart(int fileVersion, CHmPart* part);

    // ---- The user's own library ----
    CHmString GetUserLibraryFile() const;
    // Writes the user's part to its file; on a failure (a full disk, a
    // read-only folder) says so and answers false, and the change stays in
    // the library for the next save.
    bool SaveUserLibrary();
    void ReloadUserLibrary();
    // True once ReloadUserLibrary has placed the user part: from then on the
    // first user index is where the user's objects start, even when it is 0
    // because no standard object was loaded.
    bool HasUserPart() const { return m_bUserPartPlaced; }

    // The defaults that new objects take, as the options dialog edits them.
    struct SDefaultLooks
    {
        uint32_t lineColor = 0;
        uint32_t fillColor = 0;
        uint32_t textColor = 0;
        int fillStyle = 0;
        int measLineEnds = 0;
    };
    // Carries changed defaults over to the objects before the first user
    // object: each value that still equals the old default takes the new one
    // (line ends on dimension lines only); values set otherwise stay, and the
    // user's own objects are never touched. The number of objects changed.
    int ReplaceDefaultLooks(const SDefaultLooks& before, const SDefaultLooks& after);

    // ---- Files (LibraryFile.cpp) ----
    bool SaveToFile(const CHmString& path, int firstIndex, bool compressed);
    bool WriteCompressedFileHeader(FILE* archive) override;
    bool OnPathTransformToRelative(CHmString& out, CHmString& path, const CHmString& baseFolder) override;
    // A file that cannot be read, a damaged archive or a library for other
    // countries leaves the library as it was and false; the reason is in
    // GetLastError. A missing file resets the library (unless the content is
    // kept) as an empty library.
    bool LoadFromFile(const CHmString& path, unsigned flags, int pageIndex);
    bool OnReadIniValue(const CHmString& key, const CHmString& value, CHmIniFileReader* reader) override;
    bool LoadFromCompressedFile(CHmIniFileReader* reader, unsigned flags, int pageIndex);
    bool WasCompressed() const { return m_bCompressed; }
    const CHmString& GetLastError() const { return m_sLastError; }
    // Whether the last load refused an archive as too large to unpack.
    bool WasLastTooLarge() const { return m_bLastTooLarge; }

    // ---- Standard and registered libraries (StandardLibraries.cpp) ----
    // Loads dataFolder + "Library.vel" and the enabled registered object
    // libraries into this (the core's) library.
    void LoadAllStandardLibraries(const CHmString& dataFolder);

    CHmString m_sName;
    int m_nVersion = 100;
    std::vector<CHmLibraryPage> m_Pages;
    std::vector<CHmPart> m_Parts;
    int m_nUsedCount = 0;
    int m_nFirstUserIndex = 0;
    CHmString m_sUserFolder;   // folder of UserLib.vel, with its "/"
    CHmString m_sWrlFile;
    bool m_bCompressed = false;
    std::vector<CHmLibraryPage> m_PagesRead;
    std::vector<std::pair<CHmString, CHmString>> m_CopiedFiles; // source, copy
    bool m_bAddDimensions = true;
    bool m_bHide3DThumbs = false;
    CHmString m_sCountries;
    std::vector<CHmString> m_TempFolders;
    // The files the last save left out (outside its folders, or not what
    // their names say), of which it told the user.
    std::vector<CHmString> m_FilesLeftOut;
    // The folders whose files the library carries: the document's folders
    // (CHmCompressIniWriter::CarriedFolders), its unpacked archives and the
    // folder of UserLib.vel.
    std::vector<CHmString> OwnFolders() const;

private:
    // undo is set once the file exists: a failure after that point is undone
    // by the caller.
    bool LoadFromFileAt(const CHmString& path, unsigned flags, int pageIndex, int archiveDepth, bool& undo);
    bool LoadFromCompressedFileAt(CHmIniFileReader* reader, unsigned flags, int pageIndex, int archiveDepth,
                                  bool& undo);
    void PrepareLoadedPart(CHmPart& part, unsigned flags, int pageIndex, int sectionCount, const CHmString& title,
                           int unit, size_t pagesBefore);
    bool WriteText(CHmIniWriter* writer, int firstIndex);
    void Fail(const CHmString& why);

    // With the core's pages mapped: the core page id each page read reached.
    std::vector<int> m_PagesReadIds;
    bool m_bUserPartPlaced = false;
    bool m_bLastTooLarge = false;
    CHmString m_sLastError;
};
