// The toolkit's own dialogs and buttons speak the language the user chose:
// chosen in the options dialog, they switch with it, and
// the about box's texts come from the language files too.

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>

#include "mainwindow/MainToolbar.h"
#include "mainwindow/MainWindowTestSupport.h"
#include "project/AboutDlg.h"
#include "project/OptionsDlg.h"
#include "support/WaitFor.h"
#include "widgets/ToolkitTranslations.h"

namespace
{
// Chooses the language on the Language page of the options dialog, which
// the Configure menu opens; the choice is in the settings file at once.
void ChooseLanguage(CHmWindowUnderTest& window, const QString& name, int id)
{
    CHmModalAnswers answers;
    HmAnswerModal<CHmOptionsDlg>(answers, [name](CHmOptionsDlg* dialog) {
        dialog->listCat->setCurrentRow(1);
        dialog->LsLang->setCurrentItem(dialog->LsLang->findItems(name, Qt::MatchExactly).value(0));
        dialog->buttonBox->button(QDialogButtonBox::Ok)->click();
    });
    answers.Arm();
    window->GetMainToolbar()->FindAction(70)->trigger();
    EXPECT_EQ(answers.Pending(), 0u) << name.toStdString();
    EXPECT_EQ(HM_GetLoc()->GetSelectedLanguageID(), id);
    QFile settings(QString(CHmOptions::GetSettingsFilePath()));
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    EXPECT_TRUE(settings.readAll().contains("\nLanguage=" + QByteArray::number(id) + "\n")) << name.toStdString();
}

// The text a standard button of a fresh message box shows, without its mnemonic.
QString StandardButtonText(QMessageBox::StandardButton which)
{
    QMessageBox box(QMessageBox::Question, "title", "text", QMessageBox::Ok | QMessageBox::Cancel);
    return box.button(which)->text().remove('&');
}

// The labels and buttons of the file dialog the window's Open command shows,
// which is then cancelled; its picture goes to the artefacts.
QStringList OpenDialogTexts(CHmWindowUnderTest& window, const QString& picture)
{
    QStringList texts;
    CHmModalAnswers answers;
    answers.Custom([&texts, picture](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog)
            return false;
        for (QLabel* label : dialog->findChildren<QLabel*>())
            texts << label->text().remove('&');
        for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
            texts << button->text().remove('&');
        QDir().mkpath(VELLOMAR_ARTEFACTS);
        dialog->grab().save(QString(VELLOMAR_ARTEFACTS) + "/" + picture);
        dialog->reject();
        return true;
    });
    answers.Arm();
    window->GetMainToolbar()->FindAction(2)->trigger();
    EXPECT_EQ(answers.Pending(), 0u);
    return texts;
}
} // namespace

TEST(ToolkitTranslations, TheChosenLanguageReachesTheToolkitsFileDialogStandardButtonsAndTheAboutBox)
{
    if (!QFile::exists(HM_ToolkitTranslationsFolder() + "/qt_de.qm"))
        GTEST_SKIP() << "the toolkit's translations are not installed (qt6-translations-l10n)";
    CHmWindowUnderTest window;
    window->show();
    ASSERT_TRUE(HmWaitFor([&] { return window->IsLateStartDone(); }, 8000));

    ChooseLanguage(window, "Deutsch", 1031);
    EXPECT_EQ(StandardButtonText(QMessageBox::Cancel), "Abbrechen");
    const QStringList german = OpenDialogTexts(window, "file_dialog_de.png");
    EXPECT_TRUE(german.contains("Suchen in:")) << german.join(" | ").toStdString();
    EXPECT_TRUE(german.contains("Dateiname:")) << german.join(" | ").toStdString();
    EXPECT_TRUE(german.contains("Abbrechen")) << german.join(" | ").toStdString();
    // The about box as the Help menu opens it, and the toolkit's box it leads to.
    QString aboutTitle, aboutQtButton, aboutText, aboutQtTitle;
    CHmModalAnswers answers;
    HmAnswerModal<CHmAboutDlg>(answers, [&](CHmAboutDlg* about) {
        aboutTitle = about->windowTitle();
        aboutQtButton = about->btnAboutQt->text();
        aboutText = about->LbAbout->text();
        about->grab().save(QString(VELLOMAR_ARTEFACTS) + "/about_dlg_de.png");
        QTimer::singleShot(50, [&aboutQtTitle]() {
            if (QWidget* modal = QApplication::activeModalWidget())
            {
                aboutQtTitle = modal->windowTitle();
                modal->grab().save(QString(VELLOMAR_ARTEFACTS) + "/about_qt_de.png");
                modal->close();
            }
        });
        about->btnAboutQt->click();
        about->accept();
    });
    answers.Arm();
    window->GetMainToolbar()->FindAction(125)->trigger();
    EXPECT_EQ(answers.Pending(), 0u);
    EXPECT_EQ(aboutTitle, "Über");
    EXPECT_EQ(aboutQtButton, "Über Qt...");
    // The licence's text is named where the program found its data: here the
    // source tree's top.
    EXPECT_TRUE(aboutText.contains("\nFreie Software unter der GNU General Public License, Version 3 oder später.\n"
                                   "Ihr vollständiger Text: " +
                                   QDir::cleanPath(VELLOMAR_RESOURCES "/../LICENSE") + "\n"))
        << aboutText.toStdString();
    EXPECT_TRUE(aboutText.endsWith("Vellomar verwendet Qt unter der Lizenz LGPLv3")) << aboutText.toStdString();
    EXPECT_EQ(aboutQtTitle, "Vellomar verwendet Qt unter der Lizenz LGPLv3");

    ChooseLanguage(window, "Français", 1036);
    EXPECT_EQ(StandardButtonText(QMessageBox::Cancel), "Annuler");
    const QStringList french = OpenDialogTexts(window, "file_dialog_fr.png");
    EXPECT_TRUE(french.contains("Annuler")) << french.join(" | ").toStdString();

    ChooseLanguage(window, "English", 1033);
    EXPECT_EQ(StandardButtonText(QMessageBox::Cancel), "Cancel");
    const QStringList english = OpenDialogTexts(window, "file_dialog_en.png");
    EXPECT_TRUE(english.contains("Look in:")) << english.join(" | ").toStdString();
}
