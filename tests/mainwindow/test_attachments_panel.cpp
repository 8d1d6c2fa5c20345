// Attachment thumbnails are framed pictures fitted into the icon: the cases
// check the fitting for wide, tall and 4:3 pictures, what is really drawn
// for a 1600 x 1200 photo, and that rows keep the attachment's index in the
// project even when a missing file leaves a gap. While the attachment editor
// is active, the rows' selection and renames reach it, and a file is listed
// in the project only when the panel could show it.

#include <QImage>
#include <QListWidget>
#include <QTemporaryDir>

#include <algorithm>

#include "PanelTestSupport.h"
#include "document/VEProject.h"
#include "editors/AttachmentEditor.h"
#include "mainwindow/AttachmentsPanel.h"
#include "platform/DrawingQt.h"

namespace
{

class AttachmentsPanel : public AppCoreTest
{
protected:
    void SetUp() override { CHmQtDC::InstallPlatformServices(); }

    CHmString Photo(const char* name, int w, int h)
    {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(QColor(200, 30, 30));
        const QString path = m_Dir.filePath(name);
        EXPECT_TRUE(image.save(path, "JPG"));
        return CHmString(path);
    }

    QTemporaryDir m_Dir;
};

struct SFit
{
    int w, h;
    CHmAttachForm::SThumbGeometry expected;
};

TEST_F(AttachmentsPanel, PicturesAreFittedIntoTheIconInsideAFrame)
{
    const SFit cases[] = {
        // pw, ph, fl, ft, fr, fb, px, py
        {1600, 1200, {160, 120, 1, 0, 165, 124, 3, 2}},
        {1000, 2000, {60, 120, 51, 0, 115, 124, 53, 2}},
        {2000, 1000, {162, 81, 0, 19, 166, 104, 2, 21}},
    };
    for (const SFit& c : cases)
    {
        const auto g = CHmAttachForm::ThumbGeometry(c.w, c.h, 168, 126);
        const auto& e = c.expected;
        EXPECT_EQ((std::vector<int>{g.pw, g.ph, g.fl, g.ft, g.fr, g.fb, g.px, g.py}),
                  (std::vector<int>{e.pw, e.ph, e.fl, e.ft, e.fr, e.fb, e.px, e.py}))
            << c.w << " x " << c.h;
    }
}

TEST_F(AttachmentsPanel, APhotoOf1600By1200IsDrawnAt3And2InsideAGreyFrame)
{
    CHmAttachForm panel;
    ASSERT_TRUE(panel.AttachmentAddFileToView(Photo("photo.jpg", 1600, 1200), "Kitchen", 0));
    ASSERT_EQ(panel.GetList()->count(), 1);
    const QImage icon = panel.GetList()->item(0)->icon().pixmap(QSize(168, 126)).toImage();
    ASSERT_EQ(icon.size(), QSize(168, 126));

    const auto isFrameGrey = [&icon](int x, int y) {
        const QColor c = icon.pixelColor(x, y);
        return c.alpha() == 255 && std::abs(c.red() - 171) <= 2 && std::abs(c.green() - 171) <= 2;
    };
    // The photo is one strong colour (which channel comes first is the
    // host's matter), the mat white, the frame grey.
    const auto isPhoto = [&icon](int x, int y) {
        const QColor c = icon.pixelColor(x, y);
        return std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()}) > 100;
    };
    const auto isWhite = [&icon](int x, int y) { return icon.pixelColor(x, y) == QColor(Qt::white); };
    // The frame runs from (1, 0) to (165, 124), right and bottom exclusive.
    EXPECT_TRUE(isFrameGrey(2, 0));
    EXPECT_TRUE(isFrameGrey(1, 60));
    EXPECT_TRUE(isFrameGrey(164, 60));
    EXPECT_TRUE(isFrameGrey(80, 123));
    EXPECT_EQ(icon.pixelColor(0, 60).alpha(), 0);  // nothing left of it
    EXPECT_TRUE(isWhite(2, 2));                    // the mat
    EXPECT_TRUE(isPhoto(3, 2));                    // the picture's first pixel
    EXPECT_TRUE(isPhoto(162, 121));                // and its last
    EXPECT_TRUE(isWhite(163, 60));
    EXPECT_TRUE(isWhite(80, 122));
    // The faint shadow right of and below the frame, then nothing.
    EXPECT_EQ(icon.pixelColor(165, 60).alpha(), 40);
    EXPECT_EQ(icon.pixelColor(166, 60).alpha(), 16);
    EXPECT_EQ(icon.pixelColor(80, 124).alpha(), 40);
    EXPECT_EQ(icon.pixelColor(80, 125).alpha(), 16);
    EXPECT_EQ(icon.pixelColor(167, 60).alpha(), 0);
    EXPECT_EQ(panel.GetList()->item(0)->text(), "Kitchen");
    EXPECT_TRUE(panel.GetList()->item(0)->flags() & Qt::ItemIsEditable);
}

TEST_F(AttachmentsPanel, AMissingFileGivesNoRowAndTheOthersKeepTheirProjectIndex)
{
    const CHmString first = Photo("a.jpg", 400, 300);
    const CHmString third = Photo("c.jpg", 300, 400);
    auto& items = m_pProject->m_Attachments.m_Items;
    items.resize(3);
    items[0].m_sFile = first;
    items[1].m_sFile = CHmString(m_Dir.filePath("missing.jpg"));
    items[2].m_sFile = third;
    items[2].m_sName = "Window";

    CHmAttachForm panel;
    panel.AttachmentRefillList(m_pProject);
    ASSERT_EQ(panel.GetList()->count(), 2);
    EXPECT_EQ(panel.GetList()->item(0)->data(Qt::UserRole).toInt(), 0);
    EXPECT_EQ(panel.GetList()->item(1)->data(Qt::UserRole).toInt(), 2);
    EXPECT_EQ(panel.GetList()->item(0)->text(), "<Caption>");  // unnamed
    EXPECT_EQ(panel.GetList()->item(1)->text(), "Window");
    EXPECT_EQ(panel.GetList()->currentRow(), -1);

    panel.AttachmentSelectItem(2);
    EXPECT_EQ(panel.GetList()->currentRow(), 1);
    panel.AttachmentSelectItem(1);  // the missing one has no row
    EXPECT_EQ(panel.GetList()->currentRow(), -1);
}

TEST_F(AttachmentsPanel, ClearingANameInPlaceShowsThePlaceholderAgain)
{
    CHmAttachForm panel;
    ASSERT_TRUE(panel.AttachmentAddFileToView(Photo("a.jpg", 40, 30), "Door", 0));
    QListWidget* list = panel.GetList();
    list->setCurrentRow(0);
    list->item(0)->setText(QString());
    QWidget editor;
    Q_EMIT list->itemDelegate()->commitData(&editor);
    EXPECT_EQ(list->item(0)->text(), "<Caption>");
}

TEST_F(AttachmentsPanel, AFileThatIsNoPictureGivesNoRow)
{
    CHmAttachForm panel;
    EXPECT_FALSE(panel.AttachmentAddFileToView(CHmString(m_Dir.filePath("none.jpg")), "x", 0));
    EXPECT_EQ(panel.GetList()->count(), 0);
}

TEST_F(AttachmentsPanel, TheSelectedRowAndRenamesReachTheActiveAttachmentEditor)
{
    auto& items = m_pProject->m_Attachments.m_Items;
    items.resize(2);
    items[0].m_sFile = Photo("a.jpg", 40, 30);
    items[0].m_sName = "Door";
    items[1].m_sFile = Photo("b.jpg", 40, 30);
    ASSERT_TRUE(m_pCore->ActivateAttachmentEditor(true, false));
    CHmAttachmentEditor* editor = m_pCore->m_pAttachmentEditor;

    CHmAttachForm panel;
    panel.AttachmentRefillList(m_pProject);
    QListWidget* list = panel.GetList();
    list->setCurrentRow(1);
    EXPECT_EQ(editor->m_nSelectedItem, 1);
    panel.AttachmentRefillList(m_pProject);
    EXPECT_EQ(editor->m_nSelectedItem, -1);

    QWidget field;
    list->setCurrentRow(0);
    list->item(0)->setText(QString());
    Q_EMIT list->itemDelegate()->commitData(&field);
    EXPECT_EQ(list->item(0)->text(), "<Caption>");
    EXPECT_STREQ(items[0].m_sName.c_str(), "Door");

    list->item(0)->setText("Hall");
    Q_EMIT list->itemDelegate()->commitData(&field);
    EXPECT_STREQ(items[0].m_sName.c_str(), "Hall");
    EXPECT_TRUE(m_pCore->DeactivateActiveEditor(false, false));
}

TEST_F(AttachmentsPanel, AnAddedFileJoinsTheProjectOnlyWhenThePanelCanShowIt)
{
    ASSERT_TRUE(m_pCore->ActivateAttachmentEditor(true, false));
    CHmAttachForm panel;
    m_Host.SetAttachmentViewHandler([&panel](const CHmString& file, const CHmString& name, int index) {
        return panel.AttachmentAddFileToView(file, name, index);
    });
    m_pCore->m_pAttachmentEditor->OnAttachmentAdd(Photo("a.jpg", 40, 30));
    m_pCore->m_pAttachmentEditor->OnAttachmentAdd(CHmString(m_Dir.filePath("none.jpg")));
    ASSERT_EQ(m_pProject->m_Attachments.m_Items.size(), 1u);
    ASSERT_EQ(panel.GetList()->count(), 1);
    EXPECT_EQ(panel.GetList()->item(0)->text(), "<Caption>");
    EXPECT_EQ(panel.GetList()->item(0)->data(Qt::UserRole).toInt(), 0);
    EXPECT_TRUE(m_pCore->DeactivateActiveEditor(false, false));
}

}  // namespace
