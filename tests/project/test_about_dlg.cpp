// The about box: the core's version line with the licence notice and where
// the licence's text is, the mail subject naming the platform, a fixed size,
// and the OpenGL report it opens. Pictures of both go to the artefacts.

#include "app/AppTestSupport.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include "project/AboutDlg.h"
#include "support/ShippedLanguage.h"

using AboutDlg = AppCoreTest;

// The OpenGL report opens as a modal window, so the click that opens it returns after that window
// has closed. The test therefore sets a timer before the click, and the timer reads, pictures and
// closes the report from inside the report's own event loop.
TEST_F(AboutDlg, TheAboutBoxShowsTheVersionLineAndTheLicenceAndCannotBeResized)
{
    // Registers the compiled-in resources by hand, since a linker may drop their initializer when
    // they come from a static library. The macro cannot be used inside a namespace, so the test
    // body has to stay at global scope.
    Q_INIT_RESOURCE(vellomar);
    const CHmString about = m_pCore->GetHelpAboutText();
    CHmAboutDlg dialog(about, nullptr);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QString("About"));
    EXPECT_EQ(dialog.buttonBox->button(QDialogButtonBox::Ok)->text(), QString("OK"));
    const QString text = dialog.LbAbout->text();
    EXPECT_TRUE(text.startsWith("Vellomar, version ")) << text.toStdString();
    EXPECT_TRUE(text.endsWith("\nVellomar uses Qt under LGPLv3 license")) << text.toStdString();
    // With plain text the label shows markup characters literally and keeps each "\n" as a line
    // break, which the line checks in both tests count on.
    EXPECT_EQ(dialog.LbAbout->textFormat(), Qt::PlainText);
    // The quote at the end of the expected text closes the link's address, so nothing may follow
    // "64 bit" in the subject.
    EXPECT_TRUE(dialog.LbEmailLink->text().contains("subject=Vellomar%20for%20Linux,%2064%20bit\""))
        << dialog.LbEmailLink->text().toStdString();
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    // Saving a picture fails when its folder is missing, so the folder is made first.
    QDir().mkpath(VELLOMAR_ARTEFACTS);
    EXPECT_TRUE(dialog.grab().save(QString(VELLOMAR_ARTEFACTS) + "/about_dlg.png"));

    QString report;
    QTimer::singleShot(50, [&report]() {
        QWidget* modal = QApplication::activeModalWidget();
        // Without a modal window the report stays empty, and the check after the click fails
        // instead of a null pointer being used.
        if (!modal)
            return;
        if (auto* edit = modal->findChild<QPlainTextEdit*>())
            report = edit->toPlainText();
        modal->grab().save(QString(VELLOMAR_ARTEFACTS) + "/about_dlg_opengl.png");
        // Ends the report's event loop; without this the click below would never return.
        modal->close();
    });
    dialog.btnOpenGL->click();
    EXPECT_TRUE(report.startsWith("OpenGL Information as detected by Qt")) << report.toStdString();
}

// The licence line is followed by where the licence's text lies, as the data
// folder's place tells it (an installed prefix, the source tree), in each
// language; a data folder with no licence near it names none.
TEST_F(AboutDlg, TheLicenceLineNamesWhereTheLicencesTextIsInEachLanguage)
{
    Q_INIT_RESOURCE(vellomar);
    // The expected paths are joined on without a separator, so the root path has to end in a
    // slash.
    const QString root(m_Host.RootPath());
    m_Host.WriteFile("prefix/share/vellomar/Library.vel", "");
    m_Host.WriteFile("prefix/share/doc/vellomar/LICENSE", "GPL");
    m_Host.WriteFile("alone/data/Library.vel", "");
    // cleanPath folds the parent step away, so that /src/res/.. becomes /src. The box has to name
    // the path in that short form to match.
    const QString sourceTree = QDir::cleanPath(QString(VELLOMAR_RESOURCES) + "/..");
    const struct
    {
        CHmString data;
        // Empty for the layout where the box must not name a place.
        QString licence;
    } layouts[] = {
        {m_Host.RootPath() + "prefix/share/vellomar/", root + "prefix/share/doc/vellomar/LICENSE"},
        {CHmString(VELLOMAR_RESOURCES "/"), sourceTree + "/LICENSE"},
        {m_Host.RootPath() + "alone/data/", QString()},
    };
    const struct
    {
        // Windows language identifiers: 1033 is English, 1031 German and 1036 French.
        int id;
        const char* licence;
        const char* where;
    } languages[] = {
        {1033, "Free software under the GNU General Public License, version 3 or later.", "Its full text: "},
        {1031, "Freie Software unter der GNU General Public License, Version 3 oder später.",
         "Ihr vollständiger Text: "},
        {1036, "Logiciel libre sous la licence publique générale GNU, version 3 ou ultérieure.",
         "Son texte intégral : "},
    };
    for (const auto& language : languages)
    {
        CHmShippedLanguage chosen(language.id);
        ASSERT_TRUE(chosen.Selected());
        for (const auto& layout : layouts)
        {
            SCOPED_TRACE(std::to_string(language.id) + " " + layout.data.str());
            // The text is asked for anew after each change of folder, because the place of the
            // licence depends on the folder set at that moment.
            m_pCore->m_sDataFolder = layout.data;
            CHmAboutDlg dialog(m_pCore->GetHelpAboutText(), nullptr);
            const QString text = dialog.LbAbout->text();
            // The line break belongs to the expected text: the licence sentence must end its line,
            // and the place, if there is one, must start the very next line.
            const QString licence = QString::fromUtf8(language.licence) + "\n";
            if (layout.licence.isEmpty())
            {
                EXPECT_TRUE(text.contains(licence)) << text.toStdString();
                EXPECT_FALSE(text.contains(QString::fromUtf8(language.where))) << text.toStdString();
            }
            else
                EXPECT_TRUE(text.contains(licence + QString::fromUtf8(language.where) + layout.licence + "\n"))
                    << text.toStdString();
        }
    }
}
