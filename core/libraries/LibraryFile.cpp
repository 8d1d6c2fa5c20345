// The object library file: a "LibSetup" header with the library's name,
// flags and pages, then one "Part%d" section per object; or the same text
// embedded as the last entry of an archive with every file it refers to.

#include "libraries/UserLibrary.h"

#include "document/CompressedArchive.h"
#include "document/Floor.h"
#include "document/LoadBudget.h"
#include "foundation/ALocalize.h"
#include "foundation/AppHelper.h"
#include "foundation/CoreState.h"
#include "foundation/Options.h"
#include "foundation/TraceLog.h"
#include "foundation/Units.h"
#include "foundation/Utils.h"
#include "libraries/CoreLibrary.h"
#include "libraries/LibraryPart.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <sys/statvfs.h>

namespace {

// More pages than any library has; a header naming more is hostile.
constexpr size_t kMaxPagesRead = 10000;

// What a library archive may unpack to. Its pictures barely pack and its
// texts and models pack some tenfold, so no real library unpacks to 64
// times its size (a small one gets room of its own); nor may it take the
// disk's last free space.
uint64_t UnpackCap(const CHmString& archive, const CHmString& folder)
{
    // The ratio applies between two bounds. An archive of 100 KiB would get 6.25 MiB by ratio and
    // is raised to the 64 MiB floor; one of 10 MiB gets 640 MiB, unless the default total cap is
    // lower. An unknown or zero size leaves the default cap in force.
    constexpr uint64_t kRatio = 64;
    constexpr uint64_t kFloor = 64ull << 20;
    constexpr uint64_t kSpareSpace = 256ull << 20;
    uint64_t cap = SHmArchiveExtraction::kDefaultTotalCap;
    const int64_t size = g_pAppHelper->FileSize(archive);
    if (size > 0)
        cap = std::min(cap, std::max(kFloor, static_cast<uint64_t>(size) * kRatio));
    struct statvfs fs;
    // If the file system cannot be queried, the cap from the size stands.
    if (statvfs(g_pAppHelper->GetFileSystemRepresentation(folder).c_str(), &fs) == 0)
    {
        const uint64_t free = static_cast<uint64_t>(fs.f_bavail) * fs.f_frsize;
        // Leaves 256 MiB of the disk free: with 1 GiB available at most 768 MiB may be unpacked.
        // With 256 MiB or less the cap becomes 0; the test also keeps the unsigned subtraction
        // from wrapping round to a huge number.
        cap = std::min(cap, free > kSpareSpace ? free - kSpareSpace : 0);
    }
    return cap;
}

// Joins a key and a number without padding, as in "Page0" or "Part12". Pages are numbered from 0,
// objects from 1.
CHmString PageKey(const char* key, size_t index)
{
    CHmString text;
    text.sprintf("%s%d", key, static_cast<int>(index));
    return text;
}

// Writes the page keys of every page, as both the plain and the archive
// header carry them.
template <class WriteString>
bool WritePageKeys(const std::vector<CHmLibraryPage>& pages, WriteString&& write)
{
    // The write stands before "&& ok" on purpose: a failed key does not stop the later ones from
    // being tried, but the result stays false.
    bool ok = true;
    for (size_t i = 0; i < pages.size(); ++i)
    {
        const CHmLibraryPage& page = pages[i];
        // The name must come first for each page. OnReadIniValue ignores the number in the key and
        // attaches a unique name or parent to the page it read last.
        ok = write(PageKey("Page", i), page.m_sName) && ok;
        if (!page.m_sUniqueName.IsEmpty())
            ok = write(PageKey("UniquePageName", i), page.m_sUniqueName) && ok;
        if (!page.m_sParentPage.IsEmpty())
            ok = write(PageKey("ParentPage", i), page.m_sParentPage) && ok;
    }
    return ok;
}

// Keeps what a load is about to change, so that a load that fails after the
// file was opened leaves the library as it was.
class CHmLibraryLoadGuard
{
public:
    // The objects are moved out before the library is copied, so the saved copy holds the settings
    // and pages without duplicating the objects. When the content is kept they go straight back,
    // and only their number is remembered; otherwise they wait here until Restore or the end of
    // the load.
    CHmLibraryLoadGuard(CHmUserLibrary& library, bool keepContent, bool standardLibrary)
        : m_Library(library), m_bKeep(keepContent), m_bStandard(standardLibrary)
    {
        m_Parts = std::move(library.m_Parts);
        library.m_Parts.clear();
        m_Saved = std::make_unique<CHmUserLibrary>(library);
        if (m_bKeep)
        {
            m_nKept = m_Parts.size();
            library.m_Parts = std::move(m_Parts);
            m_Parts.clear();
        }
        if (m_bStandard)
            m_Defaults = g_LibAppearance;
    }

    // Puts back the state from before the load. Without this call the guard changes nothing when
    // it goes away, and on a successful load the old objects are simply freed with it.
    void Restore()
    {
        if (m_bKeep)
        {
            // Loaded objects are appended behind the kept ones, so cutting back to the old count
            // removes just the new ones. The minimum keeps the iterator within range if there are
            // fewer than before.
            m_Library.m_Parts.erase(m_Library.m_Parts.begin() +
                                        static_cast<std::ptrdiff_t>(std::min(m_nKept, m_Library.m_Parts.size())),
                                    m_Library.m_Parts.end());
            m_Parts = std::move(m_Library.m_Parts);
        }
        // Folders extracted meanwhile and files copied stay known, so that
        // they are still removed or not copied twice.
        std::vector<CHmString> folders = m_Library.m_TempFolders;
        auto copied = m_Library.m_CopiedFiles;
        // The saved copy has no objects, so this assignment empties m_Parts; the objects, folders
        // and copied files therefore have to be taken out before it and set after it. It also
        // overwrites the error text, which LoadFromFile keeps aside for that reason.
        m_Library = *m_Saved;
        m_Library.m_Parts = std::move(m_Parts);
        m_Library.m_TempFolders = std::move(folders);
        m_Library.m_CopiedFiles = std::move(copied);
        if (m_bStandard)
            g_LibAppearance = m_Defaults;
    }

private:
    CHmUserLibrary& m_Library;
    bool m_bKeep;
    bool m_bStandard;
    size_t m_nKept = 0;
    std::vector<CHmPart> m_Parts;
    std::unique_ptr<CHmUserLibrary> m_Saved;
    std::vector<CLibAppearance> m_Defaults;
};

} // namespace

// ---- Saving --------------------------------------------------------------------

bool CHmUserLibrary::WriteText(CHmIniWriter* w, int firstIndex)
{
    // Writes the header section and then one section per used object. Errors are collected and not
    // acted on at once, so the result covers the whole text.
    bool ok = w->StartSection("LibSetup");
    auto track = [&ok](bool written) { ok = written && ok; };
    track(w->WriteInteger("FileVersion", kFileVersion));
    track(w->WriteString("Encoding", "utf-8"));
    track(w->WriteString("LibName", m_sName));
    track(w->WriteInteger("LibVersion", m_nVersion));
    // The file has room for one set of these properties, so the first page speaks for the library;
    // the library's own values serve when it has no pages.
    const CHmString& countries = m_Pages.empty() ? m_sCountries : m_Pages.front().m_sCountries;
    const bool addDimensions = m_Pages.empty() ? m_bAddDimensions : m_Pages.front().m_bAddDimensions;
    const bool hideThumbs = m_Pages.empty() ? m_bHide3DThumbs : m_Pages.front().m_bHide3DThumbs;
    if (!countries.IsEmpty())
        track(w->WriteString("Countries", countries));
    track(w->WriteBool("ObjAddDimensions", addDimensions));
    track(w->WriteBool("Hide3DThumbs", hideThumbs));
    // The pages must follow Countries, ObjAddDimensions and Hide3DThumbs, because the reader
    // stamps each page with the values it has read up to that point.
    track(WritePageKeys(m_Pages, [w](const CHmString& key, const CHmString& value) {
        return w->WriteString(key.c_str(), value);
    }));

    int count = 0;
    // A negative firstIndex starts at the beginning. The end is m_nUsedCount and not the vector's
    // size, so m_nUsedCount must never exceed that size.
    for (int i = std::max(firstIndex, 0); i < m_nUsedCount; ++i)
    {
        CHmPart& part = m_Parts[static_cast<size_t>(i)];
        if (!part.m_bUsed)
            continue;
        // Numbers only the objects that are written, so the sections have no gaps: used objects at
        // indexes 0, 2 and 3 become Part1, Part2 and Part3.
        ++count;
        // Bit 0 is cleared only for the time of the write, since PrepareLoadedPart sets it again
        // when the file's header hides the thumbnails. The part is the live object, so its value
        // must be put back afterwards.
        const int32_t disability = part.m_nSpecificDisability;
        if (m_bHide3DThumbs)
            part.m_nSpecificDisability &= ~1;
        track(part.SaveToFile(w, PageKey("Part", static_cast<size_t>(count)), true, nullptr));
        part.m_nSpecificDisability = disability;
    }
    return ok;
}

// Saves through one of two writers behind the same interface: a plain text file, or an archive
// that carries the text and the files it refers to. A save counts as good only if the text, the
// finalizing and the closing or archive check all succeed.
bool CHmUserLibrary::SaveToFile(const CHmString& path, int firstIndex, bool compressed)
{
    m_sLastError.Clear();
    CHmString mainText;
    std::unique_ptr<CHmIniWriter> writer;
    if (compressed)
    {
        mainText = g_pAppHelper->GetUserAppDataPath() + kArchiveMainTextName;
        auto archive = std::make_unique<CHmCompressIniWriter>(path, mainText, nullptr, this);
        // The archive writer is told the library's own folders, the same list that
        // OnPathTransformToRelative uses to decide which files may be carried.
        archive->AddOwnFolders(OwnFolders());
        writer = std::move(archive);
    }
    else
        writer = std::make_unique<CHmIniWriter>(path);
    // Must be emptied before the text is written: OnPathTransformToRelative adds to this list
    // during the write, and names from an earlier save would be reported again.
    m_FilesLeftOut.clear();
    if (!writer->IsOpened())
    {
        HmTrace("Error opening file for writing: %s\n", path.c_str());
        Fail(CHmString("The library file cannot be written: ") + path);
        writer.reset();
        return false;
    }
    // From here on the writer can hand file paths to OnPathTransformToRelative, so it has to be
    // set before WriteText.
    writer->SetPathTransformer(this);
    bool ok = WriteText(writer.get(), firstIndex);
    // Finalizing is done even if the text failed; only the result is combined.
    ok = writer->Finalize() && ok;
    // The plain writer puts its file in place when it closes: a full disk
    // or a refused rename says so only then.
    if (!compressed)
        ok = writer->Close() && ok;
    else if (ok)
        ok = !writer->HasFailed();
    // The archive writer keeps its own list, which replaces the one gathered here. It has to be
    // fetched before the writer is destroyed on the next step. The cast holds because the
    // compressed branch created this very type.
    if (compressed)
        m_FilesLeftOut = static_cast<CHmCompressIniWriter*>(writer.get())->FilesLeftOut();
    writer.reset();
    // The user hears about files left out only after a successful save; a failed one reports its
    // error instead.
    if (ok)
        CHmCompressIniWriter::TellFilesLeftOut(m_FilesLeftOut);
    if (!ok)
    {
        HmTrace("Error writing library file: %s\n", path.c_str());
        Fail(CHmString("The library file could not be written completely: ") + path);
    }
    return ok;
}

// Writes the readable header that stands at the front of an archive. The Compression line is what
// makes LoadFromFileAt turn to unpacking. Countries and the thumbnail and dimension settings are
// not repeated here, since they are read from the embedded text, whose header replaces what this
// one gave.
bool CHmUserLibrary::WriteCompressedFileHeader(FILE* archive)
{
    if (!archive)
        return false;
    bool ok = true;
    auto write = [&](const char* key, const CHmString& value) {
        return CHmIniWriter::FileWriteString(archive, key, value);
    };
    ok = (fputs("[LibSetup]\n", archive) >= 0) && ok;
    ok = CHmIniWriter::FileWriteInteger(archive, "FileVersion", kFileVersion) && ok;
    ok = write("Encoding", "utf-8") && ok;
    ok = write("LibName", m_sName) && ok;
    ok = CHmIniWriter::FileWriteInteger(archive, "LibVersion", m_nVersion) && ok;
    ok = write("Compression", "zlib") && ok;
    ok = WritePageKeys(m_Pages, [&](const CHmString& key, const CHmString& value) {
             return write(key.c_str(), value);
         }) && ok;
    return ok;
}

// Collects the folders whose files a save may carry along. The folders extracted from earlier
// archives belong to them; without these, a library loaded from an archive would lose its pictures
// when saved again.
std::vector<CHmString> CHmUserLibrary::OwnFolders() const
{
    std::vector<CHmString> own = CHmCompressIniWriter::CarriedFolders(CHmString());
    own.insert(own.end(), m_TempFolders.begin(), m_TempFolders.end());
    if (!m_sUserFolder.IsEmpty())
        own.push_back(m_sUserFolder);
    return own;
}

// Turns a path into one relative to the file being saved, first copying outside files into the
// shared texture folder. Returns false for paths of at most two characters and leaves the output
// untouched; otherwise it returns true with the output set, even if no copy could be made.
bool CHmUserLibrary::OnPathTransformToRelative(CHmString& out, CHmString& path, const CHmString& baseFolder)
{
    if (path.Length() <= 2)
        return false;
    // This is a reference, so assigning the copy's path further down changes the caller's path as
    // well.
    CHmString& current = path;
    const CHmString folder = CHmUtils::GetUserDocsPath() + "ObjectLibTextures";
    // Only plain files of a known size are copied, as a project's are: a
    // library naming a device, a pipe or a kernel table would fill the disk
    // or block the save for ever. Anything else keeps its reference.
    if (!CHmUtils::ContainsPath(current, folder) && g_pAppHelper->FileExists(current) &&
        (!CHmUtils::IsCopyableFile(current) || !CHmCompressIniWriter::MayCarryFile(current, OwnFolders())))
    {
        HmTrace("Library: %s is no plain file of its own folders or not what its name says and is not copied\n",
                current.c_str());
        // The file is only noted for the message; the path still goes through the last step and is
        // written relative to the original.
        m_FilesLeftOut.push_back(current);
    }
    else if (!CHmUtils::ContainsPath(current, folder) && g_pAppHelper->FileExists(current))
    {
        CHmString copy;
        // A file used by several objects is copied once, and later uses find the pair here. The
        // list survives a failed load through the guard's Restore.
        for (const auto& pair : m_CopiedFiles)
            if (pair.first == current)
                copy = pair.second;
        if (copy.IsEmpty())
        {
            if (!g_pAppHelper->FolderExists(folder))
                g_pAppHelper->CreateFolder(folder);
            copy = folder + "/" + current.ExtractFileTitle();
            // Two different files can share a name: if a "wood.jpg" with other content is already
            // in the folder, the new one gets a unique name and the old one stays as it is.
            // Identical content keeps the plain name, so repeated saves do not pile up copies.
            if (g_pAppHelper->FileExists(copy) && !CHmUtils::CheckTwoFilesIdentical(current, copy))
                copy = CHmUtils::GetUniqueFileName(copy);
            if (!CHmUtils::CopyFileOfKnownSize(current, copy))
            {
                // The library keeps referring to the original rather than to
                // a copy that does not exist.
                HmTrace("Library: cannot copy %s\n", current.c_str());
                out = CHmUtils::MakeRelativePath(current, baseFolder);
                return true;
            }
            // Recorded only after the copy succeeded, so a failed file is tried again at its next
            // use.
            m_CopiedFiles.emplace_back(current, copy);
        }
        current = copy;
    }
    out = CHmUtils::MakeRelativePath(current, baseFolder);
    return true;
}

// ---- Loading -------------------------------------------------------------------

void CHmUserLibrary::Fail(const CHmString& why)
{
    // The first reason wins, because it is closest to the cause; later messages on the way out go
    // to the trace only. The callers clear the text at the start of a save or load.
    if (m_sLastError.IsEmpty())
        m_sLastError = why;
    HmTrace("%s\n", why.c_str());
}

// Receives each key of the LibSetup or Room section. Returning false tells the reader that the key
// is unknown here. Order in the file matters: the encoding affects the text after it, and the page
// keys use the settings read before them.
bool CHmUserLibrary::OnReadIniValue(const CHmString& key, const CHmString& value, CHmIniFileReader* reader)
{
    if (key == "FileVersion")
    {
        // A missing or unreadable number counts as version 1. A newer version only brings a
        // warning and the load goes on; the standard library is loaded without the message.
        reader->m_nFileVersion = CHmIniFileReader::ToInt(value, 1);
        if (reader->m_nFileVersion > kFileVersion && !(reader->m_nLoadFlags & HM_LOADFLAG_STANDARD_LIBRARY))
        {
            g_pAppHelper->HideSplashScreen();
            CHmLocalize* loc = HM_GetLoc();
            g_pAppHelper->MsgBox(loc->LocalizeMessage(32, "The file was created using a higher version of "
                                                          "Vellomar.\nThe room and objects can be incorrect!"),
                                 loc->LocalizeMessage(33, "Warning"), 4, nullptr, HmMsgButton_None,
                                 HmMsgButton_None);
        }
    }
    else if (key == "Encoding")
        reader->ChangeCodePage(static_cast<unsigned>(CHmLocFileInfo::EncodingToCodePage(value.c_str())));
    else if (key == "LibName")
        m_sName = value;
    else if (key == "LibVersion")
        m_nVersion = CHmIniFileReader::ToInt(value, m_nVersion);
    else if (key == "Countries")
        m_sCountries = value;
    else if (key == "ObjAddDimensions")
        m_bAddDimensions = CHmIniFileReader::ToInt(value, 1) > 0;
    else if (key == "Hide3DThumbs")
        m_bHide3DThumbs = CHmIniFileReader::ToInt(value, 0) > 0;
    else if (key == "Compression")
        m_bCompressed = value == "zlib";
    else if (key == "WrlFile")
        m_sWrlFile = reader->MakeAbsolutePath(value);
    else if (key == "Unit")
        reader->m_nUnit = CHmUnits::GetUnitEngTextIdx(value);
    else if (key.StartsWith("Page"))
    {
        // Further pages are dropped but reported as handled, which bounds the memory.
        // LoadFromFileAt then refuses the file once the list has reached the limit, so 9999 pages
        // load and 10000 do not.
        if (m_PagesRead.size() >= kMaxPagesRead)
            return true;
        CHmLibraryPage page(value, false);
        page.m_bAddDimensions = m_bAddDimensions;
        page.m_bHide3DThumbs = m_bHide3DThumbs;
        page.m_sCountries = m_sCountries;
        m_PagesRead.push_back(page);
    }
    else if (key.StartsWith("UniquePageName"))
    {
        // A unique name that comes before any page has nothing to belong to and is ignored; the
        // same holds for a parent page below.
        if (!m_PagesRead.empty())
            m_PagesRead.back().m_sUniqueName = value;
    }
    else if (key.StartsWith("ParentPage"))
    {
        if (!m_PagesRead.empty())
            m_PagesRead.back().m_sParentPage = value;
    }
    else
        return false;
    return true;
}

// The guarded way into loading. It sets the old state aside, runs the load, and restores that
// state if the load failed after the file was found. Returns true only for a complete load;
// otherwise m_sLastError holds the reason.
bool CHmUserLibrary::LoadFromFile(const CHmString& path, unsigned flags, int pageIndex)
{
    m_sLastError.Clear();
    // Has to exist before the load begins, since LoadFromFileAt clears the library early.
    CHmLibraryLoadGuard guard(*this, (flags & kLoadKeepContent) != 0, (flags & kLoadStandardLibrary) != 0);
    // Stays false while the file has not been found. A missing file thus brings no restore, and
    // unless kLoadKeepContent was given the library is left emptied.
    bool undo = false;
    try
    {
        if (LoadFromFileAt(path, flags, pageIndex, 0, undo))
            return true;
    }
    catch (const std::bad_alloc&)
    {
        // Whatever the file asked for, the library stays as it was and the
        // program goes on.
        Fail(CHmString("There is not enough memory to load the library: ") + path);
        undo = true;
    }
    if (undo)
    {
        // Restore overwrites both values with those from before the load, so they are held here
        // and written back; the caller would otherwise see a failure without a reason.
        const CHmString why = m_sLastError;
        const bool tooLarge = m_bLastTooLarge;
        guard.Restore();
        m_sLastError = why;
        m_bLastTooLarge = tooLarge;
    }
    return false;
}

// Fits a freshly read object into this library: lengths to centimetres, position, caption, model
// file, page and material defaults. It relies on the header having been read before, because it
// uses m_sWrlFile, m_bHide3DThumbs, m_PagesRead and m_PagesReadIds. The unit must be a valid index
// into dUnitCal, which the caller sees to.
void CHmUserLibrary::PrepareLoadedPart(CHmPart& part, unsigned flags, int pageIndex, int sectionCount,
                                       const CHmString& title, int unit, size_t pagesBefore)
{
    if (unit != CHmUnits::eCentimeter)
    {
        const double scale = CHmUnits::dUnitCal[unit];
        // The height above the floor and the four sizes are lengths and scale alike: with a factor
        // of 2.54 a width of 10 becomes 25.4. The x and y position need no scaling because they
        // are set to zero below.
        part.m_dPosZ *= scale;
        part.m_dWidth *= scale;
        part.m_dHeight *= scale;
        part.m_dZHeight *= scale;
        part.m_dThickness *= scale;
    }
    part.m_dPosX = 0.0;
    part.m_dPosY = 0.0;
    // The rotation is kept for objects with a door state and reset for the others.
    if (!part.HasCap(HM_CAP_DOOR_STATE))
        part.m_dRotation = 0.0;
    // The count is the number of object sections so far, so in a file titled "Chairs" an unnamed
    // first object becomes "Chairs" and an unnamed second one "Chairs 2".
    if ((flags & kLoadNameAfterFile) && part.m_sCaption.IsEmpty())
        part.m_sCaption = sectionCount == 1 ? title : title + " " + CHmString(sectionCount);
    if (m_bHide3DThumbs)
        part.m_nSpecificDisability |= 1;
    // Ids from 800 on without a model of their own take the file-wide one from the header.
    if (part.m_nLibObjID > 799 && part.m_sWrlProto.IsEmpty())
        part.m_sWrlProto = m_sWrlFile;
    if (flags & kLoadCaptionsFromIds)
        part.LibSetCaption();
    if (pageIndex != -1)
        part.m_nUserLibID = pageIndex;
    // Only objects on a user page with a valid index into the pages just read are moved to another
    // page; an index out of range is left alone.
    if (part.m_nLibraryMask == 1 && part.m_nUserLibID >= 0 &&
        static_cast<size_t>(part.m_nUserLibID) < m_PagesRead.size())
    {
        if (flags & kLoadMapPagesToCore)
        {
            const size_t read = static_cast<size_t>(part.m_nUserLibID);
            // m_PagesReadIds runs parallel to m_PagesRead; an index without an entry falls back to
            // the named page.
            const int coreId = read < m_PagesReadIds.size() ? m_PagesReadIds[read] : CHmLibraryPage::kNamedPageId;
            part.m_sLibrary = m_PagesRead[read].GetLocalName();
            // A file page that names a built-in page puts its objects there;
            // on a named page of that name they would be found nowhere.
            part.m_nLibraryMask = coreId >= CHmLibraryPage::kFirstBuiltInId && coreId <= CHmLibraryPage::kLastBuiltInId
                                      ? 1u << coreId
                                      : 1u << CHmLibraryPage::kNamedPageId;
            // The object is now found by its mask and library name, so the index into the file's
            // pages has no more meaning.
            part.m_nUserLibID = 0;
        }
        else
            part.m_nUserLibID += static_cast<int>(pagesBefore);
    }
    const int id = part.m_nLibObjID;
    // The standard library fills the table of default appearances, and other libraries read from
    // it. The standard library must therefore be loaded first for its defaults to reach their
    // objects.
    if ((flags & kLoadStandardLibrary) && id >= 0 && id <= kHmMaxTableLibObjId)
    {
        // Grows a little beyond the id, so that rising ids do not resize each time: id 40 in a
        // table of 40 gives 48 entries. The reference below is taken only after this, as a resize
        // would invalidate it.
        if (static_cast<size_t>(id) >= g_LibAppearance.size())
            g_LibAppearance.resize(static_cast<size_t>(id) + 8);
        CLibAppearance& entry = g_LibAppearance[static_cast<size_t>(id)];
        entry.m_nTransparency = part.m_AppearFill.m_Material1.m_nTransparency;
        entry.m_nEmissiveColor = part.m_nEmissiveColor;
        entry.m_nSpecularColor = static_cast<int>(part.m_clMatSpecular);
        entry.m_nShininess = part.m_nMatShininess;
    }
    else if (!(flags & kLoadStandardLibrary) && id > 0 && static_cast<size_t>(id) < g_LibAppearance.size())
    {
        const CLibAppearance& entry = g_LibAppearance[static_cast<size_t>(id)];
        // Zero counts as not set and takes the default; a value of the object's own is kept.
        if (part.m_AppearFill.m_Material1.m_nTransparency == 0)
            part.m_AppearFill.m_Material1.m_nTransparency = entry.m_nTransparency;
        if (part.m_nEmissiveColor == 0)
            part.m_nEmissiveColor = entry.m_nEmissiveColor;
        // Colour and shininess are replaced as a pair, and only if both still have their unset
        // values, 0 and 20.
        if (part.m_clMatSpecular == 0 && part.m_nMatShininess == 20)
        {
            part.m_clMatSpecular = static_cast<uint32_t>(entry.m_nSpecularColor);
            part.m_nMatShininess = entry.m_nShininess;
        }
    }
}

// Reads one text, either the file the user named at depth 0 or the text embedded in an archive at
// depth 1. The undo flag tells LoadFromFile whether a failure has to be rolled back.
bool CHmUserLibrary::LoadFromFileAt(const CHmString& path, unsigned flags, int pageIndex, int archiveDepth,
                                    bool& undo)
{
    // These values belong to one file. For an archive this runs a second time for the embedded
    // text, so the pages listed in the archive's header are dropped and not added twice.
    m_sWrlFile.Clear();
    m_sCountries.Clear();
    m_bAddDimensions = true;
    m_bHide3DThumbs = false;
    m_PagesRead.clear();
    m_PagesReadIds.clear();
    if (!(flags & kLoadKeepContent))
        Reset();
    // Taken after the possible Reset, so it counts the pages that stay. Objects from the file are
    // shifted by it: with 3 pages kept, file page 1 becomes page 4.
    const size_t pagesBefore = m_Pages.size();

    if (!g_pAppHelper->FileExists(path))
    {
        if (!(flags & kLoadNoEmptyPageGuarantee))
            CheckNonEmptyUserLibrary();
        m_sLastError = CHmString("The library file does not exist: ") + path;
        return false;
    }
    undo = true;
    const CHmString title = path.ExtractFileTitle().ExtractFileTitleWithoutExt();
    CHmIniFileReader reader(path, 0);
    if (!reader.IsOpened())
    {
        HmTrace("Error opening file for reading: %s\n", path.c_str());
        Fail(CHmString("The library file cannot be opened: ") + path);
        return false;
    }
    if (flags & kLoadStandardLibrary)
        reader.m_nLoadFlags |= HM_LOADFLAG_STANDARD_LIBRARY;
    reader.Start();
    CHmPartVectorGrouper grouper(m_Parts, reader.m_nFileVersion);
    int sectionCount = 0;
    // As many objects as the text's size can hold, as for a project: an
    // archive of a few kilobytes unpacks to millions of bare sections.
    const uint64_t maxObjects = hm_load_budget::MaxObjects(hm_load_budget::FileBytes(path));
    // Each branch has to consume its section, since that is what moves the reader on to the next
    // name; unknown sections are read with no receiver just to get past them.
    while (!reader.m_sSectionName.IsEmpty())
    {
        const CHmString name = reader.m_sSectionName;
        if (name == "LibSetup")
        {
            // Only an archive's header names a compression, so the value of an earlier library
            // must not linger.
            m_bCompressed = false;
            reader.ReadSection(this);
            grouper.SetFileVersion(reader.m_nFileVersion);
            // The check applies only if both the file and the options name a country. It comes
            // before unpacking, but an archive header written here has no countries, so for
            // archives it takes effect on the embedded text.
            const CHmString& country = HM_GetOptions()->sCountry;
            if (!m_sCountries.IsEmpty() && !country.IsEmpty() && !m_sCountries.Contains(country))
            {
                Fail(CHmString("The library is not meant for this country: ") + path);
                return false;
            }
            if (m_bCompressed)
            {
                // Limits nesting to one level, so an archive cannot make the load unpack without
                // end.
                if (archiveDepth > 0)
                {
                    Fail(CHmString("The library archive holds another archive: ") + path);
                    return false;
                }
                return LoadFromCompressedFileAt(&reader, flags, pageIndex, archiveDepth, undo);
            }
            if (m_PagesRead.size() >= kMaxPagesRead)
            {
                Fail(CHmString("The library file names too many pages: ") + path);
                return false;
            }
            // Rebuilt with one id per page read, in the same order, because PrepareLoadedPart
            // looks both lists up with the same index.
            m_PagesReadIds.clear();
            for (const CHmLibraryPage& read : m_PagesRead)
            {
                if (flags & kLoadMapPagesToCore)
                {
                    CHmCoreLibrary* core = HM_GetCoreLibrary();
                    int index = -1;
                    m_PagesReadIds.push_back(core->FindOrAddLibraryPage(read.GetUniqueName(), &index));
                    core->CopyLoadedPageProperties(index, read);
                }
                else
                {
                    // Without mapping, each page read becomes a new user page behind the existing
                    // ones. A page that has no unique name in the file gets one here.
                    CHmLibraryPage page(CHmLibraryPage::kUserPageId);
                    page.CopyLoadedProperties(read);
                    if (page.m_sUniqueName.IsEmpty())
                        page.GenerateUniqueName();
                    m_Pages.push_back(page);
                }
            }
        }
        else if (name == "Room")
        {
            reader.ReadSection(this);
            grouper.SetFileVersion(reader.m_nFileVersion);
        }
        else if (!name.StartsWith("Part"))
            reader.ReadSection(nullptr);
        else
        {
            // Counted before the object is built, so a file that asks for too much is refused
            // before that object takes memory. With a limit of 5, the sixth section fails the
            // load.
            if (static_cast<uint64_t>(++sectionCount) > maxObjects)
            {
                Fail(CHmString("The library file asks for more objects than its size can hold: ") + path);
                return false;
            }
            CHmPart part{CHmPart::RawTag{}};
            part.LoadFromSection(&reader);
            // The grouper may place no object of its own for a section; only an object it returns
            // is prepared.
            if (CHmPart* placed = grouper.AddPartToVector(std::move(part), nullptr))
            {
                int unit = reader.m_nUnit;
                if (unit < 0 || unit >= CHmUnits::kUnitCount)
                    unit = CHmUnits::eCentimeter;
                PrepareLoadedPart(*placed, flags, pageIndex, sectionCount, title, unit, pagesBefore);
            }
        }
    }
    // Must precede the count below, which WriteText uses as its end when saving.
    grouper.Finalize();
    m_nUsedCount = static_cast<int>(m_Parts.size());
    if (!(flags & kLoadNoEmptyPageGuarantee))
        CheckNonEmptyUserLibrary();
    return true;
}

// Starts at depth 0 for a caller that already has the reader open. No guard is involved and the
// undo flag is dropped, so a failure here does not restore the library.
bool CHmUserLibrary::LoadFromCompressedFile(CHmIniFileReader* reader, unsigned flags, int pageIndex)
{
    bool undo = false;
    return LoadFromCompressedFileAt(reader, flags, pageIndex, 0, undo);
}

// Unpacks the archive into a folder of its own and loads the text found there through
// LoadFromFileAt, one level deeper. A failure on the way ends with a reason in m_sLastError.
bool CHmUserLibrary::LoadFromCompressedFileAt(CHmIniFileReader* reader, unsigned flags, int pageIndex,
                                              int archiveDepth, bool& undo)
{
    undo = true;
    // Named for this process: after a kill, a later start tells it is gone.
    const CHmString folder = CHmUtils::CreateUniqueFolder(
        CHmUtils::ProcessFolderName(CHmUtils::GetProjectsTempPath() + reader->GetFilePath().ExtractFileTitle()));
    if (folder.IsEmpty())
    {
        Fail(CHmString("No folder could be made to extract the library archive: ") + reader->GetFilePath());
        return false;
    }
    // Registered before anything is extracted, so the folder is known for removal even if the
    // extraction stops halfway. It stays registered after a good load as well.
    m_TempFolders.push_back(folder);
    const CHmString folderWithSlash = folder + "/";
    SHmArchiveExtraction extraction;
    extraction.nTotalCap = UnpackCap(reader->GetFilePath(), folder);
    const CHmString mainText = HmExtractArchiveEntries(reader, folderWithSlash, ".vel", extraction);
    // Asked before the general failure, so that an archive beyond the cap gets its own message and
    // flag. The shift turns bytes into MiB: 67108864 becomes 64.
    if (extraction.bTooLarge)
    {
        m_bLastTooLarge = true;
        Fail(HM_GetLoc()
                 ->LocalizeMessage(270, "The library archive is too large to unpack: it would take more than %1 MiB, "
                                        "more than its size or the free disk space allow:")
                 .ReplaceAll("%1", CHmString((int)(extraction.nTotalCap >> 20)).c_str()) +
             " " + reader->GetFilePath());
        return false;
    }
    if (extraction.bFailed)
    {
        Fail(CHmString("The library archive is damaged (") + extraction.sError + "): " + reader->GetFilePath());
        return false;
    }
    if (mainText.IsEmpty())
    {
        Fail(CHmString("The library archive holds no library: ") + reader->GetFilePath());
        return false;
    }
    if (!LoadFromFileAt(mainText, flags, pageIndex, archiveDepth + 1, undo))
        return false;
    // Reading the embedded header set this to false, so it is set again here for the library to
    // count as compressed.
    m_bCompressed = true;
    return true;
}
