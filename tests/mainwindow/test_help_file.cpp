// The help the program ships: in each language the page its language file
// names exists, F1 opens it, every command of the window's menus is named in
// it as the menu shows it, and every link in it and every topic the program
// opens leads to a place in the page.

#include <QMenuBar>
#include <QRegularExpression>
#include <QTextDocumentFragment>

#include <set>

#include "foundation/MyIniFile.h"
#include "mainwindow/MainToolbar.h"
#include "mainwindow/MainWindowTestSupport.h"
#include "support/DesktopOpens.h"
#include "support/WaitFor.h"

namespace
{
// A menu entry as the help names it: without its mnemonic, trailing dots
// and shortcut.
QString AsNamed(QString text)
{
    // "&&" shows one ampersand; a single one marks the mnemonic.
    text = text.section(QLatin1Char('\t'), 0, 0).replace("&&", QString(QChar(0x1))).remove(QLatin1Char('&'));
    text = text.replace(QChar(0x1), QLatin1Char('&')).trimmed();
    while (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text.trimmed();
}

// The entries of the menu bar and its submenus; the entries that name files
// or library pages (recent files, samples, objects to add) change with the
// user's data and are left out, their submenus' titles kept. The recent-file
// entry names no file while there is none (greyed, under its own caption):
// then it is a command like the others.
void CollectEntries(QMenu* menu, const std::set<QMenu*>& generated, QStringList& out)
{
    for (QAction* action : menu->actions())
    {
        if (action->isSeparator() || !action->isVisible())
            continue;
        if (auto* command = dynamic_cast<CHmAction*>(action);
            command && command->GetCode() >= 8 && command->GetCode() <= 11 && command->isEnabled())
            continue;
        if (!action->text().isEmpty())
            out << AsNamed(action->text());
        if (QMenu* sub = action->menu(); sub && !generated.count(sub))
            CollectEntries(sub, generated, out);
    }
}

QString ReadPage(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}
} // namespace

TEST(HelpFile, EachLanguagesPageNamesEveryMenuCommandAndEveryLinkAndTopicLeadsIntoIt)
{
    // A later start of a user who has chosen a language and a country and
    // opened no project yet: the recent-file entry shows its caption.
    CHmWindowUnderTest window({"vellomar"}, [](CHmTestHost&) {
        CHmIniWriter config(CHmOptions::GetSettingsFilePath());
        ASSERT_TRUE(config.IsOpened());
        config.StartSection("Options");
        config.WriteInteger("Language", 1033);
        config.WriteString("Country", "US");
        ASSERT_TRUE(config.Close());
    });
    window->show();
    ASSERT_TRUE(HmWaitFor([&] { return window->IsLateStartDone(); }, 8000));
    CHmDesktopOpens opened;
    const struct
    {
        int id;
        const char* page;
        const char* helpCommand;
        const char* recentFile;
    } languages[] = {{1031, "VelLom_de.html", "Hilfedatei anzeigen", "Zuletzt geöffnete Datei"},
                     {1036, "VelLom_fr.html", "Afficher l'aide", "Fichier récent"},
                     // Last, so that the tests after this one find English selected.
                     {1033, "VelLom.html", "View Help File", "Recent File"}};
    for (const auto& language : languages)
    {
        SCOPED_TRACE(language.page);
        ASSERT_TRUE(HM_GetLoc()->SelectLanguageID(language.id));
        window->LocalizeApp();
        const QString path = QString(window.Core()->m_sDataFolder) + language.page;
        const QString page = ReadPage(path);
        ASSERT_FALSE(page.isEmpty()) << path.toStdString();

        // F1 as the Help menu offers it opens this page, not a message.
        CHmAction* help = window->GetMainToolbar()->FindAction(116);
        ASSERT_NE(help, nullptr);
        EXPECT_EQ(AsNamed(help->text()), language.helpCommand);
        opened.Clear();
        const size_t boxes = window.Host().MsgBoxes().size();
        help->trigger();
        ASSERT_EQ(opened.Opened().size(), 1u);
        EXPECT_EQ(opened.Opened()[0].toLocalFile(), QFileInfo(path).absoluteFilePath());
        EXPECT_EQ(window.Host().MsgBoxes().size(), boxes);

        // Every entry of the menus, in this language, by its own name.
        const std::set<QMenu*> generated{window->m_pSamplesMenu, window->m_pCreateObjectPopup};
        QStringList entries;
        for (QAction* top : window->menuBar()->actions())
            if (QMenu* menu = top->menu())
            {
                entries << AsNamed(top->text());
                CollectEntries(menu, generated, entries);
            }
        EXPECT_GT(entries.size(), 80);
        // No project opened yet: the recent-file entry stands greyed under
        // its caption, and is among the entries the page names.
        CHmAction* recent = window->GetMainToolbar()->FindAction(8);
        ASSERT_NE(recent, nullptr);
        EXPECT_FALSE(recent->isEnabled());
        EXPECT_EQ(AsNamed(recent->text()), QString::fromUtf8(language.recentFile));
        EXPECT_TRUE(entries.contains(QString::fromUtf8(language.recentFile))) << entries.join(" | ").toStdString();
        const QString text = QTextDocumentFragment::fromHtml(page).toPlainText();
        QStringList missing;
        for (const QString& entry : entries)
            if (!text.contains(entry))
                missing << entry;
        EXPECT_TRUE(missing.isEmpty()) << missing.join(" | ").toStdString();

        // Every link within the page, and every topic a dialog or editor opens.
        std::set<QString> anchors;
        const QRegularExpression id(QStringLiteral(" id=\"([^\"]+)\""));
        for (auto match = id.globalMatch(page); match.hasNext();)
            anchors.insert(match.next().captured(1));
        const QRegularExpression href(QStringLiteral(" href=\"([^\"]*)\""));
        for (auto match = href.globalMatch(page); match.hasNext();)
        {
            const QString target = match.next().captured(1);
            ASSERT_TRUE(target.startsWith('#')) << target.toStdString();
            EXPECT_TRUE(anchors.count(target.mid(1))) << target.toStdString();
        }
        for (int topic = 1; topic <= 40; ++topic)
        {
            opened.Clear();
            window.Core()->OpenHelpTopic(topic);
            ASSERT_EQ(opened.Opened().size(), 1u) << topic;
            const QUrl& url = opened.Opened()[0];
            EXPECT_EQ(url.toLocalFile(), QFileInfo(path).absoluteFilePath()) << topic;
            if (url.hasFragment())
                EXPECT_TRUE(anchors.count(url.fragment())) << url.toString().toStdString();
        }
    }
}
