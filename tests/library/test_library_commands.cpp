// The main window's commands that open the texture library window and the
// shopping cart, and the colour dialog's texture button, which opens the
// texture library window and takes its choice back.

#include <QListWidget>

#include "colour/ColorPickerDlg.h"
#include "document/Floor.h"
#include "library/ShoppingCartDlg.h"
#include "library/TextureLibraryDlg.h"
#include "library/TextureLibraryTestSupport.h"
#include "mainwindow/MainWindowTestSupport.h"
#include "objects/Parts.h"
#include "walls/PartTypeNames.h"

namespace
{
// Chooses the first item of the window's current page and confirms it;
// returns the item's texture file.
CHmString ChooseFirstAndConfirm(CHmTextureLibraryDlg* window)
{
    // The handlers below call this while the window is modal, so each way out must close it, or
    // the command that opened it would never return.
    const CHmTextureLibPage* page = window->GetCurrentLibPage();
    if (!page || page->m_Items.empty())
    {
        // The empty result then fails the caller's check on the chosen file, instead of leaving
        // the test hanging.
        window->reject();
        return CHmString();
    }
    const CHmString file = page->m_Items.front().GetTextureFile();
    // The press selects cell 0, which shows the page's first item; OK then confirms that
    // selection, so the order matters.
    HmMouse(HmGrid(window), QEvent::MouseButtonPress, HmCellCentre(*window, 0));
    window->BtnOKClick();
    return file;
}
} // namespace

TEST(LibraryCommands, TheShoppingCartCommandOpensTheCart)
{
    CHmWindowUnderTest window;
    CHmModalAnswers answers;
    bool cartShown = false;
    answers.Custom([&](QWidget* modal) {
        auto* cart = qobject_cast<CHmShoppingCartDlg*>(modal);
        if (!cart)
            return false;
        cartShown = true;
        cart->reject();
        return true;
    });
    answers.Arm();
    // The call returns once the handler has rejected the cart, so the results can be checked
    // straight away without waiting.
    window->DoMainToolbarAction(static_cast<EHmMainToolbarButtonCode>(67), -1);
    EXPECT_TRUE(cartShown);
    EXPECT_EQ(answers.Pending(), 0u);
    EXPECT_TRUE(window.Host().MsgBoxes().empty()) << "no \"not available yet\"";
}

TEST(LibraryCommands, SelectImageOpensTheDecorationsAndGivesThePictureObjectTheChosenPicture)
{
    CHmWindowUnderTest window;
    CHmFloor* floor = window.Project()->GetFloor();
    int index = -1;
    // GetNewObject writes the slot's number to index. The part must be marked used, typed and
    // selected before the command, which works on the selection.
    CHmPart* picture = floor->GetNewObject(&index, true);
    picture->m_bUsed = true;
    picture->m_nType = HM_PT_LOGO;
    picture->m_dWidth = picture->m_dHeight = 100;
    window.Core()->SetSelection(index, false);

    CHmModalAnswers answers;
    CHmString chosen;
    CHmString pageName;
    answers.Custom([&](QWidget* modal) {
        auto* library = qobject_cast<CHmTextureLibraryDlg*>(modal);
        if (!library)
            return false;
        // The page is noted before the choice is confirmed, because that closes the window. It
        // shows which page the command opened for a picture object.
        if (const CHmTextureLibPage* page = library->GetCurrentLibPage())
            pageName = page->m_sName;
        chosen = ChooseFirstAndConfirm(library);
        return true;
    });
    answers.Arm();
    window->DoMainToolbarAction(static_cast<EHmMainToolbarButtonCode>(151), -1);
    EXPECT_EQ(answers.Pending(), 0u);
    EXPECT_EQ(pageName, CHmString("Decorations")) << "the program's own library is installed beside the objects";
    ASSERT_FALSE(chosen.IsEmpty());
    // The part is fetched again by its index, so the check doesn't depend on the earlier pointer
    // still being valid after the command.
    CHmPart* after = window.Project()->GetFloor()->SafeGetPart(index);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->m_AppearFill.m_Material1.m_sTexture, chosen);
    EXPECT_TRUE(window.Host().MsgBoxes().empty());
}

TEST(LibraryCommands, TheColourDialogsTextureButtonTakesTheTextureChosenInTheLibraryWindow)
{
    CHmWindowUnderTest window;
    CHmColorDialogParams request;
    request.m_bShowTexture = true;
    request.m_bShowAppearance = true;
    CHmModalAnswers answers;
    CHmString chosen, returned;
    // Three answers follow the order of events: the colour dialog opens, the library window opens
    // above it, and the colour dialog is in front again with the texture taken over.
    answers.Custom([](QWidget* modal) {
        auto* colour = qobject_cast<CHmColorPickerDlg*>(modal);
        if (!colour)
            return false;
        // The click is queued because it opens another modal window. Called directly, it would not
        // return until that window closed, and this answer would not be finished when the next one
        // is needed.
        QMetaObject::invokeMethod(colour, "ImgTextureClick", Qt::QueuedConnection);
        return true;
    });
    answers.Custom([&](QWidget* modal) {
        auto* library = qobject_cast<CHmTextureLibraryDlg*>(modal);
        if (!library)
            return false;
        library->SelectPage("Tiles");
        chosen = ChooseFirstAndConfirm(library);
        return true;
    });
    answers.Custom([&](QWidget* modal) {
        auto* colour = qobject_cast<CHmColorPickerDlg*>(modal);
        if (!colour)
            return false;
        // Read before OK closes the dialog, so the value is what the dialog took from the library
        // window.
        returned = colour->TextureFile();
        colour->BtnOKClick();
        return true;
    });
    answers.Arm();
    g_pAppHelper->ColorSelectDlg(&request);
    EXPECT_EQ(answers.Pending(), 0u);
    // Without this check two empty strings would compare equal below and the test would pass with
    // nothing chosen.
    ASSERT_FALSE(chosen.IsEmpty());
    EXPECT_EQ(returned, chosen);
    EXPECT_TRUE(window.Host().MsgBoxes().empty()) << "no \"not available yet\"";
}
