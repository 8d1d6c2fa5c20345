// The autosave question: Yes and No answer it with or without a preview, the
// preview is asked for once, and its picture, drawn on the reader's thread,
// arrives at the label's size through the queued signal.

#include "app/AppTestSupport.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>

#include "foundation/Units.h"
#include "project/AutoSaveThumbDlg.h"

// Gives each test a project already saved to disk, so that the dialog and the reader have a real
// file to draw from.
class AutoSaveThumbDlg : public AppCoreTest
{
protected:
    AutoSaveThumbDlg()
    {
        m_pCore->StartNewProject(500, 300, CHmUnits::eCentimeter, false);
        m_sSaved = m_Host.DocsFolder() + "autosave.vep";
        // SaveMainProject is given no path, so the path has to be in the core before the call.
        m_pCore->m_sProjectPath = m_sSaved;
        // A constructor cannot use the ASSERT macros, which return from the function, so a failed
        // save is recorded here and the test still runs on.
        EXPECT_TRUE(m_pCore->SaveMainProject());
    }
    // Lets the reader's queued signal in; the guard only ends a broken run.
    static bool WaitForPicture(QLabel* label)
    {
        QElapsedTimer guard;
        guard.start();
        // The picture arrives as an event of this thread, so the loop has to keep processing
        // events; merely sleeping would never let it in. The label's pixmap stays null until then.
        while (label->pixmap().isNull() && guard.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        return !label->pixmap().isNull();
    }
    CHmString m_sSaved;
};

// Covers the four pairs of preview and answer with a new dialog each time. The preview is not
// waited for, so the dialog may be answered and destroyed while its reader is still at work.
TEST_F(AutoSaveThumbDlg, YesAcceptsAndNoRejectsWithOrWithoutAPreview)
{
    for (bool preview : {false, true})
        for (auto button : {QDialogButtonBox::Yes, QDialogButtonBox::No})
        {
            CHmAutoSaveThumbDlg dialog(m_sSaved, nullptr);
            dialog.show();
            if (preview)
                dialog.findChild<QPushButton*>("btnLoadPreview")->click();
            dialog.findChild<QDialogButtonBox*>("buttonBox")->button(button)->click();
            EXPECT_EQ(dialog.result(), button == QDialogButtonBox::Yes ? QDialog::Accepted : QDialog::Rejected);
        }
}

TEST_F(AutoSaveThumbDlg, ThePreviewIsAskedForOnceAndArrivesAtTheLabelsSize)
{
    CHmAutoSaveThumbDlg dialog(m_sSaved, nullptr);
    dialog.show();
    auto* label = dialog.findChild<QLabel*>("lbThumb");
    auto* button = dialog.findChild<QPushButton*>("btnLoadPreview");
    // The dialog is shown first because isVisible is false for a child of a hidden window,
    // whatever the child's own state.
    EXPECT_FALSE(label->isVisible());
    EXPECT_EQ(dialog.findChild<QLabel*>("lbQuestion")->text(),
              "An automatically saved project was found. Do you want to load it?");
    button->click();
    EXPECT_FALSE(button->isVisible());
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(label->text(), "(Loading)");
    // Stops here on a timeout, as the checks below mean nothing without a picture.
    ASSERT_TRUE(WaitForPicture(label));
    EXPECT_TRUE(label->text().isEmpty());
    EXPECT_EQ(label->pixmap().size(), QSize(label->width(), label->height()));
    QDir().mkpath(VELLOMAR_ARTEFACTS);
    EXPECT_TRUE(dialog.grab().save(QString(VELLOMAR_ARTEFACTS) + "/autosave-question.png"));
}

TEST_F(AutoSaveThumbDlg, AReaderSendsOnePictureAtTheAskedSize)
{
    CHmAutoSaveThumbreader reader(m_sSaved, QSize(40, 30));
    QImage received;
    // A connection without a receiver object runs the lambda directly in the thread that emits.
    // The image is therefore read only after wait has returned, when the reader can no longer
    // write it.
    QObject::connect(&reader, &CHmAutoSaveThumbreader::thumbLoaded, [&](const QImage& image) { received = image; });
    reader.start();
    reader.wait();
    QCoreApplication::processEvents();
    // The project measures 500 by 300, a ratio of 5 to 3, while 40 by 30 is 4 to 3. The image must
    // have the asked size and not one fitted to the project.
    EXPECT_EQ(received.size(), QSize(40, 30));
}

TEST_F(AutoSaveThumbDlg, ACancelledReaderSendsNothing)
{
    CHmAutoSaveThumbreader reader(m_sSaved, QSize(40, 30));
    int sent = 0;
    QObject::connect(&reader, &CHmAutoSaveThumbreader::thumbLoaded, [&](const QImage&) { ++sent; });
    // Cancelling before the start leaves nothing to timing: the request must outlast start, so a
    // start that cleared it would make this test fail.
    reader.Cancel();
    reader.start();
    reader.wait();
    // Delivers anything still queued, so that a count of zero is not just a look taken too early.
    QCoreApplication::processEvents();
    EXPECT_EQ(sent, 0);
}
