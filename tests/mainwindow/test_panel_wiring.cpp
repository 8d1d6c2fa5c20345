// Panels that the window must bring up or reach by itself: the layers panel
// starts hidden and comes up for a project whose floor has several layers;
// an attachment dragged from the attachments panel onto the plan is pinned
// where it was dropped.

#include <gtest/gtest.h>

#include <QDockWidget>
#include <QImage>
#include <QListWidget>

#include "document/Floor.h"
#include "editors/AttachmentEditor.h"
#include "mainwindow/AttachmentsPanel.h"
#include "mainwindow/LayersPanel.h"
#include "mainwindow/MainRenderArea.h"
#include "mainwindow/MainWindowTestSupport.h"

namespace
{
// Relies on the form being a direct child of its dock. With any other parent the cast gives null,
// which the test checks before it uses the result.
QDockWidget* LayersDock(CHmMainWindow* window)
{
    return qobject_cast<QDockWidget*>(window->m_pLayersForm->parentWidget());
}
} // namespace

TEST(PanelWiring, TheLayersPanelStartsHiddenAndComesUpForAFloorOfSeveralLayers)
{
    CHmWindowUnderTest window;
    ASSERT_NE(LayersDock(window.Window()), nullptr);
    ASSERT_EQ(window.Project()->GetFloor()->m_Layers.GetLayerCount(), 1);
    EXPECT_TRUE(LayersDock(window.Window())->isHidden());

    // The layer goes straight into the document and is saved with it, so what brings the panel up
    // is opening the file.
    window.Project()->GetFloor()->m_Layers.AddLayer("Furniture");
    const CHmString path = window.Host().DataPath("two-layers.vep");
    ASSERT_TRUE(window.Project()->SaveToFile(path, false, nullptr));
    // The layer must not count as an unsaved change, since no answer is prepared here for a save
    // question.
    window.Project()->m_bModified = false;
    ASSERT_TRUE(window->OpenFile(path, false));
    EXPECT_EQ(window.Project()->GetFloor()->m_Layers.GetLayerCount(), 2);
    EXPECT_FALSE(LayersDock(window.Window())->isHidden());
}

TEST(PanelWiring, AnAttachmentDroppedFromThePanelOntoThePlanIsPinnedThere)
{
    CHmWindowUnderTest window;
    QImage photo(40, 30, QImage::Format_RGB32);
    photo.fill(Qt::red);
    const CHmString file = window.Host().DataPath("door.png");
    ASSERT_TRUE(photo.save(QString(file)));
    // A reference to the project's own list, so the position and floor checked at the end are
    // those the drop wrote.
    auto& items = window.Project()->m_Attachments.m_Items;
    items.resize(1);
    items[0].m_sFile = file;
    items[0].m_sName = "Door";
    // The attachment is entered before this command, so that the list already has its row when the
    // editor becomes active.
    window->DoMainToolbarAction(static_cast<EHmMainToolbarButtonCode>(13), -1);
    CHmAttachmentEditor* editor = window.Core()->m_pAttachmentEditor;
    ASSERT_TRUE(editor->IsActive());
    QListWidget* list = window->m_pAttachForm->GetList();
    ASSERT_EQ(list->count(), 1);
    // Choosing the row must also select item 0 in the editor; this link is checked before the drop
    // relies on it.
    list->setCurrentRow(0);
    ASSERT_EQ(editor->m_nSelectedItem, 0);

    CHmAppCore* core = window.Core();
    // Adding the margins puts the point 40 pixels right of and 30 below the plan's corner. The
    // view's origin is added on top for the drop itself.
    const QPoint inPlan(core->m_nLeftMarginPix + 40, core->m_nTopMarginPix + 30);
    CHmMainRenderArea* view = window->GetRenderArea();
    view->DropFromList(list, QPointF(inPlan + view->GetViewOrigin()));
    // Margins and view origin drop out again, and dividing by the zoom turns pixels into plan
    // units: at a zoom of 0.5 the attachment would land at (80, 60).
    const CHmDPoint expected(40 / core->m_dZoom, 30 / core->m_dZoom);
    EXPECT_NEAR(items[0].m_Position.x, expected.x, 1e-6);
    EXPECT_NEAR(items[0].m_Position.y, expected.y, 1e-6);
    EXPECT_EQ(items[0].m_nFloor, window.Project()->m_nCurrentFloor);
}
