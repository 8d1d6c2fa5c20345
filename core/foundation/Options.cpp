/*
 * Holds the program's settings in one CHmOptions object, created on first use, and moves them
 * between its members and config.ini. VisitKeys is the one table that pairs key names with
 * members; the visitor passed to it decides whether a pass reads or writes. On loading,
 * OnReadIniValue gets a key and its value, sorts the numbered list keys itself and sends other
 * keys through VisitKeys. On saving, one VisitKeys pass writes the plain keys and the numbered
 * lists follow. HM_GetOptions loads nothing, so LoadFromRegistry must run before stored settings
 * show up in the object.
 */
#include "foundation/Options.h"

#include "foundation/AppHelper.h"
#include "foundation/Utils.h"

#include <cstring>

namespace {

// Owned here: HM_GetOptions creates the object and HM_ResetOptions deletes it. Null means that the
// next HM_GetOptions has to build a new one.
CHmOptions* g_pOptions = nullptr;

// Used by LoadFromRegistry only when the font is empty after reading. A file without the key
// leaves the constructed value in place, so this text does not apply then.
const char* const kDefCaptionFontIfEmpty = "Tahoma|8|238|0|0";
// Deliberately not the construction default (10 points): an emptied print
// font comes back as 12 points, as it always has.
const char* const kDefCaptionPrintFontIfEmpty = "Tahoma|12|238|0|0";

// These three are arrays, not pointers, because OnReadIniValue takes sizeof(...) - 1 as the prefix
// length: "LibAddLib" occupies 10 bytes, which gives 9. With a const char* the result would be the
// pointer size less one.
const char kLibAddLibKey[] = "LibAddLib";
const char kLibRefusedKey[] = "LibRefused";
const char kExtLibOptKey[] = "ExtLibOpt";

// Stores one key line in the member of the same key.
class CReadVisitor : public CHmOptions::IKeyVisitor
{
public:
    // Keeps references, not copies, so both strings must outlive the visitor. OnReadIniValue meets
    // this by building one on the stack for each key and dropping it before returning.
    CReadVisitor(const CHmString& key, const CHmString& value) : m_Key(key), m_Value(value) {}

    void Int(const char* key, int& v) override
    {
        if (Match(key))
            v = CHmIniFileReader::ToInt(m_Value, v);
    }
    void Bool(const char* key, bool& v) override
    {
        if (Match(key))
            v = CHmIniFileReader::ToBool(m_Value, v);
    }
    void Double(const char* key, double& v) override
    {
        if (Match(key))
            v = CHmIniFileReader::ToDouble(m_Value, v);
    }
    void Int64(const char* key, long long& v) override
    {
        if (Match(key))
            v = m_Value.ToInt64Def(v);
    }
    void Text(const char* key, CHmString& v) override
    {
        if (Match(key))
            v = m_Value;
    }
    // Stored paths have backslashes, so the value is converted on its way in; CWriteVisitor::Path
    // does the opposite replacement.
    void Path(const char* key, CHmString& v) override
    {
        if (Match(key))
            v = m_Value.FromWinPath();
    }
    void IntFromDouble(const char* key, double& v) override
    {
        if (Match(key))
            v = CHmIniFileReader::ToInt(m_Value, (int)v);
    }

    // Set by the first matching key. OnReadIniValue returns it to tell whether the key was known.
    bool m_bFound = false;

private:
    // True at most once per visitor. After a hit the remaining calls of the VisitKeys pass return
    // without comparing, so if two entries there shared a key name, only the first would ever be
    // filled on reading.
    bool Match(const char* key)
    {
        if (m_bFound || !(m_Key == key))
            return false;
        m_bFound = true;
        return true;
    }

    const CHmString& m_Key;
    const CHmString& m_Value;
};

// Writes each visited member under its key. A failed write does not stop the pass; it is
// remembered in m_bOk, which the caller checks at the end.
class CWriteVisitor : public CHmOptions::IKeyVisitor
{
public:
    explicit CWriteVisitor(CHmIniWriter* writer) : m_pWriter(writer) {}

    void Int(const char* key, int& v) override { Track(m_pWriter->WriteInteger(key, v)); }
    void Bool(const char* key, bool& v) override { Track(m_pWriter->WriteBool(key, v)); }
    void Double(const char* key, double& v) override { Track(m_pWriter->WriteDouble(key, v)); }
    void Int64(const char* key, long long& v) override { Track(m_pWriter->WriteInteger64(key, v)); }
    void Text(const char* key, CHmString& v) override { Track(m_pWriter->WriteString(key, v)); }
    void Path(const char* key, CHmString& v) override { Track(m_pWriter->WriteString(key, v.ReplaceAll("/", "\\"))); }
    // The cast drops the fraction: 170.9 is stored as 170 and comes back as 170.0.
    void IntFromDouble(const char* key, double& v) override { Track(m_pWriter->WriteInteger(key, (int)v)); }

    // Public because SaveToRegistry also passes the results of its own list writes through it. One
    // failure sticks, and later successes do not clear it.
    void Track(bool ok)
    {
        if (!ok)
            m_bOk = false;
    }
    bool m_bOk = true;

private:
    CHmIniWriter* m_pWriter;
};

// "LibAddLib5" and the like: the fixed key followed by at least one character.
bool IsNumberedKey(const CHmString& key, const char* prefix, size_t prefixLength)
{
    // The length test comes first, so the bare prefix is refused: "LibAddLib" has 9 characters and
    // 9 > 9 is false, while "LibAddLib5" passes. What follows the prefix is not checked for
    // digits.
    return (size_t)key.Length() > prefixLength && std::strncmp(key.c_str(), prefix, prefixLength) == 0;
}

} // namespace

// The object returned stays owned by this module, so callers must not delete it. It starts with
// constructed values only.
CHmOptions* HM_GetOptions()
{
    if (!g_pOptions)
        g_pOptions = new CHmOptions();
    return g_pOptions;
}

// Does not save, so unsaved changes are lost, and pointers taken earlier from HM_GetOptions become
// invalid. Calling it with no object present is harmless, since deleting null does nothing.
void HM_ResetOptions()
{
    delete g_pOptions;
    g_pOptions = nullptr;
}

// Starts from the salt CHmUtils currently has; LoadFromRegistry may replace it with the stored one
// and then hands the result back to CHmUtils.
CHmOptions::CHmOptions() : sPasswordSalt(CHmUtils::GetPasswordSalt()) {}

CHmOptions::~CHmOptions() = default;

CHmString CHmOptions::GetSettingsFilePath()
{
    // The name is appended without a separator, so the folder path has to end with one already.
    return CHmUtils::GetUserAppRoamingDataPath() + "config.ini";
}

// A new plain setting needs just one line here to be both loaded and saved. The strings are the
// file format: after renaming one, values saved under the old name are no longer found. On saving,
// the order of calls is the order of the keys in the file; on loading, the whole list is run for
// each plain key.
void CHmOptions::VisitKeys(IKeyVisitor& v, bool forWriting)
{
    v.Int("DefLineColor", nDefLineColor);
    v.Int("DefFillColor", nDefFillColor);
    v.Int("DefTextColor", nDefTextColor);
    v.Int("DefWallColor", nDefWallColor);
    v.Text("FloorAppear", sFloorAppear);
    v.Int("DefFillStyle", nDefFillStyle);
    v.Int("DefWallFillStyle", nDefWallFillStyle);
    v.Int("DefMeasLineEnds", nDefMeasLineEnds);
    v.Double("DefMeasLineWidth", dDefMeasLineWidth);
    v.Int("DefMeasLineWidthUnit", nDefMeasLineWidthUnit);

    v.Text("LabelFont", sLabelFont);
    v.Text("DefCaptionFont", sDefCaptionFont);
    v.Text("DefCaptionPrintFont", sDefCaptionPrintFont);
    v.Text("DefPrintTitleFont", sDefPrintTitleFont);
    v.Text("DefPrintNoteFont", sDefPrintNoteFont);

    v.Text("DefaultUnit", sDefaultUnit);
    v.Int("DecimalPrecision", nDecimalPrecision);
    v.Int("InchesPrecision", nInchesPrecision);
    v.Bool("SubUnitMoves", bSubUnitMoves);
    v.Int("AreaLabelsDecimalPrec", nAreaLabelsDecimalPrec);
    v.Bool("ConvertFeetInEdit", bConvertFeetInEdit);
    v.Bool("CalcNotFeetConv", bCalcNotFeetConv);
    v.Text("RoomStatUnit", sRoomStatUnit);

    v.Bool("DrawFloorTextures", bDrawFloorTextures);
    v.Bool("ShowGrid", bShowGrid);
    v.Bool("ShowGridLabels", bShowGridLabels);
    v.Bool("ShowCaptions", bShowCaptions);
    v.Bool("AntiAliasing", bAntiAliasing);
    v.Bool("Autosize", bAutosize);
    v.Bool("OpenInBestFit", bOpenInBestFit);
    v.Bool("MainWndBackground", bMainWndBackground);
    v.Bool("WallEditShowObjects", bWallEditShowObjects);
    v.Bool("PolyEditShowObjects", bPolyEditShowObjects);
    v.Bool("TerrEditShowObjects", bTerrEditShowObjects);
    v.Bool("RotatedMeasLineCaption", bRotatedMeasLineCaption);
    v.Bool("TouchInterface", bTouchInterface);

    v.Bool("AutoOpenLastProject", bAutoOpenLastProject);
    v.Bool("NewProjectsWithWizard", bNewProjectsWithWizard);
    v.Bool("MoveNonSelected", bMoveNonSelected);
    v.Bool("ShowUserLibCaptions", bShowUserLibCaptions);
    v.Bool("UseIntegratedCalc", bUseIntegratedCalc);
    v.Bool("ShowObjPositionsInGui", bShowObjPositionsInGui);
    v.Bool("AlignWithRespectToRoom", bAlignWithRespectToRoom);
    v.Bool("AlignWithRespectToDrawing", bAlignWithRespectToDrawing);
    v.Bool("AppUseCustomOpenSaveDlg", bAppUseCustomOpenSaveDlg);
    v.Int("AutoSaveInterval", nAutoSaveInterval);
    v.Int("AutoCheckVersionInterval", nAutoCheckVersionInterval);
    v.Int("ColorPickerMode", nColorPickerMode);
    v.Bool("ColorPickerSlidersInHSB", bColorPickerSlidersInHSB);
    v.Bool("PropFormShowExtInfo", bPropFormShowExtInfo);

    v.Int("PrintMethod", nPrintMethod);
    v.Int("PaperOrientation", nPaperOrientation);
    v.Int("PageBorder", nPageBorder);
    v.Int("PrintPaperSize", nPrintPaperSize);
    v.Bool("PrintScale", bPrintScale);
    v.Bool("PrintToPDF", bPrintToPDF);
    v.Bool("PrintCustomLayout", bPrintCustomLayout);
    v.Text("PrintCustomLayoutFile", sPrintCustomLayoutFile);
    v.Bool("ExpIn100", bExpIn100);
    v.Bool("ExpAddText", bExpAddText);
    v.Text("ListExportOptions", sListExportOptions);
    v.Text("ExportHTMLOptions", sExportHTMLOptions);
    v.Int("VideoCodec", nVideoCodec);

    v.Bool("3DUsePhongShaderPipeline", b3DUsePhongShaderPipeline);
    v.Bool("3DWalkThroughWalls", b3DWalkThroughWalls);
    v.Int("3DWallsTransp", n3DWallsTransp);
    v.Int("3DZoom", n3DZoom);
    v.IntFromDouble("3DAvatarHeight", d3DAvatarHeight);
    v.Double("3DFieldOfView", d3DFieldOfView);
    v.Bool("3DViewRotatedDown", b3DViewRotatedDown);
    v.Bool("3DExportFileLinks", b3DExportFileLinks);
    v.Int("Open3DViewMode", nOpen3DViewMode);
    v.Bool("3dViewCrashedLastTime", b3dViewCrashedLastTime);

    v.Double("ShadowTimeZone", dShadowTimeZone);
    v.Bool("ShadowDaylightSaving", bShadowDaylightSaving);
    v.Double("ShadowLatitude", dShadowLatitude);
    v.Double("ShadowLongitude", dShadowLongitude);

    // Stands before the block that depends on it. When a maximized window is saved, the four
    // position keys are left out, and the next load keeps the constructed values for them. Reading
    // must accept them regardless, because bMainWndMax may already be true from an earlier key.
    v.Bool("MainWndMax", bMainWndMax);
    if (!forWriting || !bMainWndMax) {
        v.Int("MainWndLeft", nMainWndLeft);
        v.Int("MainWndTop", nMainWndTop);
        v.Int("MainWndWidth", nMainWndWidth);
        v.Int("MainWndHeight", nMainWndHeight);
    }
    v.Int("MainWndLeftDockHeight", nMainWndLeftDockHeight);
    v.Int("LeftDockWidth", nLeftDockWidth);
    v.Int("RightDockWidth", nRightDockWidth);
    v.Bool("ShowAlignPalette", bShowAlignPalette);
    v.Bool("AlignPaletteDock", bAlignPaletteDock);
    v.Int("AlignPaletteX", nAlignPaletteX);
    v.Int("AlignPaletteY", nAlignPaletteY);
    v.Int("FeetConvX", nFeetConvX);
    v.Int("FeetConvY", nFeetConvY);
    v.Text("PartListingOptions", sPartListingOptions);
    v.Bool("ShowPartListing", bShowPartListing);
    v.Bool("PartListingDocked", bPartListingDocked);
    v.Text("LayerFormOptions", sLayerFormOptions);
    v.Int("LayerFormDocked", nLayerFormDocked);
    v.Bool("CommentsFormVisible", bCommentsFormVisible);
    v.Text("CommentsFormOptions", sCommentsFormOptions);
    v.Text("SwatchOptions", sSwatchOptions);
    v.Text("RoomMngFormOptions", sRoomMngFormOptions);
    v.Text("RoomMngSplitterState", sRoomMngSplitterState);
    v.Text("View3DFormOptions", sView3DFormOptions);
    v.Text("View3DFormSize", sView3DFormSize);
    v.Text("3DViewerOptions", s3DViewerOptions);
    v.Text("3DViewerWndSize", s3DViewerWndSize);
    v.Text("ProjBrowserOptions", sProjBrowserOptions);
    v.Bool("HomeHideBuildSection", bHomeHideBuildSection);
    v.Bool("HomeHideEditSection", bHomeHideEditSection);

    v.Int("LastLibraryPage", nLastLibraryPage);
    v.Bool("Lib3DChecked", bLib3DChecked);
    v.Bool("ShowLibTab", bShowLibTab);
    v.Text("TextureLibOptions", sTextureLibOptions);
    v.Int("DownLibCheckedDate", nDownLibCheckedDate);
    v.Int("DownLibCheckedCount", nDownLibCheckedCount);

    v.Path("LastOpenFolder", sLastOpenFolder);
    v.Path("Recent0", sRecent[0]);
    v.Path("Recent1", sRecent[1]);
    v.Path("Recent2", sRecent[2]);
    v.Path("Recent3", sRecent[3]);
    v.Int("Language", nLanguage);
    v.Text("Country", sCountry);
    if (!forWriting)
        v.Text("FavColors", sFavColors);

    // State carried from one run to the next, stored in the same way as the user's choices.
    v.Int("LastVersion", nLastVersion);
    v.Int("AutoCheckNewVersionLast", nAutoCheckNewVersionLast);
    v.Bool("AutoSaveFileWasModified", bAutoSaveFileWasModified);
    v.Text("AutoSaveFileRevision", sAutoSaveFileRevision);
    v.Bool("CrashWhileAppStart", bCrashWhileAppStart);
    v.Int64("LastTimeCheckForCrash", nLastTimeCheckForCrash);
    v.Int("LastTimeAppRatingAsked", nLastTimeAppRatingAsked);

    v.Text("PasswordSalt", sPasswordSalt);
}

// Returns true when the key was recognized, even if its value was then dropped, and false for a
// name that neither the lists nor VisitKeys know.
bool CHmOptions::OnReadIniValue(const CHmString& key, const CHmString& value, CHmIniFileReader* reader)
{
    // The counts are written for other readers' benefit; the numbered keys
    // themselves say how many items there are.
    if (key == "LibAddCount" || key == "ExtLibOptCount")
        return true;

    if (IsNumberedKey(key, kLibAddLibKey, sizeof(kLibAddLibKey) - 1)) {
        // The digits after the prefix give the position: "LibAddLib5" yields 5. If the list
        // already has that position the entry is replaced, otherwise the folder is appended, so
        // with two entries present it lands at index 2 and gaps in the numbering close up.
        const int n = key.Mid(sizeof(kLibAddLibKey) - 1, -1).ToIntDef(0);
        const CHmString folder = value.FromWinPath();
        if (n >= 0 && n < (int)listLibAdd.size())
            listLibAdd[n] = folder;
        else
            listLibAdd.push_back(folder);
        return true;
    }
    // The number is ignored here and entries keep their order in the file. Beyond 64 the value is
    // dropped but the key still counts as recognized.
    if (IsNumberedKey(key, kLibRefusedKey, sizeof(kLibRefusedKey) - 1)) {
        // A settings file of someone else's holds no more than a few.
        if (listLibRefused.size() < 64)
            listLibRefused.push_back(value);
        return true;
    }
    // "ExtLibOptCount" also starts with this prefix, so the test for the counts at the top must
    // stay ahead of this one, or the count would be parsed as a library. An entry that
    // LoadFromString refuses is skipped.
    if (IsNumberedKey(key, kExtLibOptKey, sizeof(kExtLibOptKey) - 1)) {
        CHmExtLibraryOption option;
        if (option.LoadFromString(value))
            extLibraries.AddItem(option);
        return true;
    }

    CReadVisitor visitor(key, value);
    VisitKeys(visitor, false);
    return visitor.m_bFound;
}

// Needs g_pAppHelper to be set. Meant for a freshly built object: the refused list is only
// appended to, so a second load would add its entries again. If the file is absent or cannot be
// opened, the members keep their values and the steps after the block still run.
void CHmOptions::LoadFromRegistry()
{
    // A first start has no settings yet: nothing to read, nothing to report.
    if (g_pAppHelper->FileExists(GetSettingsFilePath()))
    {
        CHmIniFileReader reader(GetSettingsFilePath(), CHmIniFileReader::kCodePageUtf8);
        // Only the first section counts, whatever its name.
        if (reader.IsOpened() && reader.Start())
            reader.ReadSection(this);
    }

    if (sDefCaptionFont.IsEmpty())
        sDefCaptionFont = kDefCaptionFontIfEmpty;
    if (sDefCaptionPrintFont.IsEmpty())
        sDefCaptionPrintFont = kDefCaptionPrintFontIfEmpty;

    // Done after the whole section is read, so that the ExtLibOpt entries are already in place
    // wherever their lines stood relative to the LibAddLib ones.
    for (const CHmString& folder : listLibAdd)
        extLibraries.RegisterLibrary(folder, true);

    // Brings both copies of the salt into line: an empty one is fetched from CHmUtils, any other
    // is passed to it. Without a stored key this hands back the value the constructor fetched.
    if (sPasswordSalt.IsEmpty())
        sPasswordSalt = CHmUtils::GetPasswordSalt();
    else
        CHmUtils::SetPasswordSalt(sPasswordSalt);
}

bool CHmOptions::SaveToRegistry()
{
    // The writer fills a temporary file beside config.ini and puts it in place
    // only when every write, the flush and the close succeeded.
    CHmIniWriter writer(GetSettingsFilePath());
    if (!writer.IsOpened())
        return false;
    bool ok = writer.StartSection("Options");
    // The call stands left of && so that it runs even after an earlier failure; with ok first it
    // would be skipped. The same holds for Close below.
    ok = SaveToRegistry(&writer) && ok;
    ok = writer.Close() && ok;
    return ok;
}

// Writes keys only, so the caller must have opened the section and must close the writer
// afterwards. Returns false if any single write failed, though the remaining ones are still
// attempted.
bool CHmOptions::SaveToRegistry(CHmIniWriter* writer)
{
    CWriteVisitor visitor(writer);
    VisitKeys(visitor, true);

    visitor.Track(writer->WriteInteger("LibAddCount", (int)listLibAdd.size()));
    CHmString key;
    // The index in the key is the list position, counted from 0, which OnReadIniValue uses to put
    // the folder back in the same place.
    for (size_t i = 0; i < listLibAdd.size(); ++i) {
        key.sprintf("%s%d", kLibAddLibKey, (int)i);
        visitor.Track(writer->WriteString(key.c_str(), listLibAdd[i].ReplaceAll("/", "\\")));
    }
    for (size_t i = 0; i < listLibRefused.size(); ++i) {
        key.sprintf("%s%d", kLibRefusedKey, (int)i);
        visitor.Track(writer->WriteString(key.c_str(), listLibRefused[i]));
    }
    // An entry only offered for download is not on disk and is not kept.
    std::vector<const CHmExtLibraryOption*> libs;
    // Filtering comes before numbering so that the count and the keys agree: of three libraries
    // with the middle one in state 1, two are written, as ExtLibOpt0 and ExtLibOpt1, with a count
    // of 2. The pointers refer into m_Items, which must not change until the loop below is done.
    for (const CHmExtLibraryOption& lib : extLibraries.m_Items)
        if (lib.nDownloadState != 1)
            libs.push_back(&lib);
    visitor.Track(writer->WriteInteger("ExtLibOptCount", (int)libs.size()));
    for (size_t i = 0; i < libs.size(); ++i) {
        key.sprintf("%s%d", kExtLibOptKey, (int)i);
        visitor.Track(writer->WriteString(key.c_str(), libs[i]->ToString()));
    }
    return visitor.m_bOk;
}
