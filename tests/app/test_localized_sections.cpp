// A language file lists its sections in any order; the texts of a section
// are found through its position in the loaded file. The file here puts the
// sections the editors' names and the scene's viewpoints read in an order
// unlike the program's own list of sections.

#include "app/AppTestSupport.h"

#include "editors/AttachmentEditor.h"
#include "editors/ViewpointsEditor.h"
#include "foundation/ALocalize.h"
#include "objects/X3dExport.h"

TEST_F(AppCoreTest, TextsComeFromTheirSectionWhereverTheLanguageFileListsIt)
{
    ASSERT_TRUE(
        HM_GetLoc()->InitWithLanguageFile(CHmString(VELLOMAR_TEST_DATA) + "/lang-sections-reordered/vmx_de.txt"));
    EXPECT_STREQ(m_pCore->m_pAttachmentEditor->GetEditorLocalizedName().c_str(), "Anhänge");
    EXPECT_STREQ(m_pCore->m_pViewpointsEditor->GetEditorLocalizedName().c_str(), "3D-Einrichtung");

    m_pCore->m_sDataFolder = CHmString(VELLOMAR_RESOURCES) + "/";
    CHmViewpoint unnamed;
    unnamed.m_Position = CHmDPoint(100, 100);
    m_pProject->m_Viewpoints.m_Viewpoints.push_back(unnamed);
    CHmString path;
    ASSERT_TRUE(m_pCore->CreateWrlExportFile(path, HM_3D_VIEWER_BUILTIN, false, 16, true, nullptr, HM_X3D_URL_FILES,
                                             CHmString()));
    EXPECT_NE(CHmTestHost::ReadFile(path).find("Blickpunkt 1"), std::string::npos);
}
