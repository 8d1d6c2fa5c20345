// The help opens one HTML file of the data folder at a topic's anchor; the
// file name comes from the language file and must stay a bare name there.
// The about box shows the version line first and the translators last.

#include <gtest/gtest.h>

#include <QSysInfo>

#include <algorithm>
#include <string>

#include "app/AppCore.h"
#include "editors/SpecialEditorInterface.h"
#include "foundation/ALocalize.h"
#include "support/TestHost.h"

namespace
{

// Smallest editor that can stand as the active one: GetID hands back the code it was built with,
// so a test can put any editor behind topic 0 without building a real one.
class CHmHelpEditor : public IHmSpecialEditor
{
public:
    explicit CHmHelpEditor(EHmEditorCode id) : m_nId(id) {}
    bool WriteStateToProject(CHmProject*) override { return true; }
    EHmEditorCode GetID() override { return m_nId; }

    EHmEditorCode m_nId;
};

class HelpTopicTest : public testing::Test
{
protected:
    HelpTopicTest() : m_pCore(HM_GetCore()) { m_pCore->m_sDataFolder = "/opt/vellomar/data/"; }
    // A test may have pointed the core at an editor on its own stack. This body runs before the
    // members are destroyed, so the core holds no such pointer when the singletons go.
    ~HelpTopicTest() override { m_pCore->m_pActiveEditor = nullptr; }

    // The path the host was asked to open by the last help request.
    std::string Opened(int topic)
    {
        // The host's list grows with every request of the test, hence back(). The empty string
        // means that nothing has been opened so far.
        m_pCore->OpenHelpTopic(topic);
        return m_Host.ExecutedTargets().empty() ? std::string() : m_Host.ExecutedTargets().back().str();
    }

    // Both arguments are whole lines with their own line ends: mainExtra lands in [Main], messages
    // after Item1 in [Messages]. The ASSERT leaves only this helper, so a failed load is reported
    // but the calling test runs on.
    void LoadLanguage(const std::string& mainExtra, const std::string& messages = std::string())
    {
        const std::string text = "[Main]\nEncoding=utf-8\nLanguage=Test\nLanguageID=7777;tt\n" + mainExtra +
                                 "\n[Messages]\nItem1=OK\n" + messages;
        ASSERT_TRUE(HM_GetLoc()->InitWithLanguageFile(m_Host.WriteFile("Language/vmx_tt.txt", text)));
    }

    // Members are built from top to bottom: the host and the fresh singletons must exist before
    // the constructor's HM_GetCore() asks for the core. Moving m_pCore up would fetch it too
    // early.
    CHmTestHost m_Host;
    CHmScopedFreshSingletons m_Fresh;
    CHmAppCore* m_pCore;
};

TEST_F(HelpTopicTest, EachTopicOpensTheHelpFileAtItsAnchor)
{
    // Topics 21 and 36 share one anchor, so the table can't be turned round to find a topic from
    // its anchor.
    const struct
    {
        int topic;
        const char* anchor;
    } cases[] = {{2, "#installation"},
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
                 // Unknown topics open the file without an anchor.
                 {0, ""},
                 {1, ""},
                 {14, ""},
                 {39, ""},
                 {-5, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(Opened(c.topic), std::string("/opt/vellomar/data/VelLom.html") + c.anchor) << c.topic;
}

TEST_F(HelpTopicTest, TopicZeroFollowsTheActiveEditor)
{
    // Topic 0 takes its anchor from the editor's code. The terrain editor has none, so the file
    // opens at its top, as it does with no editor at all.
    const struct
    {
        EHmEditorCode editor;
        const char* anchor;
    } cases[] = {{HmEditor_Wall, "#EditWallsDlg"},
                 {HmEditor_Side, "#sideeditor"},
                 {HmEditor_Polygon, "#polygons"},
                 {HmEditor_Terrain, ""}};
    for (const auto& c : cases)
    {
        CHmHelpEditor editor(c.editor);
        // The flag and the core's pointer are both set by hand, because this test doesn't go
        // through Activate.
        editor.m_bActive = true;
        m_pCore->m_pActiveEditor = &editor;
        EXPECT_EQ(Opened(0), std::string("/opt/vellomar/data/VelLom.html") + c.anchor) << c.editor;
        // A topic of its own does not change with the editor.
        EXPECT_EQ(Opened(12), "/opt/vellomar/data/VelLom.html#walleditor");
        // The editor dies at the end of each pass, so the pointer has to be cleared before that.
        m_pCore->m_pActiveEditor = nullptr;
    }
}

TEST_F(HelpTopicTest, TheLanguageFileNamesTheHelpFile)
{
    LoadLanguage("HelpFile=hilfe_de.html\n");
    // Only the file name is replaced; the data folder before it and the topic's anchor after it
    // stay the same.
    EXPECT_EQ(Opened(11), "/opt/vellomar/data/hilfe_de.html#layers");
}

TEST_F(HelpTopicTest, AHelpFileNameThatIsNoBareFileNameIsIgnored)
{
    // Parent folders, absolute paths, subfolders and backslashes are refused, and so is a double
    // dot inside a plain name such as a..b.html. Each falls back to the default file and keeps the
    // anchor.
    for (const char* name : {"../../../etc/passwd", "/etc/passwd", "sub/help.html", "..\\help.html", "a..b.html", "."})
    {
        LoadLanguage(std::string("HelpFile=") + name + "\n");
        EXPECT_EQ(Opened(11), "/opt/vellomar/data/VelLom.html#layers") << name;
    }
}

TEST_F(HelpTopicTest, AboutTextStartsWithTheVersionLineAndEndsAfterTheNotice)
{
    const std::string text = m_pCore->GetHelpAboutText().str();
    // The processor name is asked of Qt at run time, so the expected line holds on whatever
    // machine runs the test.
    const std::string first = "Vellomar, version 11.2 (11.2.0.800) " + QSysInfo::buildCpuArchitecture().toStdString();
    ASSERT_EQ(text.substr(0, text.find('\n')), first);
    // The version line, the copyright and the licence, nothing more.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3);
    EXPECT_NE(text.find("\nFree software under the GNU General Public License, version 3 or later.\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("All rights reserved"), std::string::npos) << text;
    EXPECT_EQ(text.back(), '\n');
}

TEST_F(HelpTopicTest, AboutTextIsLocalisedAndEndsWithTheCredits)
{
    // The doubled backslash writes a literal \n into the file, which the about text must turn into
    // a line break; the real newline after Muster ends the entry. Item26 supplies the word for
    // "version".
    LoadLanguage("Credits=Anna Beispiel\\nBernd Muster\n", "Item26=Version\n");
    const std::string text = m_pCore->GetHelpAboutText().str();
    // rfind with position 0 matches only at the start, so this is a prefix test that leaves the
    // processor name open.
    EXPECT_EQ(text.rfind("Vellomar, Version 11.2 (11.2.0.800) ", 0), 0u) << text;
    const std::string credits = "Anna Beispiel\nBernd Muster\n";
    // Without this check a text shorter than the credits would wrap the unsigned subtraction
    // below, and substr would throw.
    ASSERT_GE(text.size(), credits.size());
    EXPECT_EQ(text.substr(text.size() - credits.size()), credits);
    // Three lines as in the unlocalised text, plus one for each of the two names.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 5);
}

} // namespace
