// The project file: plain text and archive forms, loading (also of files of
// older versions), the archive header and the deep copy.

#include "document/VEProject.h"

#include "foundation/AppHelper.h"
#include "foundation/ALocalize.h"
#include "document/CompressedArchive.h"
#include "document/FloorTextJobs.h"
#include "document/LoadBudget.h"
#include "foundation/TraceLog.h"
#include "foundation/Units.h"
#include "foundation/Utils.h"

#include <cstdio>
#include <new>
#include <sys/stat.h>
#include <utility>

// Every member but the floors and the error state, for the deep copy and for
// taking over a freshly loaded project.
#define HM_PROJECT_VALUE_MEMBERS(X)                                                                                  \
    X(m_nCurrentFloor) X(m_Viewpoints) X(m_Terrain) X(m_GlobalShadow) X(m_Attachments) X(m_PicResizeCache)            \
    X(m_nWalls3dStyle) X(m_dWidth) X(m_dHeight) X(m_nGridColor) X(m_dGridSize) X(m_nGridLineStyle) X(m_Margins)      \
    X(m_nUnit) X(m_bSubUnitMoves) X(m_nDecimalPrecision) X(m_nInchesPrecision) X(m_dBaseZoom) X(m_bUserCoord)        \
    X(m_bBkgScanVisible) X(m_sPrintSetup) X(m_sPrintTitle) X(m_sPrintNote1) X(m_sPrintNote2) X(m_sPrintTitleFont)    \
    X(m_sPrintNotesFont) X(m_CaptionFont) X(m_CaptionPrintFont) X(m_bModified) X(m_dGroundPosZ) X(m_GroundAppear)    \
    X(m_nSkyColor) X(m_sSkyBox[0]) X(m_sSkyBox[1]) X(m_sSkyBox[2]) X(m_sSkyBox[3]) X(m_sSkyBox[4]) X(m_sSkyBox[5])   \
    X(m_sComments) X(m_sStoragePath) X(m_sThumbnailPath) X(m_FilePairs) X(m_nLegacyFloorColor)                      \
    X(m_nLegacyWallsColor) X(m_nLegacyWalls3DColor) X(m_dLegacyWallThickness) X(m_dLegacyWallZHeight)               \
    X(m_bCompressed)

// A path that cannot be examined, or one with a negative size, counts as 0 bytes. LoadRaw stores
// the result in m_Load.nTextBytes, from which the limits on objects and floors are worked out.
uint64_t hm_load_budget::FileBytes(const CHmString& path)
{
    struct stat st;
    if (stat(g_pAppHelper->GetFileSystemRepresentation(path).c_str(), &st) != 0 || st.st_size < 0)
        return 0;
    return (uint64_t)st.st_size;
}

namespace {

// A project archive holds a plain text; one level more is what a library
// object exported as a project inside an archive comes to. Deeper nesting is
// no project of ours.
constexpr int kMaxArchiveNesting = 3;

// From this version on every floor is written whole, "Floor" to "EndFloor".
constexpr int kFirstVersionWithWholeFloors = 900;

// A floor that reached the end of the file is whole when its "EndFloor" was
// the file's last section.
bool EndsWithEndFloor(const CHmString& path)
{
    // A file that cannot be opened counts as not ended, so the caller treats the floor as cut.
    FILE* file = g_pAppHelper->OpenFile(path, HM_OPEN_READ, false);
    if (!file)
        return false;
    char tail[64];
    size_t n = 0;
    // A failed seek leaves n at 0, the text stays empty and the answer is false.
    if (fseeko(file, 0, SEEK_END) == 0)
    {
        // At most the last 64 bytes are read: a file of 1000 bytes is read from 936, one of 40
        // bytes from 0. The marker takes 10 of them, so up to 54 bytes of blanks and line ends may
        // follow it.
        const off_t size = ftello(file);
        const off_t from = size > (off_t)sizeof tail ? size - (off_t)sizeof tail : 0;
        if (fseeko(file, from, SEEK_SET) == 0)
            n = fread(tail, 1, sizeof tail, file);
    }
    fclose(file);
    // tail has no terminating zero, so the string must be built with the count that fread
    // returned.
    std::string text(tail, n);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ' || text.back() == '\t'))
        text.pop_back();
    const std::string end = "[EndFloor]";
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}


CHmString ColourText(unsigned colour)
{
    // The text is read back by toInt in OnReadIniValue, so its form must remain one that
    // CHmIniFileReader::ToInt understands.
    return CHmString::IntToHex(colour, 6, true);
}

CHmString Localized(int item, const char* english)
{
    return HM_GetLoc()->LocalizeMessage(item, CHmString(english));
}

} // namespace

void CHmProject::Fail(const CHmString& message)
{
    // Only records and traces the error. Whether a message box follows is decided by the caller
    // from m_bReportErrors.
    m_sLastError = message;
    HmTrace("Project: %s\n", message.c_str());
}

// ---- Saving --------------------------------------------------------------------------

bool CHmProject::WriteCompressedFileHeader(FILE* archive)
{
    if (!archive)
        return false;
    // The header is an ordinary room section in plain text. On loading, Compression=zlib sets
    // m_bCompressed, which sends LoadRaw to the unpacking, and FileVersion has to be there because
    // LoadRaw refuses an archive without a version above 0.
    CHmString header("[Room]\n");
    header += CHmString("FileVersion=") + CHmString(kFileVersion) + "\n";
    header += "Encoding=utf-8\nCompression=zlib\n";
    return fwrite(header.c_str(), 1, (size_t)header.Length(), archive) == (size_t)header.Length();
}

bool CHmProject::SaveText(CHmIniWriter* w)
{
    bool ok = w->StartSection("Room");
    // The write is an argument, so it has already run when track looks at ok: every value is still
    // attempted after a failure, but one failure keeps ok false to the end.
    auto track = [&](bool written) { ok = written && ok; };
    track(w->WriteInteger("FileVersion", kFileVersion));
    // Must stand before the texts: on reading, this key switches the reader's code page for what
    // comes after it.
    track(w->WriteString("Encoding", "utf-8"));
    track(w->WriteDouble("Width", m_dWidth));
    track(w->WriteDouble("Height", m_dHeight));
    track(w->WriteString("GridColor", ColourText(m_nGridColor)));
    track(w->WriteDouble("GridSize", m_dGridSize));
    track(w->WriteInteger("GridLineStyle", m_nGridLineStyle));
    track(w->WriteDouble("GroundPosZ", m_dGroundPosZ));
    track(w->WriteString("GroundAppear", m_GroundAppear.SaveToString(w)));
    track(w->WriteString("SkyColor", ColourText(m_nSkyColor)));
    // A side without a picture gets no key at all. Paths go out relative and OnReadIniValue makes
    // them absolute again, using the same key table.
    for (int i = 0; i < 6; ++i)
        if (!m_sSkyBox[i].IsEmpty())
            track(w->WriteString(g_szProjectSkyBoxKeys[i], w->MakeRelativePath(m_sSkyBox[i])));
    track(w->WriteInteger("SubUnitMoves", m_bSubUnitMoves ? 1 : 0));
    track(w->WriteInteger("DecimalPrecision", m_nDecimalPrecision));
    track(w->WriteInteger("InchesPrecision", m_nInchesPrecision));
    if (m_bUserCoord)
        track(w->WriteInteger("UserCoord", 1));
    if (m_bBkgScanVisible)
        track(w->WriteInteger("BkgScanVisible", 1));
    // An index outside the table would read past sUnitEngText, so a unit of -1, for example, is
    // saved as centimetres.
    const int unit = m_nUnit >= 0 && m_nUnit < CHmUnits::kUnitCount ? m_nUnit : CHmUnits::eCentimeter;
    track(w->WriteString("Unit", CHmUnits::sUnitEngText[unit]));
    // A key that is left out leaves the member on loading at the value Reset gave it, so the value
    // skipped here has to agree with Reset.
    if (m_dBaseZoom != 1.0)
        track(w->WriteDouble("BaseZoom", m_dBaseZoom));
    // The order left, top, right, bottom is the one OnReadIniValue scans. Margins of 10, 20, 30
    // and 40 come back only if all four parts are present.
    track(w->WriteString("SpaceAround", DblSave(m_Margins.left) + "|" + DblSave(m_Margins.top) + "|" +
                                            DblSave(m_Margins.right) + "|" + DblSave(m_Margins.bottom)));
    if (!m_sPrintSetup.IsEmpty())
        track(w->WriteString("PrintSetup", m_sPrintSetup));
    if (!m_sPrintTitle.IsEmpty())
        track(w->WriteString("PrintTitle", m_sPrintTitle));
    if (!m_sPrintNote1.IsEmpty())
        track(w->WriteString("PrintNote1", m_sPrintNote1));
    if (!m_sPrintNote2.IsEmpty())
        track(w->WriteString("PrintNote2", m_sPrintNote2));
    if (!m_sPrintTitleFont.IsEmpty())
        track(w->WriteString("PrintTitleFont", m_sPrintTitleFont));
    if (!m_sPrintNotesFont.IsEmpty())
        track(w->WriteString("PrintNotesFont", m_sPrintNotesFont));
    // CaptionFont has to be written before CaptionPrintFont: reading CaptionFont also overwrites
    // the print font, so in the opposite order a print font of its own would be lost on loading.
    track(w->WriteString("CaptionFont", m_CaptionFont.SaveToString()));
    track(w->WriteString("CaptionPrintFont", m_CaptionPrintFont.SaveToString()));
    // A value takes one line of the file, so line breaks in the comments are converted here and
    // turned back by ReplaceNewLines on loading.
    track(w->WriteString("Comments", CHmLocStrings::AddNewLines(m_sComments)));
    track(w->WriteInteger("CurrentFloor", m_nCurrentFloor));
    track(w->WriteInteger("Walls3dStyle", m_nWalls3dStyle));

    // These calls are not tracked by ok. A failure in them reaches the result through the writer's
    // own state, which HasFailed reports at the end.
    m_Viewpoints.SaveToFile(w, "Viewpoints");
    m_Terrain.SaveToFile(w, "Terrain");
    m_GlobalShadow.SaveToFile(w, "GlobalShadow");
    m_Attachments.SaveToFile(w, "Attachments");
    // The kind of writer decides, not a parameter: an archive takes all floors in one call, while
    // a plain file gets them one by one in the order of m_Floors.
    if (CHmCompressIniWriter* archive = dynamic_cast<CHmCompressIniWriter*>(w))
        HmSaveFloorsToArchive(archive, m_Floors);
    else
        for (CHmFloor* floor : m_Floors)
            track(floor->SaveToFile(w));
    m_PicResizeCache.SaveToFile(w, "PictureResizeCache");
    return ok && !w->HasFailed();
}

bool CHmProject::SaveToFile(const CHmString& path, bool archive, CHmMissingFileList* missingFiles)
{
    // The old error goes first, so a call with an empty path returns false with an empty error
    // text and shows no message.
    m_sLastError.Clear();
    if (path.IsEmpty())
        return false;
    CHmString mainText;
    CHmIniWriter* writer = nullptr;
    if (archive)
    {
        // The main text never becomes a file of its own: it is deflated into
        // the archive as it is written.
        mainText = CHmUtils::GetProjectsTempPath() + "project.vep";
        // The main text's .vep ending matters: it is the ending LoadFromCompressedFile hands to
        // HmExtractArchiveEntries to get the project text back.
        writer = new CHmCompressIniWriter(path, mainText, this);
    }
    else
        writer = new CHmIniWriter(path);
    if (!writer || !writer->IsOpened())
    {
        HmTrace("Error opening file for writing: %s\n", path.c_str());
        delete writer;
        Fail(CHmString("The file cannot be written: ") + path);
        if (m_bReportErrors)
            g_pAppHelper->MsgBox(m_sLastError, Localized(34, "Error"), HM_MB_ICONERROR, nullptr, HmMsgButton_OK,
                                 HmMsgButton_None);
        return false;
    }
    writer->SetMissingFiles(missingFiles);
    // Has to come before SaveText. Marking later would wipe out any use noted while the project is
    // written, and the cache section itself is written at the end of SaveText.
    m_PicResizeCache.MarkAllItemsAsUnused();
    if (archive && !m_sThumbnailPath.IsEmpty())
    {
        // The returned path is dropped, so the call matters only for its effect on the writer. It
        // gets a copy, which keeps m_sThumbnailPath as it is whatever happens to the argument.
        CHmString thumbnail = m_sThumbnailPath;
        writer->MakeRelativePath(thumbnail);
    }
    bool ok = SaveText(writer);
    // Finalize stands to the left of && so that it runs even after a failed SaveText, and so does
    // Close for a plain file. An archive has no Close call here; its failure state is asked
    // instead.
    ok = writer->Finalize() && ok;
    if (!archive)
        ok = writer->Close() && ok;
    else if (ok)
        ok = !writer->HasFailed();
    // The list must be fetched before the writer is deleted. The static_cast holds because the
    // same archive flag chose the writer's type above.
    m_FilesLeftOut.clear();
    if (archive)
        m_FilesLeftOut = static_cast<CHmCompressIniWriter*>(writer)->FilesLeftOut();
    delete writer;
    if (!ok)
    {
        // The writers never put an incomplete file in place of a file they
        // replace whole; a device or pipe was written in place.
        if (CHmReplacingFile::IsReplacedWhole(path))
            Fail(CHmString("The project could not be saved completely; the file was left as it was: ") + path);
        else
            Fail(CHmString("The project could not be saved completely: ") + path);
        if (m_bReportErrors)
            g_pAppHelper->MsgBox(m_sLastError, Localized(34, "Error"), HM_MB_ICONERROR, nullptr, HmMsgButton_OK,
                                 HmMsgButton_None);
        return false;
    }
    // Reached only after a complete save, so a failed one leaves the project marked as modified.
    m_bModified = false;
    return true;
}

// ---- Loading -------------------------------------------------------------------------

void CHmProject::SwapContent(CHmProject& other)
{
    // Floors are swapped as pointers, so each list keeps exactly one owner. A new member that is
    // to survive loading and copying must be added to HM_PROJECT_VALUE_MEMBERS; otherwise it
    // silently stays behind here and in CopyTo.
    std::swap(m_Floors, other.m_Floors);
#define HM_SWAP_MEMBER(m) std::swap(m, other.m);
    HM_PROJECT_VALUE_MEMBERS(HM_SWAP_MEMBER)
#undef HM_SWAP_MEMBER
}

// Loads into a separate project and swaps it in only after success. A failed load changes no
// content here: it sets m_sLastError and leaves the caller's list of missing files empty.
bool CHmProject::LoadFromFile(const CHmString& path, CHmMissingFileList* missingFiles, CHmString* baseFolder,
                              bool keepFolder, int loadFlags)
{
    m_sLastError.Clear();
    if (missingFiles)
        missingFiles->clear();
    CHmProject fresh;
    // The thumbnail path is among the swapped members but has no key in the file, so it is handed
    // to the new project beforehand.
    fresh.m_sThumbnailPath = m_sThumbnailPath;
    CHmMissingFileList missing;
    bool loaded = false;
    try
    {
        loaded = fresh.LoadRaw(path, &missing, baseFolder, keepFolder, loadFlags);
    }
    catch (const std::bad_alloc&)
    {
        // What was built so far goes with fresh; this project is untouched.
        fresh.DeleteFloors();
        // The floors are deleted before this text is built, since the message needs memory too.
        // Exceptions other than bad_alloc pass on to the caller.
        fresh.m_sLastError = CHmString("There is not enough memory to load the project file: ") + path;
    }
    if (!loaded)
    {
        m_sLastError = fresh.m_sLastError;
        // What the failed load unpacked is dropped, unless it is where the
        // file itself or this project's own files lie.
        if (!fresh.m_sStoragePath.IsEmpty() && fresh.m_sStoragePath != m_sStoragePath &&
            fresh.m_sStoragePath != path.ExtractFileFolder())
            fresh.RemoveTempFiles();
        // kLoadNoVersionMessage silences this error box as well as the version warning; the text
        // is still left in m_sLastError.
        if (m_bReportErrors && !(loadFlags & kLoadNoVersionMessage))
        {
            g_pAppHelper->HideSplashScreen();
            g_pAppHelper->MsgBox(m_sLastError, Localized(34, "Error"), HM_MB_ICONERROR, nullptr, HmMsgButton_OK,
                                 HmMsgButton_None);
        }
        return false;
    }
    // Must be noted before the swap, which replaces m_sStoragePath. Afterwards the old folder is
    // dropped only if the new content does not use the same one.
    const CHmString previousStorage = m_sStoragePath;
    SwapContent(fresh);
    // fresh now holds the previous content.
    if (!(loadFlags & kLoadKeepStorageFolder) && !previousStorage.IsEmpty() && previousStorage != m_sStoragePath)
        fresh.RemoveTempFiles();
    if (missingFiles)
        *missingFiles = std::move(missing);
    return true;
}

// Reads one project text. For an archive it runs twice or more: the outer call reads the header
// and unpacks, then LoadFromCompressedFile calls it again for the text that came out.
bool CHmProject::LoadRaw(const CHmString& path, CHmMissingFileList* missingFiles, CHmString* baseFolder,
                         bool keepFolder, int loadFlags)
{
    CHmIniFileReader reader(path, 0);
    if (!reader.IsOpened())
    {
        HmTrace("Error opening file for reading: %s\n", path.c_str());
        m_sLastError = CHmString("The file cannot be opened: ") + path;
        return false;
    }
    // Wipes the project only once the file is known to open. Everything the load relies on
    // afterwards, such as the storage path, must be set after this line.
    Reset();
    // The answers of the path transformer hold for this load only.
    struct SForgetResolvedPaths
    {
        std::map<std::string, SResolvedPath>& paths;
        // Cleared on entry and, through the destructor, on every way out, exceptions included. The
        // nested call for an archive clears the same map.
        explicit SForgetResolvedPaths(std::map<std::string, SResolvedPath>& p) : paths(p) { paths.clear(); }
        ~SForgetResolvedPaths() { paths.clear(); }
    } forget(m_ResolvedPaths);
    // These counts start anew for each text. The nesting depth and the number of unpacked bytes
    // are not touched here, because they have to run on through the nested calls.
    m_Load.nTextBytes = hm_load_budget::FileBytes(path);
    m_Load.nObjects = 0;
    m_Load.nFloors = 0;
    reader.m_nDocumentKind = 1;
    reader.m_nLoadFlags |= (unsigned)loadFlags;
    if (baseFolder)
        reader.m_sBaseFolder = *baseFolder;
    m_sStoragePath = path.ExtractFileFolder();
    // A file already below the temporary root, or one loaded with keepFolder, uses its own folder
    // for storage. Any other file gets a new unique folder named after its title.
    const CHmString tempRoot = CHmUtils::GetProjectsTempPath();
    if (!keepFolder && !CHmUtils::ContainsPath(m_sStoragePath, tempRoot))
    {
        // A plain project opens without a folder of its own (a read-only data
        // folder); only an archive needs one to unpack into, checked below.
        const CHmString folder = CHmUtils::CreateUniqueFolder(tempRoot + path.ExtractFileTitle());
        if (folder.IsEmpty())
        {
            HmTrace("Project: no folder for the project's files can be created in %s\n", tempRoot.c_str());
            m_sStoragePath.Clear();
        }
        else
            m_sStoragePath = folder + "/";
    }
    reader.SetPathTransformer(this);
    // The return value tells whether the parallel way took the load over, and loadedInParallel
    // tells how it went. On false the text is read section by section below.
    bool loadedInParallel = false;
    if (TryLoadFloorsInParallel(path, reader, missingFiles, loadedInParallel))
        return loadedInParallel;
    reader.Start();
    bool sawRoom = false;
    bool sawVersion = false;
    // Needed from version 900 on: a file of version 850 passes with a version alone, while one of
    // version 900 must also have shown a whole floor.
    bool completeFloor = false;
    bool complete = true;
    // An empty section name means the end of the file. Every branch has to read at least one
    // section, or the loop would not move on.
    while (!reader.m_sSectionName.IsEmpty())
    {
        // A copy, because reading a section changes m_sSectionName.
        const CHmString name = reader.m_sSectionName;
        if (name == "Room")
        {
            sawRoom = true;
            // Zero stands for "no version seen", so that a version left from before cannot pass
            // for one of this section.
            reader.m_nFileVersion = 0;
            reader.ReadSection(this);
            // A file that ends inside its room section is cut, whatever version
            // the cut left behind.
            sawVersion = reader.m_nFileVersion > 0 && !reader.m_sSectionName.IsEmpty();
            if (m_bCompressed)
            {
                if (!sawVersion)
                {
                    m_sLastError = CHmString("The project file is cut short: ") + path;
                    return false;
                }
                if (m_sStoragePath.IsEmpty())
                {
                    m_sLastError = CHmString("No folder to unpack the project archive can be created in ") + tempRoot;
                    return false;
                }
                // Paths in the packed text are resolved against the folder of the archive, not the
                // folder it is unpacked into. The rest of the archive is no text, so the loop ends
                // here either way.
                const bool ok = LoadFromCompressedFile(&reader, missingFiles, loadFlags, path.ExtractFileFolder());
                // The nested LoadRaw resets the project, and the main text has no Compression key,
                // so the flag must be set again.
                if (ok)
                    m_bCompressed = true;
                return ok;
            }
            // A missing, zero or negative size becomes 1.0, so later code can count on a positive
            // width and height.
            if (m_dWidth <= 0.0)
                m_dWidth = 1.0;
            if (m_dHeight <= 0.0)
                m_dHeight = 1.0;
            // Must follow ReadSection, which supplies the version and may set the style. Version
            // 701 gets style 1 whatever the file says; 702 keeps its own.
            if (reader.m_nFileVersion <= 701)
                m_nGridLineStyle = 1;
            // The first floor is read straight after the room section. If another section follows,
            // the floor ended before the file did; if none does, the file's last bytes must show
            // the end marker.
            if (!GetFloor()->LoadFromFile(&reader, this))
                complete = false;
            else
                completeFloor = !reader.m_sSectionName.IsEmpty() || EndsWithEndFloor(path);
        }
        else if (ReadProjectSection(reader))
            continue;
        else if (name == "Floor")
        {
            if (!AllowLoadedFloor())
            {
                // Its sections pass the loop as unknown ones; the load fails below.
                reader.ReadSection(nullptr);
                continue;
            }
            CHmFloor* floor = new CHmFloor();
            // The floor joins m_Floors before it is read, so if memory runs out halfway,
            // DeleteFloors in LoadFromFile finds and frees it.
            m_Floors.push_back(floor);
            if (!floor->LoadFromFile(&reader, this))
                complete = false;
            else
                completeFloor = true;
        }
        else
            reader.ReadSection(nullptr);
    }
    // Can be judged only after the whole text has passed, as unknown sections before the room
    // section are skipped without complaint.
    if (!sawRoom)
    {
        m_sLastError = CHmString("The file is not a project: ") + path;
        return false;
    }
    // Every saved project has its version and a whole floor; files of old
    // versions may hold their first floor without the floor's own sections.
    if (!CheckLoadedText(path, complete,
                         sawVersion && (reader.m_nFileVersion < kFirstVersionWithWholeFloors || completeFloor),
                         reader.m_bLineTooLong))
        return false;
    if (missingFiles)
        *missingFiles = reader.m_MissingFiles;
    return true;
}

// Returns true after reading the section, with the reader moved on. On false nothing was read and
// the section is still the caller's to deal with.
bool CHmProject::ReadProjectSection(CHmIniFileReader& reader)
{
    // This is a reference to the reader's current name, which changes with ReadSection, so no
    // comparison may follow a read.
    const CHmString& name = reader.m_sSectionName;
    if (name == "Viewpoints")
        reader.ReadSection(&m_Viewpoints);
    else if (name == "Terrain")
        reader.ReadSection(&m_Terrain);
    else if (name == "GlobalShadow")
        reader.ReadSection(&m_GlobalShadow);
    else if (name == "Attachments")
        reader.ReadSection(&m_Attachments);
    else if (name == "PictureResizeCache")
        reader.ReadSection(&m_PicResizeCache);
    else
        return false;
    return true;
}

bool CHmProject::CheckLoadedText(const CHmString& path, bool complete, bool whole, bool lineTooLong)
{
    // Only the first fault found is reported, so the order of the tests decides the message. Going
    // over the budget comes last, though it fails the load just the same.
    if (!complete)
        m_sLastError = CHmString("The project file is cut short (a floor has no end): ") + path;
    else if (!whole)
        m_sLastError = CHmString("The project file is cut short: ") + path;
    else if (lineTooLong)
        m_sLastError = CHmString("The project file has a line longer than ") +
                       CHmString((int)(CHmIniFileReader::kMaxLineLength >> 20)) + " MiB: " + path;
    else if (m_Load.bOverBudget)
        m_sLastError = CHmString("The project file asks for more objects or floors than its size can hold: ") + path;
    else
        return true;
    return false;
}

bool CHmProject::LoadFromCompressedFile(CHmIniFileReader* reader, CHmMissingFileList* missingFiles, int loadFlags,
                                        const CHmString& archiveFolder)
{
    // Tested before it is counted: depths 0, 1 and 2 are unpacked and depth 3 is refused, before
    // anything of that archive is written.
    if (m_Load.nArchiveDepth >= kMaxArchiveNesting)
    {
        m_sLastError = CHmString("The project archive holds archives nested more than ") +
                       CHmString(kMaxArchiveNesting) + " deep: " + reader->GetFilePath();
        return false;
    }
    ++m_Load.nArchiveDepth;
    SHmArchiveExtraction extraction;
    // The cap on what is unpacked holds for all nested archives together.
    extraction.nTotalWritten = m_Load.nExtractedBytes;
    const CHmString mainText = HmExtractArchiveEntries(reader, m_sStoragePath, ".vep", extraction);
    // Stored even when the unpacking failed. If the outer archive wrote 30 MiB, an inner one
    // starts its count at 30 MiB, not at 0.
    m_Load.nExtractedBytes = extraction.nTotalWritten;
    if (extraction.bFailed)
    {
        m_sLastError = CHmString("The project archive is damaged (") + extraction.sError + "): " +
                       reader->GetFilePath();
        return false;
    }
    // An archive can unpack without an error and still hold no .vep entry, which is a failure of
    // its own.
    if (mainText.IsEmpty())
    {
        m_sLastError = CHmString("The project file is cut short (the archive holds no project text): ") +
                       reader->GetFilePath();
        return false;
    }
    CHmString base = archiveFolder;
    // keepFolder is true because the text already lies in the storage folder. The version warning
    // is switched off since the archive header, which has its own FileVersion, has been through
    // that test.
    return LoadRaw(mainText, missingFiles, &base, true, loadFlags | kLoadKeepStorageFolder | kLoadNoVersionMessage);
}

namespace {
// The objects of the floors loaded on worker threads are counted in batches:
// one count shared by several threads and touched for every object costs
// more than reading the object. A thread may read a batch past the file's
// budget before it learns of it; the load fails all the same.
constexpr uint64_t kObjectBatch = 64;
// Points to a counter owned by the caller of BeginObjectBatch. While it is null, the thread counts
// each object directly in the shared total.
thread_local uint64_t* t_pObjectBatch = nullptr;
} // namespace

// The counter must stay alive until EndObjectBatch, which has to run on the same thread because
// the pointer belongs to that thread.
void CHmProject::BeginObjectBatch(uint64_t& batch)
{
    batch = 0;
    t_pObjectBatch = &batch;
}

bool CHmProject::EndObjectBatch()
{
    // Adds what the full batches left over: of 150 objects, 128 were counted in two batches and 22
    // are added here. Without this step up to 63 objects per batch run would escape the budget.
    const uint64_t pending = t_pObjectBatch ? *t_pObjectBatch : 0;
    t_pObjectBatch = nullptr;
    return pending == 0 || CountLoadedObjects(pending);
}

bool CHmProject::AllowLoadedObject()
{
    if (uint64_t* batch = t_pObjectBatch)
    {
        // The first 63 objects of a batch touch only the thread's own counter and glance at the
        // shared flag. Relaxed order will do, since the flag only stops the reading early. The
        // 64th empties the counter, so EndObjectBatch cannot count it twice, and goes to the
        // shared total.
        if (++*batch < kObjectBatch)
            return !m_Load.bOverBudget.load(std::memory_order_relaxed);
        *batch = 0;
        return CountLoadedObjects(kObjectBatch);
    }
    return CountLoadedObjects(1);
}

bool CHmProject::CountLoadedObjects(uint64_t count)
{
    if (m_Load.bOverBudget)
        return false;
    // fetch_add returns the old total, so count is added again to get the new one, and threads
    // adding at once each see a different total. With a limit of 1000, an old total of 960 plus 64
    // gives 1024 and fails; exactly 1000 would pass.
    if (m_Load.nObjects.fetch_add(count) + count > hm_load_budget::MaxObjects(m_Load.nTextBytes))
    {
        HmTrace("Project: more objects than the file's size can hold; the rest is skipped\n");
        // The flag stays set, so later calls fail at once, and CheckLoadedText turns it into a
        // failed load.
        m_Load.bOverBudget = true;
        return false;
    }
    return true;
}

bool CHmProject::AllowLoadedFloor()
{
    if (m_Load.bOverBudget)
        return false;
    // Counts before comparing: with a limit of 5 the fifth floor passes and the sixth fails. In
    // LoadRaw the first floor, read along with the room section, does not come through here.
    if (++m_Load.nFloors > hm_load_budget::MaxFloors(m_Load.nTextBytes))
    {
        HmTrace("Project: more floors than the file's size can hold; the rest is skipped\n");
        m_Load.bOverBudget = true;
        return false;
    }
    return true;
}

// Receives the keys of the room section one at a time, in file order. Some keys depend on earlier
// ones, and an unknown key is ignored with the result still true.
bool CHmProject::OnReadIniValue(const CHmString& key, const CHmString& value, CHmIniFileReader* reader)
{
    // The member's present value goes along as the default for the conversion.
    auto toInt = [&](int current) { return CHmIniFileReader::ToInt(value, current); };
    auto toDouble = [&](double current) { return CHmIniFileReader::ToDouble(value, current); };
    if (key == "FileVersion")
    {
        reader->m_nFileVersion = toInt(1);
        // A newer version only brings a warning and the load goes on. The splash screen is hidden
        // first so that it does not cover the box.
        if (reader->m_nFileVersion > kFileVersion && !(reader->m_nLoadFlags & kLoadNoVersionMessage))
        {
            g_pAppHelper->HideSplashScreen();
            g_pAppHelper->MsgBox(
                Localized(32, "The file was created using a higher version of Vellomar.\nThe room and objects can be incorrect!"),
                Localized(33, "Warning"), HM_MB_ICONWARNING, nullptr, HmMsgButton_OK, HmMsgButton_None);
        }
    }
    else if (key == "Encoding")
        reader->ChangeCodePage((unsigned)CHmLocFileInfo::EncodingToCodePage(value.c_str()));
    else if (key == "Compression")
        m_bCompressed = value == "zlib";
    else if (key == "Width")
        m_dWidth = toDouble(m_dWidth);
    else if (key == "Height")
        m_dHeight = toDouble(m_dHeight);
    else if (key == "GridSize")
        m_dGridSize = toDouble(m_dGridSize);
    else if (key == "GroundPosZ")
        m_dGroundPosZ = toDouble(m_dGroundPosZ);
    else if (key == "BaseZoom")
        m_dBaseZoom = toDouble(m_dBaseZoom);
    else if (key == "WallThickness")
        m_dLegacyWallThickness = toDouble(m_dLegacyWallThickness);
    else if (key == "WallZHeight")
        m_dLegacyWallZHeight = toDouble(m_dLegacyWallZHeight);
    else if (key == "GridColor")
        m_nGridColor = (unsigned)toInt((int)m_nGridColor);
    else if (key == "GridLineStyle")
        m_nGridLineStyle = toInt(m_nGridLineStyle);
    else if (key == "SkyColor")
        m_nSkyColor = (unsigned)toInt((int)m_nSkyColor);
    else if (key == "DecimalPrecision")
        m_nDecimalPrecision = toInt(m_nDecimalPrecision);
    else if (key == "InchesPrecision")
        m_nInchesPrecision = toInt(m_nInchesPrecision);
    else if (key == "CurrentFloor")
        m_nCurrentFloor = toInt(m_nCurrentFloor);
    else if (key == "Walls3dStyle")
        m_nWalls3dStyle = toInt(m_nWalls3dStyle);
    else if (key == "Color")
        m_nLegacyFloorColor = (unsigned)toInt((int)m_nLegacyFloorColor);
    else if (key == "WallsColor")
        m_nLegacyWallsColor = (unsigned)toInt((int)m_nLegacyWallsColor);
    else if (key == "WallsColor3D")
        m_nLegacyWalls3DColor = (unsigned)toInt((int)m_nLegacyWalls3DColor);
    else if (key == "GroundColor")
        m_GroundAppear.m_Material1.m_nColor = (unsigned)toInt((int)m_GroundAppear.m_Material1.m_nColor);
    else if (key == "SubUnitMoves")
        m_bSubUnitMoves = toInt(m_bSubUnitMoves ? 1 : 0) > 0;
    else if (key == "UserCoord")
        m_bUserCoord = toInt(m_bUserCoord ? 1 : 0) > 0;
    else if (key == "BkgScanVisible")
        m_bBkgScanVisible = toInt(m_bBkgScanVisible ? 1 : 0) > 0;
    else if (key == "GroundAppear")
        m_GroundAppear.LoadFromString(value, reader);
    else if (key == "Unit")
    {
        m_nUnit = CHmUnits::GetUnitEngTextIdx(value);
        // The reader gets the unit too, for whatever is read after the room section.
        reader->m_nUnit = m_nUnit;
    }
    else if (key == "SpaceAround")
    {
        double v[4] = {m_Margins.left, m_Margins.top, m_Margins.right, m_Margins.bottom};
        // Fewer than four numbers make the first one count for all sides: "15" and "15|5" both
        // give 15 all round. If none can be read, v[0] still holds the old left margin, which then
        // goes to every side.
        const int n = sscanf(value.c_str(), "%lf|%lf|%lf|%lf", &v[0], &v[1], &v[2], &v[3]);
        if (n < 4)
            v[1] = v[2] = v[3] = v[0];
        m_Margins = CHmDRect(v[0], v[1], v[2], v[3]);
    }
    else if (key == "PrintSetup")
        m_sPrintSetup = value;
    else if (key == "PrintTitle")
        m_sPrintTitle = value;
    else if (key == "PrintNote1")
        m_sPrintNote1 = value;
    else if (key == "PrintNote2")
        m_sPrintNote2 = value;
    else if (key == "PrintTitleFont")
        m_sPrintTitleFont = value;
    else if (key == "PrintNotesFont")
        m_sPrintNotesFont = value;
    else if (key == "CaptionFont")
    {
        m_CaptionFont.LoadFromString(value);
        m_CaptionPrintFont = m_CaptionFont;
    }
    else if (key == "CaptionPrintFont")
        m_CaptionPrintFont.LoadFromString(value);
    else if (key == "Comments")
        m_sComments = CHmLocStrings::ReplaceNewLines(value);
    else if (key == "3DStart")
    {
        double x = 0, y = 0, heading = 0;
        // All three numbers are needed, or those read are dropped for the middle of the room: 800
        // by 600 gives 400 and 300 with heading 0. That uses the Width and Height read so far, so
        // they must come earlier in the section.
        if (sscanf(value.c_str(), "%lf|%lf|%lf", &x, &y, &heading) < 3)
        {
            x = m_dWidth / 2.0;
            y = m_dHeight / 2.0;
            heading = 0.0;
        }
        m_Viewpoints.m_Viewpoints.emplace_back(CHmDPoint(x, y), heading, 0.0, true, true, 0, Localized(49, "Start"));
    }
    else
    {
        // Any key not matched above ends up here and is compared with the six sky box keys.
        for (int i = 0; i < 6; ++i)
            if (key == g_szProjectSkyBoxKeys[i])
                m_sSkyBox[i] = reader->MakeAbsolutePath(value);
    }
    return true;
}

// ---- Deep copy ---------------------------------------------------------------------------

void CHmProject::CopyTo(CHmProject* target) const
{
    // Copying onto itself must stop here, as the next step would delete the very floors to be
    // copied.
    if (!target || target == this)
        return;
    target->DeleteFloors();
    // Each floor is copied into a new object, so the two projects share no floor pointers. The
    // storage path is copied as text, so both then name the same folder. The target's error state
    // is left alone.
    for (const CHmFloor* floor : m_Floors)
        target->m_Floors.push_back(new CHmFloor(*floor));
#define HM_COPY_MEMBER(m) target->m = m;
    HM_PROJECT_VALUE_MEMBERS(HM_COPY_MEMBER)
#undef HM_COPY_MEMBER
}
