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

#include <set>
#include <string>
#include <QTabWidget>
#include <QTextDocument>
#include <QToolTip>

#include "foundation/Utils.h"
#include "library/ImportObjectsDlg.h"
#include "mainwindow/EveryDialog.h"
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

// Hovers the widget as the toolkit does when the pointer rests on it, and
// answers the tip window that shows, or null.
QLabel* ShowToolTip(QWidget* widget)
{
    QToolTip::hideText();
    QApplication::processEvents();
    const QPoint at = widget->rect().center();
    QHelpEvent hover(QEvent::ToolTip, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &hover);
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->windowType() == Qt::ToolTip && top->isVisible())
            if (auto* label = qobject_cast<QLabel*>(top))
                return label;
    return nullptr;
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
    // The tip the hover shows reads as the caption was written.
    const QLabel* tip = ShowToolTip(plan);
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->text().contains(kMarkup)) << tip->text().toStdString();
    EXPECT_FALSE(ShowsMarkup(tip));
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

// A language file in which every text carries markup that, shown as such,
// reads a device without end: every dialog opens, each of its tool tips
// shows the text as written when hovered, and so do its labels.
TEST(PlainTexts, WithMarkupInEveryTextOfTheLanguageFileEveryDialogAndEachOfItsToolTipsShowItAsWritten)
{
    CHmWindowUnderTest window;
    const QString markup = QStringLiteral("<img src=\"/dev/zero\">");
    QFile shipped(QString(VELLOMAR_RESOURCES) + "/Language/vmx_de.txt");
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    QByteArray marked;
    int items = 0;
    for (const QByteArray& line : shipped.readAll().split('\n'))
    {
        const int equals = line.indexOf('=');
        if (line.startsWith("Item") && equals > 0)
        {
            marked += line.left(equals + 1) + markup.toUtf8() + line.mid(equals + 1) + "\n";
            ++items;
        }
        else
            marked += line + "\n";
    }
    ASSERT_GT(items, 500);
    const QString folder = QString(window.Host().DataFolder()) + "Language-marked";
    QDir().mkpath(folder);
    {
        QFile file(folder + "/vmx_de.txt");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(marked);
    }
    CHmLocalize* loc = HM_GetLoc();
    ASSERT_TRUE(loc->InitWithLanguageFile(CHmString(folder) + "/vmx_de.txt"));
    window->LocalizeApp();

    int dialogs = 0;
    int tips = 0;
    std::set<std::string> withMarkedTips;
    const auto look = [&](QWidget& top, const char* name)
    {
        top.show();
        QApplication::processEvents();
        ++dialogs;
        // What shows on each page of the window, as the user turns them.
        std::set<QWidget*> hovered;
        const auto hoverShown = [&]
        {
            for (QWidget* widget : top.findChildren<QWidget*>())
            {
                if (!widget->isVisible() || widget->toolTip().isEmpty() || !hovered.insert(widget).second)
                    continue;
                QLabel* tip = ShowToolTip(widget);
                ++tips;
                ASSERT_NE(tip, nullptr) << name << ": " << widget->objectName().toStdString();
                EXPECT_EQ(tip->text(), widget->toolTip()) << name << ": " << widget->objectName().toStdString();
                EXPECT_FALSE(ShowsMarkup(tip)) << name << ": " << widget->objectName().toStdString();
                if (widget->toolTip().contains(markup) && withMarkedTips.insert(name).second)
                {
                    QDir().mkpath(VELLOMAR_ARTEFACTS);
                    tip->grab().save(QString(VELLOMAR_ARTEFACTS) + "/tool-tip-markup-as-text-" + name + ".png");
                }
            }
        };
        hoverShown();
        for (QTabWidget* pages : top.findChildren<QTabWidget*>())
            for (int page = 0; page < pages->count(); ++page)
            {
                pages->setCurrentIndex(page);
                QApplication::processEvents();
                hoverShown();
            }
        QToolTip::hideText();
        for (QLabel* label : top.findChildren<QLabel*>())
            if (label->text().contains(markup))
                EXPECT_FALSE(ShowsMarkup(label)) << name << ": " << label->objectName().toStdString();
    };
    HmForEveryDialog(
        [&](QDialog& dialog, const char* name)
        {
            look(dialog, name);
            dialog.reject();
            QApplication::processEvents();
        });
    look(*window.Window(), "main_window");
    HM_ResetLoc();
    EXPECT_GT(dialogs, 30);
    EXPECT_GE(tips, 40) << "the hovers reached the tips";
    for (const char* name : {"sky_box_dlg", "object_properties_dlg", "main_window"})
        EXPECT_TRUE(withMarkedTips.count(name)) << name << " showed no tip from the language file";
}
