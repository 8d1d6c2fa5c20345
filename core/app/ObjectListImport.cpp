/*
 * Turns a text table into objects, one per line, on a project floor or in the user library. Lines
 * come through a reader with a memory limit, are screened for length, binary data and encoding,
 * then split into fields, which the column mapping assigns to a new part. Sizes and type-dependent
 * values are corrected after the fields, as they depend on them. Lines turned away are counted by
 * reason in the result, from which the user's message is built. ImportIntoCore wraps this for the
 * running program with undo, redrawing and saving.
 */
#include "app/ObjectListImport.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include <utf8.h>

#include "app/AppCore.h"
#include "document/Floor.h"
#include "document/VEProject.h"
#include "foundation/ALocalize.h"
#include "foundation/AppHelper.h"
#include "foundation/Decimal.h"
#include "foundation/MyIniFile.h"
#include "foundation/Units.h"
#include "foundation/Utils.h"
#include "libraries/UserLibrary.h"
#include "objects/Parts.h"
#include "walls/PartTypeNames.h"

namespace
{

// Lines of a file taken in blocks: a line longer than the limit is not kept,
// only its end searched for, so no line costs more memory than the limit.
class CBoundedLineReader
{
public:
    // The file is only borrowed. The callers declare a CFileCloser before the reader, so the file
    // stays open as long as the reader exists.
    CBoundedLineReader(FILE* file, size_t maxLine) : m_pFile(file), m_nMaxLine(maxLine) {}

    // False at the end of the file. A line too long comes back empty with
    // tooLong set (or, with keepHead, cut at the limit).
    bool ReadLine(std::string& line, bool& tooLong, bool keepHead = false)
    {
        line.clear();
        tooLong = false;
        bool any = false;
        for (;;)
        {
            // The flag tells a last line without a newline from the real end: "a\nb" gives two
            // lines, "a\n" only one.
            if (m_nPos >= m_nLen && !Fill())
                return any;
            any = true;
            const char* start = m_Buffer + m_nPos;
            const size_t available = m_nLen - m_nPos;
            const void* newline = std::memchr(start, '\n', available);
            // Without a newline in the buffer the rest of it is taken and the loop goes on, so a
            // line may span several fills.
            const size_t take = newline ? static_cast<size_t>(static_cast<const char*>(newline) - start) : available;
            if (!tooLong)
            {
                // Tested before appending, so line never exceeds the limit and the subtraction
                // below cannot wrap. With a limit of 10, 8 bytes held and 5 to come, keepHead adds
                // 2 more; otherwise the line is emptied.
                if (line.size() + take > m_nMaxLine)
                {
                    tooLong = true;
                    if (keepHead)
                        line.append(start, m_nMaxLine - line.size());
                    else
                        line.clear();
                }
                else
                    line.append(start, take);
            }
            // Advances for discarded text too: the rest of a long line is used up here, and the
            // next call starts on the following line.
            m_nPos += take;
            if (newline)
            {
                ++m_nPos;
                break;
            }
        }
        // Done once the pieces are joined, so a CR and LF split between two fills are still
        // handled. A cut line is left alone, since its last byte is not the line's end.
        if (!tooLong && !line.empty() && line.back() == '\r')
            line.pop_back();
        return true;
    }

private:
    // Overwrites the buffer, so it may be called only when everything in it is used up. The end of
    // the file and a read error both give false.
    bool Fill()
    {
        m_nPos = 0;
        m_nLen = std::fread(m_Buffer, 1, sizeof(m_Buffer), m_pFile);
        return m_nLen > 0;
    }

    FILE* m_pFile;
    size_t m_nMaxLine;
    char m_Buffer[64 * 1024];
    size_t m_nPos = 0;
    size_t m_nLen = 0;
};

// Closes the file on every way out of a function, early returns included; a null file is allowed.
class CFileCloser
{
public:
    explicit CFileCloser(FILE* file) : m_pFile(file) {}
    ~CFileCloser()
    {
        if (m_pFile)
            std::fclose(m_pFile);
    }
    // Not copyable: two closers would close the same file twice.
    CFileCloser(const CFileCloser&) = delete;
    CFileCloser& operator=(const CFileCloser&) = delete;

private:
    FILE* m_pFile;
};

void DropByteOrderMark(std::string& line)
{
    // A line shorter than three bytes simply compares unequal, so it needs no check of its own.
    if (line.compare(0, 3, "\xEF\xBB\xBF") == 0)
        line.erase(0, 3);
}

// Bytes are compared as unsigned: where char is signed, the bytes of UTF-8 letters outside ASCII
// would be negative and count as control bytes. Tabs pass, as they may separate the fields.
bool HasControlBytes(const std::string& line)
{
    return std::any_of(line.begin(), line.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x20 && c != '\t'; });
}

// A number of the file, "." as the decimal point; what is no finite number
// counts as unreadable.
bool ReadNumber(const CHmString& text, double& value)
{
    const double nothing = -1.7e308;
    const double read = CHmIniFileReader::ToDouble(text, nothing);
    if (read == nothing || !std::isfinite(read))
        return false;
    value = read;
    return true;
}

double NumberOr(const CHmString& text, double fallback)
{
    double value = fallback;
    return ReadNumber(text, value) ? value : fallback;
}

// Three numbers in the given form, each times the factor; nothing is set
// unless all three are read.
void SetTriple(const CHmString& text, const char* format, double factor, double& a, double& b, double& c)
{
    // Read into temporaries so that a half-readable text changes nothing. "2x3x2.5" in the size
    // form with factor 100 gives 200, 300 and 250.
    double x = 0, y = 0, z = 0;
    if (std::sscanf(text.c_str(), format, &x, &y, &z) != 3 || !std::isfinite(x) || !std::isfinite(y) ||
        !std::isfinite(z))
        return;
    a = x * factor;
    b = y * factor;
    c = z * factor;
}

// Converting a double outside the range of int is undefined in C++, so the limits are tested
// first: 1e12 becomes INT_MAX.
int ClampToInt(double value)
{
    if (value >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (value <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(value);
}

} // namespace

// The count of imported objects and, only if lines were skipped, a second line with the reasons,
// such as "Lines skipped: 3 (2 with binary data, 1 not UTF-8 text)".
CHmString CHmObjectListImport::SResult::MessageText(const SLimits& limits) const
{
    CHmLocalize* loc = HM_GetLoc();
    CHmString text = loc->LocalizeMessage(120, "Number of imported objects:") + " " + CHmString(imported);
    if (Skipped() == 0)
        return text;
    CHmString reasons;
    // Reasons with a count of zero are left out, and the comma goes in only from the second reason
    // on.
    auto add = [&reasons](int count, const CHmString& why) {
        if (count <= 0)
            return;
        if (!reasons.IsEmpty())
            reasons += ", ";
        reasons += CHmString(count) + " " + why;
    };
    CHmString longer, past;
    longer.sprintf("longer than %d bytes", static_cast<int>(limits.maxLineBytes));
    past.sprintf("past the limit of %d objects", limits.maxObjects);
    add(skippedTooLong, longer);
    add(skippedBinary, "with binary data");
    add(skippedNotUtf8, "not UTF-8 text");
    add(skippedNoSlot, "without room for an object");
    add(skippedOverLimit, past);
    return text + "\n" + "Lines skipped: " + CHmString(Skipped()) + " (" + reasons + ")";
}

// The first two lines of a file as a sample. Lines over the limit are cut, not dropped, so their
// start can still be shown. True means only that the file was opened: an empty file gives two
// empty strings.
bool CHmObjectListImport::ReadSampleLines(const CHmString& path, CHmString& first, CHmString& second,
                                          size_t maxLineBytes)
{
    first.Clear();
    second.Clear();
    FILE* file = g_pAppHelper->OpenFile(path, HM_OPEN_READ, false);
    if (!file)
        return false;
    CFileCloser closer(file);
    CBoundedLineReader reader(file, maxLineBytes);
    std::string line;
    bool tooLong = false;
    if (reader.ReadLine(line, tooLong, true))
    {
        DropByteOrderMark(line);
        first = CHmString(line);
        if (reader.ReadLine(line, tooLong, true))
            second = CHmString(line);
    }
    return true;
}

// Tries the text as a basic type name, then as the name of a standard library object, and keeps it
// as the caption if neither fits. For the library the text becomes the caption even when a name
// matches. A caption column already applied is not overwritten.
void CHmObjectListImport::ApplyTypeOrCaption(CHmPart& part, const CHmString& text, bool intoLibrary,
                                             bool captionSet) const
{
    if (intoLibrary && !captionSet)
        part.m_sCaption = text;
    // The lowest matching id wins, and a type name takes precedence over a library object of the
    // same name.
    for (int id = 0; id <= 19; ++id)
    {
        if (text.IsEqualNoCase(CHmPart::TypeLocalNameFromID(id, 0)) || text.IsEqualNoCase(CHmPart::TypeNameFromID(id)))
        {
            part.m_nType = static_cast<int16_t>(id);
            return;
        }
    }
    CHmAppCore* core = HM_GetCore();
    CHmUserLibrary& library = core->m_UserLibrary;
    // The parts before m_nFirstUserIndex are the standard ones; the minimum keeps the loops inside
    // the list when it is shorter than that.
    const int standardCount = std::min(library.m_nFirstUserIndex, static_cast<int>(library.m_Parts.size()));
    // The search must reach the highest id known from either source: 40 names and a standard part
    // with id 55 give a search from 0 to 55.
    int lastId = static_cast<int>(core->m_LibLocNames.size()) - 1;
    for (int i = 0; i < standardCount; ++i)
        lastId = std::max(lastId, library.m_Parts[static_cast<size_t>(i)].m_nLibObjID);
    if (!text.IsEmpty())
    {
        for (int id = 0; id <= lastId; ++id)
        {
            const CHmString name = core->GetLibObjName(id);
            if (name.IsEmpty() || !text.IsEqualNoCase(name))
                continue;
            part.m_nLibObjID = id;
            part.m_nLibraryMask = 1;
            // Type and image come from the first used standard part with this id. If there is
            // none, the part keeps the id but its type is unchanged.
            for (int i = 0; i < standardCount; ++i)
            {
                const CHmPart& standard = library.m_Parts[static_cast<size_t>(i)];
                if (standard.m_bUsed && standard.m_nLibObjID == id)
                {
                    part.m_nType = standard.m_nType;
                    part.m_nLib3DImgIdx = standard.m_nLib3DImgIdx;
                    break;
                }
            }
            return;
        }
    }
    if (!captionSet)
        part.m_sCaption = text;
}

// Applies the columns from left to right, so when two columns set the same field the later one
// wins. The factor is for sizes and positions only; rotation, price and the eWrlProto sizes are
// taken as they stand.
void CHmObjectListImport::ApplyFields(CHmPart& part, const std::vector<CHmString>& fields, bool intoLibrary,
                                      double factor, const CHmString& folder) const
{
    bool captionSet = false;
    // Surplus columns on either side are ignored: 12 fields with 8 mapped columns use 8.
    const size_t count = std::min({fields.size(), m_Mapping.size(), m_Limits.maxColumns});
    for (size_t n = 0; n < count; ++n)
    {
        const CHmString& text = fields[n];
        double a = 0;
        switch (m_Mapping[n])
        {
        case eIgnore: break;
        case eTypeOrCaption: ApplyTypeOrCaption(part, text, intoLibrary, captionSet); break;
        case eCaption:
            part.m_sCaption = text;
            captionSet = true;
            break;
        // An unreadable size leaves the one the new part came with, unlike the single position
        // columns, where it counts as 0.
        case eWidth:
            if (ReadNumber(text, a))
                part.m_dWidth = a * factor;
            break;
        // The length goes into m_dHeight, the second extent on the plan; the vertical size is
        // m_dZHeight.
        case eLength:
            if (ReadNumber(text, a))
                part.m_dHeight = a * factor;
            break;
        case eHeight:
            if (ReadNumber(text, a))
                part.m_dZHeight = a * factor;
            break;
        case eSize: SetTriple(text, "%lfx%lfx%lf", factor, part.m_dWidth, part.m_dHeight, part.m_dZHeight); break;
        case ePosX: part.m_dPosX = NumberOr(text, 0) * factor; break;
        case ePosY: part.m_dPosY = NumberOr(text, 0) * factor; break;
        case ePosZ: part.m_dPosZ = NumberOr(text, 0) * factor; break;
        case ePosition: SetTriple(text, "%lf,%lf,%lf", factor, part.m_dPosX, part.m_dPosY, part.m_dPosZ); break;
        case eRotation: part.m_dRotation = NumberOr(text, 0); break;
        case eLineColor:
            // The present colour is passed as the fallback for text that is no number.
            part.m_clLineColor = static_cast<uint32_t>(CHmIniFileReader::ToInt(text, static_cast<int>(part.m_clLineColor)));
            break;
        case eFillColor:
            part.m_AppearFill.m_Material1.m_nColor = static_cast<uint32_t>(
                CHmIniFileReader::ToInt(text, static_cast<int>(part.m_AppearFill.m_Material1.m_nColor)));
            break;
        case eFrontColor:
            part.m_AppearFront.m_Material1.m_nColor = static_cast<uint32_t>(
                CHmIniFileReader::ToInt(text, static_cast<int>(part.m_AppearFront.m_Material1.m_nColor)));
            break;
        case eTransparency:
            part.m_AppearFill.m_Material1.m_nTransparency =
                CHmIniFileReader::ToInt(text, part.m_AppearFill.m_Material1.m_nTransparency);
            break;
        // The folder of the imported file is the base for file names in the table, here and for
        // the thumbnail and eWrlProto.
        case eTexture: part.m_AppearFill.m_Material1.m_sTexture = CHmUtils::MakeFullPath(text, folder); break;
        case eLink: part.m_sFileLink = text; break;
        case eCustomID: part.m_sCustomID = text; break;
        case ePrice:
            // Hundredths rounded: 0.29 is 28.999... hundredths in binary and
            // must not become 28.
            part.m_nPrice = ClampToInt(DblRoundx(NumberOr(text, 0) * 100.0));
            break;
        case eThumbPngFile: part.m_sLib3DImgPng = CHmUtils::MakeFullPath(text, folder); break;
        case eThumbIdx: part.m_nLib3DImgIdx = CHmIniFileReader::ToInt(text, 0); break;
        case eWrlProto: part.m_sWrlProto = CHmUtils::MakeFullPath(text, folder); break;
        case eWrlProtoWidth:
            if (ReadNumber(text, a))
                part.m_fWrlProtoWidth = static_cast<float>(a);
            break;
        case eWrlProtoLength:
            if (ReadNumber(text, a))
                part.m_fWrlProtoHeight = static_cast<float>(a);
            break;
        case eWrlProtoHeight:
            if (ReadNumber(text, a))
                part.m_fWrlProtoZHeight = static_cast<float>(a);
            break;
        case eAttribCount: break;
        }
    }
}

// Needs exactly one target, project or library. It neither saves nor redraws; that is left to the
// caller.
CHmObjectListImport::SResult CHmObjectListImport::ImportToProjectOrLib(CHmProject* project,
                                                                       CHmUserLibrary* library) const
{
    SResult result;
    // With both targets or none, the result comes back with opened still unset, as for a file that
    // cannot be opened.
    if ((project == nullptr) == (library == nullptr))
        return result;
    const CHmString path = m_sSourceFile.FromWinPath();
    FILE* file = g_pAppHelper->OpenFile(path, HM_OPEN_READ, false);
    if (!file)
        return result;
    result.opened = true;
    CFileCloser closer(file);
    CBoundedLineReader reader(file, std::max<size_t>(m_Limits.maxLineBytes, 1));

    const bool intoLibrary = library != nullptr;
    // Library objects are held in centimetres, those of a project in the project's own unit.
    const int targetUnit = intoLibrary ? static_cast<int>(CHmUnits::eCentimeter) : project->m_nUnit;
    const auto unitCal = [](int unit) {
        return unit >= 0 && unit < CHmUnits::kUnitCount ? CHmUnits::dUnitCal[unit] : 1.0;
    };
    // An unknown unit counts as 1. With 2.54 for the source and 1 for the target, a 10 in the file
    // becomes 25.4.
    const double factor = unitCal(m_nSourceUnit) / unitCal(targetUnit);
    const char separator = m_cSeparator ? m_cSeparator : '\t';
    const CHmString folder = path.ExtractFileFolder();

    std::string line;
    bool tooLong = false;
    bool firstLine = true;
    // The heading is read and dropped, and a byte order mark goes with it, so no later line is
    // searched for one. It does not count as skipped.
    if (m_bHeading)
    {
        reader.ReadLine(line, tooLong);
        firstLine = false;
    }
    while (reader.ReadLine(line, tooLong))
    {
        if (firstLine)
        {
            // Has to come before the fields are split: the mark is valid UTF-8, would pass the
            // checks and then stick to the first field, where no type name would match it.
            DropByteOrderMark(line);
            firstLine = false;
        }
        // Must be the first check: such a line arrives empty and would otherwise pass as a blank
        // one.
        if (tooLong)
        {
            ++result.skippedTooLong;
            continue;
        }
        // Text in UTF-16 usually ends up here, as its ASCII characters contain zero bytes.
        if (line.find('\0') != std::string::npos || HasControlBytes(line))
        {
            ++result.skippedBinary;
            continue;
        }
        if (!utf8::is_valid(line.begin(), line.end()))
        {
            ++result.skippedNotUtf8;
            continue;
        }
        const std::vector<CHmString> fields = CHmString(line).SplitCsvLine(separator);
        // A line that yields no fields is passed over without being counted.
        if (fields.empty())
            continue;
        // Comes after the other checks, so only lines that could have become objects count here.
        // Reading goes on to the end to get the full number.
        if (result.imported >= m_Limits.maxObjects)
        {
            ++result.skippedOverLimit;
            continue;
        }

        // A part is requested only once the line has passed every check, so a rejected line leaves
        // no empty object behind.
        CHmPart* part = nullptr;
        if (intoLibrary)
            part = library->GetNewObject(nullptr, true);
        else if (CHmFloor* floor = project->GetFloor())
        {
            part = floor->GetNewObject(nullptr, false);
            if (part)
            {
                part->m_nLayer = floor->m_Layers.m_nActiveLayer;
                // Brings the new part's default sizes down by the base zoom: 100 at zoom 2 becomes
                // 50. This must precede ApplyFields, or sizes from the file would be divided too.
                // A zoom of 0 or less counts as 1.
                const double zoom = project->m_dBaseZoom > 0 ? project->m_dBaseZoom : 1.0;
                part->m_dWidth /= zoom;
                part->m_dHeight /= zoom;
                part->m_dZHeight /= zoom;
                part->m_dThickness /= zoom;
            }
        }
        // Reached when the project has no floor as well as when no new object is handed out.
        if (!part)
        {
            ++result.skippedNoSlot;
            continue;
        }

        ApplyFields(*part, fields, intoLibrary, factor, folder);

        part->m_bUsed = true;
        // Runs after the fields, so a zero or negative size from the file is caught too: -5
        // becomes 1, in the target's unit.
        if (part->m_dWidth <= 0)
            part->m_dWidth = 1;
        if (part->m_dHeight <= 0)
            part->m_dHeight = 1;
        if (part->m_dZHeight <= 0)
            part->m_dZHeight = 1;
        // Needs the final type, which a column may have set. For a line and a compass the value
        // here replaces what the width or fill colour column gave.
        switch (part->m_nType)
        {
        case HM_PT_DOOR:
        case HM_PT_WINDOW: part->m_bSnapToWall = true; break;
        case HM_PT_LINE: part->m_dWidth = 1; break;
        case HM_PT_COMPASS: part->m_AppearFill.m_Material1.m_nColor = 0xEFFFFFFF; break;
        default: break;
        }
        ++result.imported;
    }
    return result;
}

// Imports into the open project or the user library and brings the program up to date, but only if
// at least one object arrived.
CHmObjectListImport::SResult CHmObjectListImport::ImportIntoCore(bool intoUserLibrary) const
{
    CHmAppCore* core = HM_GetCore();
    if (!intoUserLibrary)
    {
        // A file that is not there changes nothing, not even the undo list.
        if (!core->m_pProject || !g_pAppHelper->FileExists(m_sSourceFile.FromWinPath()))
            return SResult();
        // Has to come before the import, so that the state kept for undo is the room without the
        // new objects.
        core->CatchUndoRoom(true);
        const SResult result = ImportToProjectOrLib(core->m_pProject, nullptr);
        if (result.imported > 0)
        {
            // Snapping comes first, so that the drawing and the part listing show the objects
            // where they end up.
            core->m_pProject->ResnapAllParts();
            g_pAppHelper->DrawRoom(nullptr);
            g_pAppHelper->OnPartListingChange();
        }
        return result;
    }
    const SResult result = ImportToProjectOrLib(nullptr, &core->m_UserLibrary);
    if (result.imported > 0)
    {
        // The library is saved before the display is told to rebuild; an import without objects
        // leaves the saved library untouched.
        core->m_UserLibrary.SaveUserLibrary();
        g_pAppHelper->LibRebuildOnUserLibChange(false);
    }
    return result;
}
