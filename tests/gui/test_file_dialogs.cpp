// The file choosers and the name prompt. Every file chooser starts in the one
// remembered folder and moves it on, unless told to keep it; a saved name
// gets the chosen filter's extension; a cancelled dialog changes nothing. The
// dialogs are the toolkit's own, answered by a timer while they run (only
// cancelled: accepting a file waits on the dialog's folder listing).

#include <gtest/gtest.h>

#include "foundation/Options.h"
#include "support/TestHost.h"
#include "widgets/FileDialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <functional>

namespace {

// Runs the action on the first modal dialog of type T that comes up. Should
// the dialog still be open a while later (it refused the answer and asked
// something), the test fails instead of hanging.
template <typename T>
void WhenShown(std::function<void(T*)> action)
{
    QTimer* timer = new QTimer();
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        T* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        timer->stop();
        timer->deleteLater();
        QPointer<T> acted(dialog);
        action(dialog);
        QTimer::singleShot(5000, [acted] {
            if (!acted || !acted->isVisible())
                return;
            ADD_FAILURE() << "the dialog did not take its answer";
            while (QWidget* other = QApplication::activeModalWidget())
            {
                if (other == acted)
                    break;
                other->close();
            }
            acted->reject();
        });
    });
    timer->start();
}

struct FileDialogTest : ::testing::Test
{
    CHmTestHost host;
    CHmScopedFreshSingletons fresh;
    CHmOptions* options = nullptr;

    void SetUp() override
    {
        options = HM_GetOptions();
        options->bAppUseCustomOpenSaveDlg = true;
        options->sLastOpenFolder = host.RootPath();
    }
};

} // namespace

TEST(FileDialogRule, SavedNamesGetTheFiltersExtensionUnlessTheyEndInIt)
{
    struct Case { const char* name; const char* filter; const char* expected; };
    const Case cases[] = {
        {"/p/plan", "PNG image (*.png)", "/p/plan.png"},
        {"/p/Plan", "PNG image (*.png)", "/p/Plan.png"},
        {"/p/plan.PNG", "PNG image (*.png)", "/p/plan.PNG"},
        {"/p/plan.png", "PNG image (*.PNG)", "/p/plan.png"},
        {"/p/plan.txt", "PNG image (*.png)", "/p/plan.txt.png"},
        {"/p/Plan.jpg", "PNG image (*.png)", "/p/Plan.jpg.png"},
        {"/p/my.house/plan", "Projects (*.vep)", "/p/my.house/plan.vep"},
        {"/p/plan", "Pictures (*.png *.jpg)", "/p/plan.png"},
        {"/p/plan.dat", "All files (*)", "/p/plan.dat"},
        {"/p/plan.dat", "All files (*.*)", "/p/plan.dat"},
        {"/p/plan", "", "/p/plan"},
        {"/p/plan", "(*.png)", "/p/plan"}, // "(" must not open the filter
    };
    for (const Case& c : cases)
        EXPECT_EQ(CHmFileDialog::WithFilterExtension(CHmString(c.name), c.filter), CHmString(c.expected))
            << c.name << " / " << c.filter;
    EXPECT_EQ(CHmFileDialog::FilterExtension("PNG image (*.png)"), ".png");
}

TEST_F(FileDialogTest, AChosenFileMovesTheRememberedFolderUnlessAskedToKeepIt)
{
    const QString file = QString(host.RootPath()) + "projects/house.vep";
    CHmFileDialog::RememberFolder(file, CHmFileDialog::eKeepLastOpenFolder);
    EXPECT_EQ(options->sLastOpenFolder, host.RootPath());
    CHmFileDialog::RememberFolder(QString(), CHmFileDialog::eNoOption); // cancelled
    EXPECT_EQ(options->sLastOpenFolder, host.RootPath());
    CHmFileDialog::RememberFolder(file, CHmFileDialog::eNoOption);
    EXPECT_EQ(options->sLastOpenFolder, host.RootPath() + "projects/");
}

TEST_F(FileDialogTest, DialogsStartInTheRememberedFolderAndACancelChangesNothing)
{
    host.WriteFile("out/.keep", "");
    options->sLastOpenFolder = host.RootPath() + "out/";
    for (const bool save : {false, true})
    {
        QString startedIn;
        WhenShown<QFileDialog>([&](QFileDialog* dialog) {
            startedIn = dialog->directory().absolutePath() + "/";
            dialog->reject();
        });
        const CHmString chosen =
            save ? CHmFileDialog::getSaveFileName(nullptr, "Save", CHmString("Plan"), "PNG image (*.png)")
                 : CHmFileDialog::getOpenFileName(nullptr, "Open", "Projects (*.vep)");
        EXPECT_TRUE(chosen.IsEmpty()) << save;
        EXPECT_EQ(CHmString(startedIn), host.RootPath() + "out/") << save;
        EXPECT_EQ(options->sLastOpenFolder, host.RootPath() + "out/") << save;
    }
    WhenShown<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
    EXPECT_TRUE(CHmFileDialog::getOpenFileNames(nullptr, "Open", "Projects (*.vep)").isEmpty());
}

TEST_F(FileDialogTest, TheNamePromptGivesTheTypedTextOnlyWhenConfirmed)
{
    struct Case { bool accept; const char* typed; bool result; const char* expected; };
    const Case cases[] = {
        {true, "  Ground floor ", true, "  Ground floor "}, // as typed, not trimmed
        {true, "", true, ""},
        {false, "Discarded", false, "unchanged"},
    };
    for (const Case& c : cases)
    {
        QString ok, cancel;
        WhenShown<QInputDialog>([&](QInputDialog* dialog) {
            for (QPushButton* button : dialog->findChildren<QPushButton*>())
                (button->text() == "OK" ? ok : cancel) = button->text();
            EXPECT_EQ(dialog->textValue(), "Layer 1");
            dialog->setTextValue(c.typed);
            c.accept ? dialog->accept() : dialog->reject();
        });
        CHmString result("unchanged");
        EXPECT_EQ(CHmRenameDialog::exec(nullptr, CHmString("Rename"), CHmString("Name:"), CHmString("Layer 1"),
                                        result),
                  c.result);
        EXPECT_EQ(result, CHmString(c.expected));
        EXPECT_EQ(ok, "OK");
        EXPECT_EQ(cancel, "Cancel");
    }
}
