// The about box: the core's version line with the licence notice, the mail
// subject naming the platform, a fixed size, and the OpenGL report it opens.
// Pictures of both go to the artefacts.

#include "app/AppTestSupport.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include "project/AboutDlg.h"

using AboutDlg = AppCoreTest;

TEST_F(AboutDlg, TheAboutBoxShowsTheVersionLineAndTheLicenceAndCannotBeResized)
{
    Q_INIT_RESOURCE(vellomar);
    const CHmString about = m_pCore->GetHelpAboutText();
    CHmAboutDlg dialog(about, nullptr);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QString("About"));
    EXPECT_EQ(dialog.buttonBox->button(QDialogButtonBox::Ok)->text(), QString("OK"));
    const QString text = dialog.LbAbout->text();
    EXPECT_TRUE(text.startsWith("Vellomar, version ")) << text.toStdString();
    EXPECT_TRUE(text.endsWith("\nVellomar uses Qt under LGPLv3 license")) << text.toStdString();
    EXPECT_EQ(dialog.LbAbout->textFormat(), Qt::PlainText);
    EXPECT_TRUE(dialog.LbEmailLink->text().contains("subject=Vellomar%20for%20Linux,%2064%20bit\""))
        << dialog.LbEmailLink->text().toStdString();
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    QDir().mkpath(VELLOMAR_ARTEFACTS);
    EXPECT_TRUE(dialog.grab().save(QString(VELLOMAR_ARTEFACTS) + "/about_dlg.png"));

    QString report;
    QTimer::singleShot(50, [&report]() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        if (auto* edit = modal->findChild<QPlainTextEdit*>())
            report = edit->toPlainText();
        modal->grab().save(QString(VELLOMAR_ARTEFACTS) + "/about_dlg_opengl.png");
        modal->close();
    });
    dialog.btnOpenGL->click();
    EXPECT_TRUE(report.startsWith("OpenGL Information as detected by Qt")) << report.toStdString();
}
