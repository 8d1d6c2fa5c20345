// Texts from a document, a library or a language file are shown as written.
// As markup a label or a tooltip would load what an <img> names (a device
// read without end, a picture of any size) and follow links; so an object's
// caption, a library page's name and the labels of the window must reach the
// screen as plain text, and the markup stays visible as characters.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTest>
#include <QTextDocument>

#include "foundation/Utils.h"
#include "library/ImportObjectsDlg.h"
#include "mainwindow/MainWindowTestSupport.h"
#include "support/WaitFor.h"

namespace
{
const char kMarkup[] = "<img src=\"no-such-picture.png\">Cupboard";

// Whether the label shows its text as markup.
bool ShowsMarkup(const QLabel* label)
{
    return label->textFormat() == Qt::RichText ||
           (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
}
} // namespace

TEST(PlainTexts, AnObjectsCaptionWithMarkupShowsAsWrittenInThePlansTooltip)
{
    CHmWindowUnderTest window;
    window->show();
    const int index = HmAddSelectedBox(window.Core());
    window.Project()->GetFloor()->SafeGetPart(index)->m_sCaption = kMarkup;
    window.Core()->ClearSelection(false);
    QWidget* plan = window->GetPlanWidget();
    ASSERT_NE(plan, nullptr);
    QApplication::processEvents();
    const QPoint centre = HmObjectCentre(window.Window(), index);
    QTest::mouseMove(plan, centre - QPoint(2, 2));
    QTest::mouseMove(plan, centre);
    ASSERT_TRUE(HmWaitFor([&] { return plan->toolTip().contains("Cupboard"); }, 5000)) << plan->toolTip().toStdString();
    const QString tip = plan->toolTip();
    EXPECT_FALSE(tip.contains("<img")) << tip.toStdString();
    // Shown as markup, the escaped text reads as the caption was written.
    QTextDocument shown;
    shown.setHtml(tip);
    EXPECT_TRUE(shown.toPlainText().contains(kMarkup)) << shown.toPlainText().toStdString();
}

TEST(PlainTexts, ALibraryPageNamedWithMarkupShowsAsWrittenWhenTheProgramStarts)
{
    const std::string library = std::string("[LibSetup]\nFileVersion=1110\nLibName=Markup\nPage0=") + kMarkup +
                                "\nUniquePageName0=markup.page\n\n[Part1]\nType=Rectangle\nCaption=" + kMarkup +
                                "\nWidth=40\nHeight=40\nZHeight=45\nUserLibID=0\n";
    CHmWindowUnderTest window;
    // The download folder of the window's own host.
    const CHmString shared = CHmUtils::GetUserAppDataPath() + "Shared/";
    QDir().mkpath(QString(shared));
    QFile file{QString(shared + "markup.vel")};
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(library.data(), static_cast<qint64>(library.size()));
    file.close();
    window.Restart();
    window->show();
    ASSERT_TRUE(HmWaitFor([&] { return window->IsLateStartDone(); }, 30000));
    int seen = 0;
    for (QLabel* label : window->findChildren<QLabel*>())
    {
        if (!label->text().contains("Cupboard"))
            continue;
        ++seen;
        EXPECT_FALSE(ShowsMarkup(label)) << label->objectName().toStdString() << ": " << label->text().toStdString();
    }
    EXPECT_GE(seen, 1) << "the page's name is on the library panel";

}

TEST(PlainTexts, ALanguageFilesTextsWithMarkupShowAsWrittenInADialog)
{
    CHmWindowUnderTest window;
    const QString folder = QString(window.Host().DataFolder()) + "Language-markup";
    QDir().mkpath(folder);
    {
        QFile file(folder + "/vmx_de.txt");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("[Main]\nEncoding=utf-8\nLanguage=Deutsch\nLanguageID=1031;de\n\n"
                              "[PartListExportDlg]\nItem4=") +
                   kMarkup + "\n\n[ImportObjectListingDlg]\nItem1=" + kMarkup + "\n");
    }
    CHmLocalize* loc = HM_GetLoc();
    ASSERT_TRUE(loc->InitWithLanguageFile(CHmString(folder) + "/vmx_de.txt"));
    {
        CHmImportObjectsDlg dialog(window.Window());
        dialog.show();
        QApplication::processEvents();
        int seen = 0;
        for (QLabel* label : dialog.findChildren<QLabel*>())
        {
            if (!label->text().contains("Cupboard"))
                continue;
            ++seen;
            EXPECT_FALSE(ShowsMarkup(label)) << label->objectName().toStdString();
        }
        EXPECT_EQ(seen, 2) << "the source's and the separator's labels";
    }
    HM_ResetLoc();
}

// A language file whose every text is 20,000 characters long: each text is
// cut when the file is read, so the dialogs it reaches open as usual.
TEST(PlainTexts, ALanguageFileOfLongTextsIsCutWhenReadAndTheDialogOpensWithShortLabels)
{
    CHmWindowUnderTest window;
    const QString path = QString(window.Host().DataFolder()) + "vmx_long.txt";
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Main]\nEncoding=utf-8\nLanguage=Long\nLanguageID=1031;de\n");
        // "ä" is two bytes: a cut must not split it.
        const QByteArray text = QString(20000, QChar(0xE4)).toUtf8();
        for (const char* section : {"\n[PartListExportDlg]\n", "\n[ImportObjectListingDlg]\n", "\n[Messages]\n"})
        {
            file.write(section);
            for (int item = 1; item < 200; ++item)
                file.write("Item" + QByteArray::number(item) + "=" + text + "\n");
        }
    }
    CHmLocalize* loc = HM_GetLoc();
    ASSERT_TRUE(loc->InitWithLanguageFile(CHmString(path)));
    const CHmString message = loc->LocalizeMessage(1, "OK");
    EXPECT_LE(message.str().size(), CHmLocStrings::kMaxTextBytes);
    EXPECT_GT(message.str().size(), CHmLocStrings::kMaxTextBytes - 2);
    EXPECT_EQ(QString(message), QString(static_cast<int>(message.str().size() / 2), QChar(0xE4)));
    {
        CHmImportObjectsDlg dialog(window.Window());
        dialog.show();
        QApplication::processEvents();
        for (QLabel* label : dialog.findChildren<QLabel*>())
            EXPECT_LE(label->text().toUtf8().size(), qsizetype(CHmLocStrings::kMaxTextBytes) + 8)
                << label->objectName().toStdString();
    }
    HM_ResetLoc();
}
