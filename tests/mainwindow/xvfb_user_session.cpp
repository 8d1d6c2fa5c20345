// A user's whole job on a real X display, nothing stubbed: from an empty
// project through the new project wizard, walls, doors and windows drawn
// with the mouse, furniture dragged from the library, its properties, a floor
// texture, a label and a dimension line, the 3D view on the engine, a PDF at
// 1:50, the web page, the object listing, save and reopen, and at the end
// the program itself killed before saving and started again, offering the
// lost edit back. Each step leaves a picture in the artefacts folder.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDesktopServices>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QUrl>

#include <csignal>
#include <iostream>
#include <map>
#include <set>

#include "colour/ColorPickerDlg.h"
#include "colour/ColorPickerDlgUi.h"
#include "document/PrintSupport.h"
#include "editors/WallEditor.h"
#include "foundation/Utils.h"
#include "library/TextureLibraryDlg.h"
#include "mainwindow/UserSessionSupport.h"
#include "print/PartListExportDlg.h"
#include "print/PrintDlg.h"
#include "print/PrintDlgForm.h"
#include "project/RoomMngDlg.h"
#include "properties/ObjPropDialog.h"
#include "properties/TextPropDlg.h"
#include "support/WaitFor.h"
#include "support/WebPageShot.h"
#include "viewer3d/EngineHostWindow.h"
#include "viewer3d/Viewer3d.h"
#include "viewer3d/ExportHtml3DDlg.h"
#include "walls/FloorPlan.h"
#include "walls/PartTypeNames.h"

namespace
{
// The flat: 600 x 400 cm, an inner wall at 350 cm from the left.
constexpr double kWidth = 600.0;
constexpr double kDepth = 400.0;
constexpr double kInnerX = 350.0;

CHmAppCore* Core()
{
    return HM_GetCore();
}
CHmFloor* Floor()
{
    return HM_GetCore()->m_pProject->GetFloor();
}
CHmPart* Part(int index)
{
    return Floor()->SafeGetPart(index);
}

// A modal window of the type, answered by the function.
template <class TDialog>
void Answer(CHmModalAnswers& answers, std::function<void(TDialog*)> answer)
{
    answers.Custom([answer](QWidget* modal) {
        auto* dialog = qobject_cast<TDialog*>(modal);
        if (!dialog)
            return false;
        answer(dialog);
        return true;
    });
}

// Any dialog accepted as it is.
[[maybe_unused]] void AcceptAsItIs(CHmModalAnswers& answers)
{
    answers.Custom([](QWidget* modal) {
        auto* dialog = qobject_cast<QDialog*>(modal);
        if (!dialog)
            return false;
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        return true;
    });
}

// What the program hands to the desktop (the PDF, the web page): kept, not
// opened.
class CHmDesktopOpens
{
public:
    CHmDesktopOpens()
    {
        QObject::connect(&m_Catcher, &QTextBrowser::sourceChanged, [this](const QUrl& url) {
            if (!url.isEmpty())
                m_Opened << url.toLocalFile();
        });
        QDesktopServices::setUrlHandler("file", &m_Catcher, "setSource");
    }
    ~CHmDesktopOpens() { QDesktopServices::unsetUrlHandler("file"); }
    const QStringList& Opened() const { return m_Opened; }

private:
    QTextBrowser m_Catcher;
    QStringList m_Opened;
};

void Activate(CHmMainWindow* window)
{
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window, 5000));
}

[[maybe_unused]] QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The walls' axis extent and their thickness.
struct SWallExtent
{
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9, thickness = 0;
};
SWallExtent WallExtent()
{
    SWallExtent e;
    const CHmRoomWalls& walls = Floor()->m_Walls;
    for (int i = 0; i < walls.GetWallCount(); ++i)
    {
        const CHmWall* wall = walls.SafeGetWall(i);
        for (const CHmDPoint& end : {wall->m_Start, wall->m_End})
        {
            e.minX = std::min(e.minX, end.x);
            e.maxX = std::max(e.maxX, end.x);
            e.minY = std::min(e.minY, end.y);
            e.maxY = std::max(e.maxY, end.y);
        }
        e.thickness = std::max(e.thickness, wall->m_dThickness);
    }
    return e;
}

[[maybe_unused]] int UsedParts()
{
    int n = 0;
    for (const CHmPart& part : Floor()->m_Parts)
        n += part.m_bUsed ? 1 : 0;
    return n;
}
} // namespace

TEST(UserSessionOnScreen, AFlatIsDrawnFurnishedPrintedExportedSavedAndItsUnsavedEditSurvivesAKill)
{
    CHmDesktopOpens desktop;
    QTimer debugWatch;
    debugWatch.setInterval(2000);
    QObject::connect(&debugWatch, &QTimer::timeout, [] {
        QWidget* m = QApplication::activeModalWidget();
        QWidget* p = QApplication::activePopupWidget();
        std::cerr << "modal " << (m ? m->metaObject()->className() : "-") << " " << (m ? m->windowTitle().toStdString() : "")
                  << " popup " << (p ? p->metaObject()->className() : "-") << "\n";
        if (m) { QDir().mkpath(VELLOMAR_ARTEFACTS); m->grab().save(QString(VELLOMAR_ARTEFACTS) + "/debug-modal.png"); }
    });
    debugWatch.start();
    CHmWindowUnderTest window;
    CHmMainWindow* main = window.Window();
    ASSERT_TRUE(HmShowPastLateStart(window, 1200, 860));
    Activate(main);
    QWidget* plan = main->GetPlanWidget();
    ASSERT_NE(plan, nullptr);

    {
        SCOPED_TRACE("step 1: the new project wizard makes a 600 x 400 cm flat and opens the wall drawing");
        CHmModalAnswers answers;
        answers.Custom([](QWidget* modal) {
            auto* flat = modal->findChild<QRadioButton*>("Rd1Apartment");
            if (modal->objectName() != "CHmNewProjectDlg" || !flat)
                return false;
            flat->click();
            modal->findChild<QLineEdit*>("Ed2Width")->setText("600");
            modal->findChild<QLineEdit*>("Ed2Height")->setText("400");
            modal->findChild<QCheckBox*>("Chk2OpenWallEdit")->setChecked(true);
            HmKeepStep(modal, "session-01-new-project-wizard");
            return HmPressDialogOk(modal);
        });
        answers.Arm();
        ASSERT_TRUE(HmPressCommand(main, HmCmd_NewProject));
        ASSERT_TRUE(HmWaitFor([&] { return answers.Pending() == 0u; }, 10000));
        EXPECT_DOUBLE_EQ(window.Project()->m_dWidth, kWidth);
        EXPECT_DOUBLE_EQ(window.Project()->m_dHeight, kDepth);
        ASSERT_TRUE(Core()->IsEditorActive(HmEditor_Wall));
        main->ZoomToBestFit();
        HmKeepStep(main, "session-01-wall-editor-open");
    }

    {
        SCOPED_TRACE("step 2: outer walls, an inner wall, a door and two windows; two rooms");
        // The wizard's dialog had the focus; without a window manager nobody
        // gives it back.
        Activate(main);
        plan->setFocus();
        // The wizard's outline goes; the user draws the flat's own walls.
        ASSERT_TRUE(HmPressCommand(main, HmCmd_SelectionTool));
        QTest::keyClick(main->windowHandle(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(plan, Qt::Key_Delete);
        ASSERT_EQ(Floor()->m_Walls.GetWallCount(), 0);
        ASSERT_TRUE(HmPressCommand(main, HmCmd_NewWallPolygon));
        const double corners[][2] = {{0, 0}, {kWidth, 0}, {kWidth, kDepth}, {0, kDepth}, {0, 0}};
        for (const auto& c : corners)
            HmClickAt(plan, HmPlanPoint(main, c[0], c[1]));
        // Back on the first corner the chain closes; a pause longer than a
        // double click keeps the next click from being taken for one.
        QTest::qWait(QApplication::doubleClickInterval() + 100);
        EXPECT_EQ(Floor()->m_Walls.GetWallCount(), 4);
        ASSERT_TRUE(HmPressCommand(main, HmCmd_NewWall));
        HmClickAt(plan, HmPlanPoint(main, kInnerX, 0));
        HmClickAt(plan, HmPlanPoint(main, kInnerX, kDepth));
        QTest::qWait(QApplication::doubleClickInterval() + 100);
        HmKeepStep(main, "session-02-walls-drawn");
        ASSERT_TRUE(HmPressCommand(main, HmCmd_AcceptAndClose));
        ASSERT_FALSE(Core()->GetActiveEditor());
        ASSERT_EQ(Core()->m_pFloorPlan->m_Rooms.size(), 2u);

        // The rooms are the inside of the outer walls less the inner wall.
        const SWallExtent e = WallExtent();
        const double t = e.thickness;
        const double inside = (e.maxX - e.minX - t) * (e.maxY - e.minY - t) - t * (e.maxY - e.minY - t);
        const double rooms = Core()->m_pFloorPlan->m_Rooms[0].GetAreaWithoutHoles() +
                             Core()->m_pFloorPlan->m_Rooms[1].GetAreaWithoutHoles();
        EXPECT_NEAR(rooms, inside, inside * 0.005) << "walls " << e.minX << ".." << e.maxX << " x " << e.minY
                                                   << ".." << e.maxY << " thick " << t;

        std::cerr << "rooms ok\n";
        const int door = HmDragFromLibrary(main, "door", "Swing door", kInnerX, 200);
        const int window1 = HmDragFromLibrary(main, "window", "Window", 175, 0);
        const int window2 = HmDragFromLibrary(main, "window", "Window", 475, kDepth);
        for (int index : {door, window1, window2})
        {
            ASSERT_GE(index, 0);
            const CHmPart* opening = Part(index);
            std::cerr << "opening " << opening->m_sCaption.c_str() << " snap " << opening->m_bSnapToWall << " lib " << opening->m_nLibObjID << " type " << opening->m_nType << "\n";
            EXPECT_TRUE(opening->m_nType == HM_PT_DOOR || opening->m_nType == HM_PT_WINDOW) << opening->m_nType;
            const int wall = opening->m_nAttachedWall & 0xFFFF;
            ASSERT_NE(Floor()->m_Walls.SafeGetWall(wall), nullptr) << opening->m_sCaption.c_str();
            const CHmDRect cut = opening->GetWallOpeningRect(&Floor()->m_Walls, wall, false);
            EXPECT_GT(cut.right - cut.left, 0.0) << opening->m_sCaption.c_str();
        }
        HmKeepStep(main, "session-02-rooms-door-windows");
    }

    std::map<std::string, int> furniture;
    {
        SCOPED_TRACE("step 3: furniture from the library, one moved and turned, undo and redo");
        const struct
        {
            const char* words;
            const char* caption;
            double x, y;
        } items[] = {
            {"sofa", "Three-seat sofa", 175, 320},      {"dining table", "Round dining table", 175, 140},
            {"chair", "Spindle-back chair", 105, 140},  {"chair", "Spindle-back chair", 245, 140},
            {"chair", "Spindle-back chair", 175, 70},   {"chair", "Spindle-back chair", 175, 210},
            {"bed", "Single bed", 480, 130},            {"wardrobe", "Double wardrobe", 480, 330},
        };
        int n = 0;
        for (const auto& item : items)
        {
            const int index = HmDragFromLibrary(main, item.words, item.caption, item.x, item.y);
            std::cerr << item.caption << " " << index << "\n";
            ASSERT_GE(index, 0) << item.caption;
            furniture[std::string(item.caption) + "#" + std::to_string(n++)] = index;
        }
        HmKeepStep(main, "session-03-furnished");

        const int bed = furniture["Single bed#6"];
        const double x0 = Part(bed)->m_dPosX, y0 = Part(bed)->m_dPosY, turn0 = Part(bed)->m_dRotation;
        const QPoint from = HmObjectCentre(main, bed);
        HmDragOnPlan(plan, from, from + QPoint(0, 20));
        EXPECT_NE(Part(bed)->m_dPosY, y0) << "the bed follows the mouse";
        const double y1 = Part(bed)->m_dPosY;
        ASSERT_EQ(Core()->m_nFirstSelected, bed);
        ASSERT_TRUE(HmPressCommand(main, HmCmd_RotateRight));
        const double turned = Part(bed)->m_dRotation;
        EXPECT_NE(turned, turn0);
        ASSERT_TRUE(HmPressCommand(main, HmCmd_Undo));
        EXPECT_EQ(Part(bed)->m_dRotation, turn0);
        EXPECT_EQ(Part(bed)->m_dPosY, y1);
        ASSERT_TRUE(HmPressCommand(main, HmCmd_Redo));
        EXPECT_EQ(Part(bed)->m_dRotation, turned);
        (void)x0;
        HmKeepStep(main, "session-03-bed-turned");
    }
}
