// The drawing context keeps what it laid out and measured of captions (by
// their bytes, font, box and device) from one repaint to the next. A caption
// changed as its dialogs change it (its text by one letter, its colour, its
// font, its turn) or a zoom step (its glyphs at another size) must show at
// once in the plan view at the window's own size and zoom: the view must
// show what a full redraw with every cache off shows, and not what it showed
// before.

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>

#include <functional>
#include <string>

#include "MainWindowTestSupport.h"
#include "PlanRedrawSupport.h"
#include "app/AppCore.h"
#include "document/VEProject.h"
#include "foundation/AppHelper.h"
#include "objects/Parts.h"
#include "platform/DrawingQt.h"
#include "walls/PartTypeNames.h"

namespace
{
// The view repainted as after an edit, and what it shows.
QImage RepaintedAfterEdit(CHmMainWindow* window)
{
    g_pAppHelper->UpdateProjectUI(false, false);
    window->GetPlanWidget()->repaint();
    QCoreApplication::processEvents();
    return Shown(window);
}
} // namespace

TEST(PlanCaptionChanges, AChangedCaptionShowsAsAFullRedrawWithoutCachesShowsIt)
{
    CHmWindowUnderTest window;
    window->showNormal();
    QTest::qWait(50);
    CHmAppCore* core = window.Core();
    core->StartNewProject(700, 420, 1, false);
    AwaitLateStart(window);
    CHmFloor* floor = core->m_pProject->GetFloor();
    // Long enough that their bytes lie apart from their keys; a caption in
    // a box, a label (drawn at points once turned), a measuring line. The
    // floor's objects move as it grows: they are found by their places.
    AddCaptioned(floor, HM_PT_RECTANGLE, 40, 40, 620, 90, "Living room sofa, three seats");
    AddCaptioned(floor, HM_PT_LABEL, 80, 170, 500, 60, "Kitchen cupboard with two doors");
    AddCaptioned(floor, HM_PT_MEASLINE, 350, 200, 4, 420, "Wall to wall, north side");
    const int first = floor->GetPartCount() - 3;
    const auto part = [&](int i) { return &floor->m_Parts[static_cast<size_t>(first + i)]; };
    CHmPart* box = part(0);
    CHmPart* label = part(1);
    CHmPart* line = part(2);
    box->m_clLineColor = 0x202020;
    label->m_clTextColor = 0x103050;
    line->m_dRotation = 90;
    for (CHmPart* p : {box, label, line})
        p->InvalidateCache();
    core->RebuildRoom();
    RepaintedAfterEdit(window.Window());

    struct SChange
    {
        const char* name;
        std::function<void()> apply;
    };
    const SChange changes[] = {
        {"text", [&] { box->m_sCaption = "Living room sofa, three seatz"; }},
        {"label-text", [&] { label->m_sCaption = "Kitchen cupboard with two doorz"; }},
        {"colour", [&] { box->m_clTextColor = 0x2040C0; }},
        {"label-colour", [&] { label->m_clTextColor = 0x00A000; }},
        {"font",
         [&]
         {
             label->m_pFont = new CHmFont;
             *label->m_pFont = core->m_pProject->m_CaptionFont;
             label->m_pFont->m_dSize *= 1.5;
             label->m_pFont->m_bBold = true;
         }},
        {"turn", [&] { label->m_dRotation = 30; }},
        {"turn-again", [&] { label->m_dRotation = 31; }},
        {"line-text", [&] { line->m_sCaption = "Wall to wall, south side"; }},
        {"zoom-in", [&] { window->ZoomIn(); }},
        {"zoom-out", [&] { window->ZoomOut(); }},
    };
    for (const SChange& change : changes)
    {
        SCOPED_TRACE(change.name);
        const QImage before = Shown(window.Window());
        change.apply();
        for (CHmPart* p : {box, label, line})
            p->InvalidateCache();
        const QImage after = RepaintedAfterEdit(window.Window());
        EXPECT_NE(DifferingPixels(before, after), 0) << "the change must show";
        const QImage full = FullRedrawWithoutCaches(window.Window());
        ExpectTheFullRedraw(after, full, QString("caption-") + change.name);
    }
}
