// The help topics (one HTML file per language in the data folder, an anchor
// per dialog and editor) and the text of the about box.

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QSysInfo>

#include "app/AppCore.h"
#include "foundation/Version.h"
#include "editors/SpecialEditorInterface.h"
#include "foundation/ALocalize.h"

namespace
{

constexpr const char* kDefaultHelpFile = "VelLom.html";
constexpr const char* kShortVersion = HM_VERSION_SHORT;
constexpr const char* kFullVersion = HM_VERSION_FULL;
constexpr const char* kCopyright = "Copyright (C) 2026 the Vellomar developers.";
constexpr const char* kLicence = "Free software under the GNU General Public License, version 3 or later.";
constexpr const char* kLicenceText = "Its full text: %1";

struct SHelpAnchor
{
    int topic;
    const char* anchor;
};

constexpr SHelpAnchor kAnchors[] = {
    {2, "#installation"},
    {3, "#upgrade"},
    {4, "#gettingstarted"},
    {5, "#addingobjects"},
    {6, "#catalogue"},
    {7, "#saving"},
    {8, "#labels"},
    {9, "#localization"},
    {10, "#explore3D"},
    {11, "#layers"},
    {12, "#walleditor"},
    {13, "#sideeditor"},
    {20, "#RoomPropertiesDlg"},
    {21, "#EditWallsDlg"},
    {22, "#LibraryDlg"},
    {23, "#ObjectPropertiesDlg"},
    {24, "#LabelPropertiesDlg"},
    {25, "#PartsListDlg"},
    {26, "#Explore3DDlg"},
    {27, "#LocalCoordDlg"},
    {28, "#PrintDlg"},
    {29, "#OptionsDlg"},
    {30, "#MergeRoomsDlg"},
    {31, "#TransformDlg"},
    {32, "#EditRoomsDlg"},
    {33, "#selections"},
    {34, "#ExportHTMLDlg"},
    {35, "#NewProjectWizard"},
    {36, "#EditWallsDlg"},
    {37, "#AdditionalLibraryDlg"},
    {38, "#ImportObjectsDlg"},
};

// The language file names its help file, and the name is joined to the data
// folder: a name that is not a bare file name could point anywhere on disk.
bool IsBareFileName(const CHmString& name)
{
    return !name.IsEmpty() && name.Find('/') < 0 && name.Find('\\') < 0 && name.Find("..") < 0 && name != ".";
}

// The licence's text, by where the data folder lies: an installed prefix
// keeps it in share/doc/vellomar beside share/vellomar, a source tree at its
// top above resources, and a program that keeps its data beside itself keeps
// it there too. Empty where none is.
QString LicenceFile(const CHmString& dataFolder)
{
    if (dataFolder.IsEmpty())
        return {};
    for (const char* place : {"../doc/vellomar/LICENSE", "../LICENSE", "LICENSE"})
    {
        const QFileInfo file(QString(dataFolder) + place);
        if (file.isFile())
            return QDir::cleanPath(file.absoluteFilePath());
    }
    return {};
}

} // namespace

void CHmAppCore::OpenHelpTopic(int topic) const
{
    CHmString file = HM_GetLoc()->GetHelpfile();
    if (!IsBareFileName(file))
        file = kDefaultHelpFile;

    CHmString anchor;
    if (topic == 0)
    {
        if (IsEditorActive(HmEditor_Wall))
            anchor = "#EditWallsDlg";
        else if (IsEditorActive(HmEditor_Side))
            anchor = "#sideeditor";
        else if (IsEditorActive(HmEditor_Polygon))
            anchor = "#polygons";
    }
    else
    {
        for (const SHelpAnchor& a : kAnchors)
            if (a.topic == topic)
                anchor = a.anchor;
    }
    g_pAppHelper->OpenHelpTopic(m_sDataFolder + file + anchor);
}

CHmString CHmAppCore::GetHelpAboutText() const
{
    const CHmLocalize* loc = HM_GetLoc();
    CHmString text = "Vellomar, " + loc->LocalizeMessage(26, "version") + " " + kShortVersion + " (" + kFullVersion +
                     ") " + CHmString(QSysInfo::buildCpuArchitecture()) + "\n";
    text += CHmString(kCopyright) + "\n";
    const int section = loc->GetDlgIndex("AboutDlg");
    text += loc->LocalizeDlgString(section, 6, kLicence) + "\n";
    const QString licence = LicenceFile(m_sDataFolder);
    if (!licence.isEmpty())
        text += CHmString(QString(loc->LocalizeDlgString(section, 7, kLicenceText)).arg(licence)) + "\n";
    const CHmString credits = loc->GetCredits();
    if (!credits.IsEmpty())
        text += credits + "\n";
    return text;
}
