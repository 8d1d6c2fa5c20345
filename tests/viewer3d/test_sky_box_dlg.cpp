// The sky box dialog: quarter turns of the whole box (the sides move round,
// top and bottom are turned into new files in the project's storage folder),
// the default pictures, and that a turn that cannot be written keeps the
// face on its old picture.

#include "app/AppTestSupport.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QPushButton>
#include <QToolButton>

#include "viewer3d/SkyBoxDlg.h"
#include "widgets/CustomWidgets.h"

namespace
{
// A square picture with a white mark in its top-left quarter.
QString MarkedPicture(const QString& folder, const char* name)
{
    // The mark covers pixels 4 to 15 both ways. A clockwise quarter turn takes (x, y) to (63 - y,
    // x), which puts it at 48 to 59 across and 4 to 15 down, so the corner it lies in tells the
    // turn.
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    // The unnamed painter ends with this statement, so the image is no longer being painted when
    // it is saved.
    QPainter(&image).fillRect(4, 4, 12, 12, Qt::white);
    const QString path = folder + "/" + name;
    EXPECT_TRUE(image.save(path));
    return path;
}

bool MarkAt(const QString& path, int x, int y)
{
    // A file that cannot be read gives a null image and so false; the null test comes first
    // because such an image has no pixel to read. White can be compared exactly since PNG keeps
    // colours unchanged.
    const QImage image(path);
    return !image.isNull() && image.pixel(x, y) == qRgb(255, 255, 255);
}
} // namespace

// Two folders per test keep source pictures and turned pictures apart, so the files in each can be
// counted.
class SkyBoxDlg : public AppCoreTest
{
protected:
    SkyBoxDlg()
    {
        // Q_INIT_RESOURCE cannot be used inside a namespace, so this class has to stay outside the
        // unnamed one above.
        Q_INIT_RESOURCE(vellomar);
        m_pProject->m_sStoragePath = m_Storage.path() + "/";
    }
    // The face order is left, right, front, back, top, bottom, and the tests index by these
    // numbers. The paths go straight into the fields; the tests do this before show().
    void Fill(CHmSkyBoxDlg& dialog)
    {
        const char* names[6] = {"l.png", "r.png", "f.png", "b.png", "t.png", "d.png"};
        for (int face = 0; face < 6; ++face)
            dialog.m_sFaces[face] = MarkedPicture(m_Pictures.path(), names[face]);
    }
    QTemporaryDir m_Pictures;
    QTemporaryDir m_Storage;
};

TEST_F(SkyBoxDlg, TurningLeftFourTimesBringsEverySideBackAndTurnsTopAndBottomIntoTheStorageFolder)
{
    CHmSkyBoxDlg dialog(nullptr, m_pProject);
    Fill(dialog);
    const CHmString left = dialog.m_sFaces[0], right = dialog.m_sFaces[1], front = dialog.m_sFaces[2];
    dialog.show();
    dialog.Form()->BtnRotateLeft->click();
    EXPECT_EQ(dialog.m_sFaces[0], front);
    EXPECT_EQ(dialog.m_sFaces[2], right);
    // Top turned clockwise: the mark moves to the top right.
    EXPECT_TRUE(QString(dialog.m_sFaces[4]).startsWith(m_Storage.path()));
    EXPECT_TRUE(MarkAt(dialog.m_sFaces[4], 54, 8));
    // Bottom counter-clockwise: to the bottom left.
    EXPECT_TRUE(MarkAt(dialog.m_sFaces[5], 8, 54));
    // With the click above this makes four turns, a full circle. Each turn writes a new top and a
    // new bottom, which gives 4 x 2 = 8 files.
    for (int i = 0; i < 3; ++i)
        dialog.Form()->BtnRotateLeft->click();
    EXPECT_EQ(dialog.m_sFaces[0], left);
    EXPECT_EQ(dialog.m_sFaces[1], right);
    EXPECT_EQ(dialog.m_sFaces[2], front);
    EXPECT_TRUE(MarkAt(dialog.m_sFaces[4], 8, 8));
    // Eight turned pictures, none beside the originals.
    EXPECT_EQ(QDir(m_Storage.path()).entryList(QDir::Files).size(), 8);
    EXPECT_EQ(QDir(m_Pictures.path()).entryList(QDir::Files).size(), 6);
    QDir().mkpath(VELLOMAR_ARTEFACTS);
    EXPECT_TRUE(dialog.grab().save(QString(VELLOMAR_ARTEFACTS) + "/sky_box_dlg.png"));
}

TEST_F(SkyBoxDlg, ATurnThatCannotBeWrittenKeepsTheFaceOnItsOldPicture)
{
    CHmSkyBoxDlg dialog(nullptr, m_pProject);
    Fill(dialog);
    // The storage folder is a file: nothing can be written into it.
    const QString blocked = m_Storage.path() + "/blocked";
    // A path below a plain file cannot be created whatever rights the user has, so the save does
    // not depend on who runs the test.
    QFile file(blocked);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    m_pProject->m_sStoragePath = blocked + "/";
    const CHmString top = dialog.m_sFaces[4];
    EXPECT_FALSE(dialog.RotateTile(4, false));
    EXPECT_EQ(dialog.m_sFaces[4], top);
}

TEST_F(SkyBoxDlg, ResetToDefaultsUsesTheProgramsPicturesAndLeavesTheBottomEmpty)
{
    CHmSkyBoxDlg dialog(nullptr, m_pProject);
    Fill(dialog);
    dialog.show();
    dialog.Form()->BtnUseDefault->click();
    EXPECT_TRUE(QString(dialog.m_sFaces[0]).endsWith("textures/skybox-left.png"));
    EXPECT_TRUE(QString(dialog.m_sFaces[4]).endsWith("textures/skybox-top.png"));
    EXPECT_TRUE(dialog.m_sFaces[5].IsEmpty());
    EXPECT_EQ(dialog.FaceLabel(5)->text(), "Bottom\nClick to select texture");
    // isVisible() is also false in a dialog that is not shown, so the show() above is what gives
    // this check its meaning.
    EXPECT_FALSE(dialog.ClearButton(5)->isVisible());
}

TEST_F(SkyBoxDlg, TheClearButtonEmptiesItsFaceAndAMissingPictureShowsError)
{
    CHmSkyBoxDlg dialog(nullptr, m_pProject);
    Fill(dialog);
    dialog.m_sFaces[3] = m_Pictures.path() + "/missing.png";
    dialog.show();
    EXPECT_EQ(dialog.FaceLabel(3)->text(), "Error");
    EXPECT_FALSE(dialog.ClearButton(3)->isVisible());
    ASSERT_TRUE(dialog.ClearButton(2)->isVisible());
    dialog.ClearButton(2)->click();
    EXPECT_TRUE(dialog.m_sFaces[2].IsEmpty());
    EXPECT_EQ(dialog.FaceLabel(2)->text(), "Front\nClick to select texture");
}

TEST_F(SkyBoxDlg, EachEmptyFaceNamesItsSideOfTheBox)
{
    CHmSkyBoxDlg dialog(nullptr, m_pProject);
    dialog.show();
    const struct
    {
        const char* label;
        const char* side;
    } faces[] = {{"LbTop", "Top"},   {"LbBottom", "Bottom"}, {"LbFront", "Front"},
                 {"LbBack", "Back"}, {"LbLeft", "Left"},     {"LbRight", "Right"}};
    QStringList texts;
    for (const auto& face : faces)
    {
        // Looked up by object name, not by face number, so a label that names the wrong side is
        // caught.
        auto* label = dialog.findChild<CHmClickableLabel*>(face.label);
        ASSERT_NE(label, nullptr) << face.label;
        EXPECT_EQ(label->text(), QString(face.side) + "\nClick to select texture") << face.label;
        texts << label->text();
    }
    texts.removeDuplicates();
    EXPECT_EQ(texts.size(), 6);
    QDir().mkpath(VELLOMAR_ARTEFACTS);
    dialog.grab().save(QString(VELLOMAR_ARTEFACTS) + "/sky-box-empty-faces.png");
}
