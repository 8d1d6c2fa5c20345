// The project browser: the folder's project files are listed at once with
// default pictures, the icon cache's readers fill in the thumbnails off the
// GUI thread, and closing the browser returns after the readers ended. A
// folder of hostile and cut files, made here, fails each thumbnail cleanly.
// Open, Delete and Rename act on the selected file. A picture of the browser
// with its thumbnails goes to the artefacts.

#include "mainwindow/PanelTestSupport.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QListView>
#include <QMenu>
#include <QPaintEvent>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTreeView>
#include <QWheelEvent>
#include <QScrollBar>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "document/Floor.h"
#include "foundation/Options.h"
#include "foundation/Units.h"
#include "foundation/Utils.h"
#include "project/IconCache.h"
#include "project/ProjectBrowserDlg.h"
#include "support/PipeTrap.h"

namespace
{
const std::string kArchiveHeader = "[Room]\nFileVersion=1110\nEncoding=utf-8\nCompression=zlib\n\n";

std::string StoredEntry(const std::string& name, const std::string& bytes)
{
    return "[File]\nName=" + name + "\nDataSize=" + std::to_string(bytes.size()) + "\n" + bytes + "\n\n";
}

// Lets queued signals in; the guard only ends a broken run.
bool WaitFor(const std::function<bool()>& done)
{
    QElapsedTimer guard;
    guard.start();
    while (!done() && guard.elapsed() < 120000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

QImage ImageOf(const QVariant& decoration)
{
    return decoration.value<QIcon>().pixmap(128, 128).toImage().convertToFormat(QImage::Format_ARGB32);
}

int EntriesIn(const CHmString& folder)
{
    return static_cast<int>(QDir(QString(folder)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size());
}

// Shows a widget's events to a function before the widget gets them.
class CHmEventProbe : public QObject
{
public:
    CHmEventProbe(QObject* watched, std::function<void(QEvent*)> look) : m_fnLook(std::move(look))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        m_fnLook(event);
        return false;
    }

private:
    std::function<void(QEvent*)> m_fnLook;
};

long PeakResidentKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}
} // namespace

class ProjectBrowserDlg : public AppCoreTest
{
protected:
    ProjectBrowserDlg()
    {
        Q_INIT_RESOURCE(vellomar);
        // A small furnished project, saved once and copied where needed.
        m_pCore->StartNewProject(500, 300, CHmUnits::eCentimeter, false);
        AddPart(100, 100)->m_dWidth = 120;
        AddPart(300, 200)->m_dWidth = 80;
        m_sFolder = m_Host.DocsFolder() + "projects/";
        QDir().mkpath(QString(m_sFolder));
        m_pCore->m_sProjectPath = m_sFolder + "plan.vep";
        EXPECT_TRUE(m_pCore->SaveMainProject());
        m_sProject = CHmTestHost::ReadFile(m_pCore->m_sProjectPath);
        HM_GetOptions()->sLastOpenFolder = m_sFolder;
    }
    ~ProjectBrowserDlg() override { EXPECT_FALSE(g_pIconReader && g_pIconReader->ReadersRunning()); }

    // A file in the browsed folder.
    QString Write(const std::string& name, const std::string& bytes)
    {
        const QString path = QString(m_sFolder) + QString::fromStdString(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
        return path;
    }
    // The list's rows under its root once the model has read the folder.
    static int ListedRows(CHmProjectBrowserDlg& dialog)
    {
        auto* list = dialog.findChild<QListView*>("lstFiles");
        return dialog.FileModel()->rowCount(list->rootIndex());
    }
    // Each path's item shows a picture other than the default one.
    static bool ThumbnailsShown(CHmProjectBrowserDlg& dialog, const std::set<QString>& paths)
    {
        const QImage fallback = ImageOf(CHmIconCache::defaultIcon("x.vep"));
        CHmThumbFileSystemModel* model = dialog.FileModel();
        for (const QString& path : paths)
            if (ImageOf(model->data(model->index(path), Qt::DecorationRole)) == fallback)
                return false;
        return true;
    }
    static QModelIndex Select(CHmProjectBrowserDlg& dialog, const QString& path)
    {
        auto* list = dialog.findChild<QListView*>("lstFiles");
        const QModelIndex index = dialog.FileModel()->index(path);
        list->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
        return index;
    }
    // The process's icon cache, made ahead of the dialog that would make it.
    static CHmIconCache* IconReader()
    {
        if (!g_pIconReader)
            g_pIconReader = new CHmIconCache();
        return g_pIconReader;
    }
    static QAction* MenuAction(CHmProjectBrowserDlg& dialog, int position)
    {
        return dialog.ContextMenu()->actions().at(position);
    }

    CHmString m_sFolder;
    std::string m_sProject;
};

TEST_F(ProjectBrowserDlg, FiveHundredProjectsAreListedAtOnceAndTheirThumbnailsFillInFromTheReaders)
{
    std::set<QString> expected;
    for (int i = 0; i < 500; ++i)
        expected.insert(Write("plan-" + std::to_string(i) + ".vep", m_sProject));
    expected.insert(QString(m_sFolder + "plan.vep"));
    Write("notes.txt", "not a project");

    std::set<QString> arrived;
    // Written by the readers themselves, so atomic.
    std::atomic<bool> drawnOnTheGuiThread{false};
    {
        // Listening before the dialog starts the readers: a thumbnail read
        // while the dialog is still being built is heard too.
        QObject listener;
        QObject::connect(
            IconReader(), &CHmIconCache::iconReadingFinished, &listener,
            [&](const QString&) {
                if (QThread::currentThread() == qApp->thread())
                    drawnOnTheGuiThread = true;
            },
            Qt::DirectConnection);
        QObject::connect(IconReader(), &CHmIconCache::iconReadingFinished, &listener,
                         [&](const QString& path) { arrived.insert(path); });
        CHmProjectBrowserDlg dialog(nullptr, nullptr);
        dialog.show();
        EXPECT_EQ(dialog.windowTitle(), "Browse");
        EXPECT_TRUE(g_pIconReader->ReadersRunning());
        ASSERT_TRUE(WaitFor([&] { return ListedRows(dialog) == 501; })) << ListedRows(dialog);

        // Every listed item shows its thumbnail in the end.
        EXPECT_TRUE(WaitFor([&] { return ThumbnailsShown(dialog, expected); }));
        CHmThumbFileSystemModel* model = dialog.FileModel();
        EXPECT_TRUE(WaitFor([&] { return arrived.size() >= expected.size(); }));
        for (const QString& path : expected)
            EXPECT_TRUE(arrived.count(path)) << path.toStdString();

        // The label: the name, then the size and the date.
        const QStringList label = model->data(model->index(QString(m_sFolder + "plan-7.vep"))).toString().split('\n');
        ASSERT_EQ(label.size(), 2);
        EXPECT_EQ(label[0], "plan-7.vep");
        EXPECT_TRUE(label[1].contains("; ")) << label[1].toStdString();

        QDir().mkpath(VELLOMAR_ARTEFACTS);
        EXPECT_TRUE(dialog.grab().save(QString(VELLOMAR_ARTEFACTS) + "/project-browser-500.png"));
    }
    EXPECT_FALSE(drawnOnTheGuiThread);
    EXPECT_FALSE(g_pIconReader->ReadersRunning()) << "closing the browser waits for its readers";
}

// The list paints a project with the default picture while its thumbnail is
// drawn; once the thumbnail is ready that item is painted again, without the
// list being scrolled or asked for anything.
TEST_F(ProjectBrowserDlg, AnItemPaintedBeforeItsThumbnailWasReadyIsRepaintedWhenItIs)
{
    const QString plan = QString(m_sFolder + "plan.vep");
    std::atomic<bool> stored{false};
    QObject listener;
    QObject::connect(
        IconReader(), &CHmIconCache::iconReadingFinished, &listener,
        [&](const QString& path) {
            if (path == plan)
                stored = true;
        },
        Qt::DirectConnection);
    CHmProjectBrowserDlg dialog(nullptr, nullptr);
    // Held until the item has been painted with the default picture.
    g_pIconReader->stopThreads();
    auto* list = dialog.findChild<QListView*>("lstFiles");
    bool paintedBefore = false;
    bool repaintedAfter = false;
    CHmEventProbe probe(list->viewport(), [&](QEvent* event) {
        if (event->type() != QEvent::Paint)
            return;
        const QModelIndex item = dialog.FileModel()->index(plan);
        if (!item.isValid() || !static_cast<QPaintEvent*>(event)->rect().intersects(list->visualRect(item)))
            return;
        (stored ? repaintedAfter : paintedBefore) = true;
    });
    dialog.show();
    ASSERT_TRUE(WaitFor([&] { return paintedBefore; }));
    EXPECT_TRUE(g_pIconReader->Queue().contains(plan)) << "the painted item was not asked for";
    // The list at rest before the readers go on.
    QElapsedTimer rest;
    rest.start();
    while (rest.elapsed() < 300)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    g_pIconReader->startThreads();
    EXPECT_TRUE(WaitFor([&] { return repaintedAfter; })) << (stored ? "drawn but not repainted" : "not drawn");
    EXPECT_TRUE(ThumbnailsShown(dialog, {plan}));
}

TEST_F(ProjectBrowserDlg, HostileAndCutFilesFailTheirThumbnailsCleanlyAndTheBrowserClosesAtOnce)
{
    std::set<QString> regular;
    // The fuzzers' own seeds.
    for (const char* corpus : {"projectload", "archiveload"})
    {
        const QDir seeds(QString(VELLOMAR_RESOURCES) + "/../fuzz/corpus/" + corpus);
        for (const QString& name : seeds.entryList(QDir::Files))
            regular.insert(Write(std::string(corpus) + "-" + name.toStdString() + ".vep",
                                 CHmTestHost::ReadFile(CHmString(seeds.filePath(name)))));
    }
    EXPECT_GE(regular.size(), 5u);
    // Cut at every 97th byte, plain and as an archive.
    const CHmString archivePath = m_sFolder + "whole-archive.vep";
    ASSERT_TRUE(m_pProject->SaveToFile(archivePath, true, nullptr));
    regular.insert(QString(archivePath));
    const std::string archive = CHmTestHost::ReadFile(archivePath);
    for (size_t cut = 0; cut < m_sProject.size(); cut += 97)
        regular.insert(Write("cut-" + std::to_string(cut) + ".vep", m_sProject.substr(0, cut)));
    for (size_t cut = 7; cut < archive.size(); cut += 97)
        regular.insert(Write("cut-archive-" + std::to_string(cut) + ".vep", archive.substr(0, cut)));
    // Noise, zeros, a main text announced far above any real one, archives
    // nested without end and more floors than any project has.
    std::string noise(8192, '\0');
    unsigned seed = 12345;
    for (char& c : noise)
        c = static_cast<char>((seed = seed * 1103515245u + 12345u) >> 16);
    regular.insert(Write("noise.vep", noise));
    regular.insert(Write("zeros.mst", std::string(65536, '\0')));
    regular.insert(Write("bomb.vep", kArchiveHeader + "[File]\nName=project.vep\nUncpSize=" +
                                         std::to_string(300 << 20) + "\nDataSize=10\n0123456789\n\n"));
    std::string deep = "[Room]\nFileVersion=1110\n[Floor]\n[EndFloor]\n";
    for (int level = 0; level < 200; ++level)
        deep = kArchiveHeader + StoredEntry("level" + std::to_string(level) + ".vep", deep);
    regular.insert(Write("deep.vep", deep));
    std::string floors = "[Room]\nFileVersion=1110\n";
    for (int i = 0; i < 100000; ++i)
        floors += "[Floor]\n[EndFloor]\n";
    regular.insert(Write("floors.vep", floors));
    regular.insert(Write("object.veo", "[Part0]\nWidth=1e308\nHeight=-1e308\nPosX=nan\n"));
    // A project whose floor picture is a pipe beside its folder or a
    // terminal far above it: its thumbnail is drawn without either.
    QDir().mkpath(QString(m_sFolder + "../pipes"));
    CHmPipeTrap picturePipe(std::string(m_sFolder.c_str()) + "../pipes/floor.png");
    ASSERT_TRUE(picturePipe.Made());
    {
        std::string twoRooms = CHmTestHost::ReadFile(CHmString(VELLOMAR_TEST_DATA) + "/project-two-rooms.vep");
        const size_t at = twoRooms.find("two-rooms-floor.png");
        ASSERT_NE(at, std::string::npos);
        std::string ptmx = twoRooms;
        twoRooms.replace(at, std::strlen("two-rooms-floor.png"), "../pipes/floor.png");
        ptmx.replace(at, std::strlen("two-rooms-floor.png"), "../../../../../../../../../../dev/ptmx");
        regular.insert(Write("picture-pipe.vep", twoRooms));
        regular.insert(Write("picture-ptmx.vep", ptmx));
    }
    // Names of project files that are no regular files: none may be read.
    const QString pipe = QString(m_sFolder + "pipe.vep");
    ASSERT_EQ(mkfifo(pipe.toLocal8Bit().constData(), 0600), 0);
    ASSERT_EQ(symlink("/dev/zero", (m_sFolder + "zero.vep").c_str()), 0);
    ASSERT_EQ(symlink("/nowhere/at/all.vep", (m_sFolder + "dangling.vep").c_str()), 0);
    QDir().mkpath(QString(m_sFolder + "folder.vep"));

    const int unpackedBefore = EntriesIn(CHmUtils::GetProjectsTempPath());
    const long peakBefore = PeakResidentKiB();
    std::set<QString> arrived;
    {
        QObject listener;
        QObject::connect(IconReader(), &CHmIconCache::iconReadingFinished, &listener,
                         [&](const QString& path) { arrived.insert(path); });
        CHmProjectBrowserDlg dialog(nullptr, nullptr);
        // A pipe that takes a file's place after the listing is not read either.
        g_pIconReader->fileIcon(pipe);
        dialog.show();
        ASSERT_TRUE(WaitFor([&] { return ListedRows(dialog) == static_cast<int>(regular.size()) + 1; }))
            << ListedRows(dialog) << " rows for " << regular.size() + 1 << " files";
        // What cannot be loaded is drawn as the empty project the loader
        // leaves. The list asks for the pictures it paints; each file is
        // asked for here as though scrolled to.
        CHmThumbFileSystemModel* model = dialog.FileModel();
        EXPECT_TRUE(WaitFor([&] {
            bool all = true;
            for (const QString& path : regular)
                if (!arrived.count(path))
                {
                    model->data(model->index(path), Qt::DecorationRole);
                    all = false;
                }
            return all;
        }));
        EXPECT_TRUE(dialog.isVisible());
    }
    for (const char* name : {"pipe.vep", "zero.vep", "dangling.vep", "folder.vep"})
        EXPECT_FALSE(arrived.count(QString(m_sFolder + name))) << name;
    EXPECT_FALSE(picturePipe.ReaderWaited()) << "a thumbnail's reader waited in the pipe";
    EXPECT_EQ(EntriesIn(CHmUtils::GetProjectsTempPath()), unpackedBefore) << "what archives unpacked is removed";
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    EXPECT_LT(PeakResidentKiB() - peakBefore, 512 * 1024) << "KiB more at the peak";
#else
    (void)peakBefore;
#endif
}

TEST_F(ProjectBrowserDlg, ADoubleClickOpensThroughTheWindowAndClosesOnlyWhenTheOpenSucceeded)
{
    const QString plan = QString(m_sFolder + "plan.vep");
    QStringList opened;
    bool succeeds = false;
    CHmProjectBrowserDlg dialog(nullptr, [&](const CHmString& path) {
        opened << QString(path);
        return succeeds;
    });
    dialog.show();
    ASSERT_TRUE(WaitFor([&] { return ListedRows(dialog) == 1; }));
    auto* list = dialog.findChild<QListView*>("lstFiles");
    const QModelIndex index = dialog.FileModel()->index(plan);
    Q_EMIT list->doubleClicked(index);
    EXPECT_TRUE(dialog.isVisible()) << "a file that cannot be opened leaves the browser open";
    succeeds = true;
    // Open of the menu acts on the selection, and on nothing without one.
    MenuAction(dialog, 0)->trigger();
    EXPECT_EQ(opened.size(), 1);
    Select(dialog, plan);
    MenuAction(dialog, 0)->trigger();
    EXPECT_EQ(opened, (QStringList{plan, plan}));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
}

// The list reads its folder on a thread of its own and reads it again when
// the folder changes: what the menu or another program does shows up.
TEST_F(ProjectBrowserDlg, TheListIsInNameOrderWhateverTheCaseAndFollowsFilesThatComeGoOrAreRenamedWhileItIsOpen)
{
    for (const char* name : {"Kitchen.vep", "hall.vep", "zone.veo", "old.mst", "notes.txt", ".hidden.vep"})
        Write(name, m_sProject);
    CHmProjectBrowserDlg dialog(nullptr, nullptr);
    dialog.show();
    CHmThumbFileSystemModel* model = dialog.FileModel();
    const auto names = [&] {
        QStringList listed;
        for (int row = 0; row < model->rowCount(); ++row)
            listed << model->fileInfo(model->index(row, 0)).fileName();
        return listed;
    };
    ASSERT_TRUE(WaitFor([&] { return ListedRows(dialog) == 5; })) << names().join(' ').toStdString();
    EXPECT_EQ(names(), (QStringList{"hall.vep", "Kitchen.vep", "old.mst", "plan.vep", "zone.veo"}));

    // Deleted from the menu, written by another program, renamed there.
    Select(dialog, QString(m_sFolder + "hall.vep"));
    m_Host.QueueMsgBoxAnswer(HM_MSG_YES);
    MenuAction(dialog, 1)->trigger();
    Write("new.vep", m_sProject);
    ASSERT_TRUE(QFile::rename(QString(m_sFolder + "zone.veo"), QString(m_sFolder + "a-zone.veo")));
    EXPECT_TRUE(WaitFor([&] {
        return names() == QStringList{"a-zone.veo", "Kitchen.vep", "new.vep", "old.mst", "plan.vep"};
    })) << names().join(' ').toStdString();
    // Saved again, as the program saves (a new file put in the old one's
    // place), it shows its new size.
    const QString before = model->data(model->index(QString(m_sFolder + "new.vep"))).toString();
    const QString saved = Write("new.vep.part", m_sProject + std::string(300000, '\n'));
    ASSERT_EQ(std::rename(saved.toLocal8Bit().constData(), (m_sFolder + "new.vep").c_str()), 0);
    EXPECT_TRUE(WaitFor([&] { return model->data(model->index(QString(m_sFolder + "new.vep"))).toString() != before; }))
        << before.toStdString();
}

TEST_F(ProjectBrowserDlg, TheMenuDeletesOnlyAfterYesAndRenamesKeepingTheWholeExtension)
{
    const QString old = Write("plan.old.vep", m_sProject);
    const QString plan = QString(m_sFolder + "plan.vep");
    CHmProjectBrowserDlg dialog(nullptr, nullptr);
    dialog.show();
    ASSERT_TRUE(WaitFor([&] { return ListedRows(dialog) == 2; }));
    QStringList texts;
    for (QAction* action : dialog.ContextMenu()->actions())
        texts << action->text();
    EXPECT_EQ(texts, (QStringList{"Open", "Delete...", "Rename..."}));
    EXPECT_EQ(dialog.ContextMenu()->defaultAction(), MenuAction(dialog, 0));

    // Renaming plan.old.vep proposes plan; the typed name keeps ".old.vep".
    Select(dialog, old);
    QString proposed;
    HmAnswerNextDialog([&](QInputDialog* input) {
        proposed = input->textValue();
        input->setTextValue("N");
        input->accept();
    });
    MenuAction(dialog, 2)->trigger();
    EXPECT_EQ(proposed, "plan");
    EXPECT_FALSE(QFile::exists(old));
    EXPECT_TRUE(QFile::exists(QString(m_sFolder + "N.old.vep")));
    // Cancelled, nothing changes.
    Select(dialog, plan);
    HmAnswerNextDialog([](QInputDialog* input) { input->reject(); });
    MenuAction(dialog, 2)->trigger();
    EXPECT_TRUE(QFile::exists(plan));

    // No keeps the file, Yes deletes it.
    m_Host.QueueMsgBoxAnswer(HM_MSG_NO);
    MenuAction(dialog, 1)->trigger();
    EXPECT_TRUE(QFile::exists(plan));
    ASSERT_EQ(m_Host.MsgBoxes().size(), 1u);
    EXPECT_EQ(m_Host.MsgBoxes()[0].message, "plan.vep\n\nAre you sure to delete the file?");
    EXPECT_EQ(m_Host.MsgBoxes()[0].title, "Warning");
    EXPECT_EQ(m_Host.MsgBoxes()[0].flags, 0x302u);
    EXPECT_EQ(m_Host.MsgBoxes()[0].defaultButton, HmMsgButton_No);
    m_Host.QueueMsgBoxAnswer(HM_MSG_YES);
    MenuAction(dialog, 1)->trigger();
    EXPECT_FALSE(QFile::exists(plan));
    // Without a selection the menu asks nothing.
    dialog.findChild<QListView*>("lstFiles")->selectionModel()->clear();
    MenuAction(dialog, 1)->trigger();
    EXPECT_EQ(m_Host.MsgBoxes().size(), 2u);
}

TEST_F(ProjectBrowserDlg, ARenameToANameWithASlashIsRefusedAndTheFileStaysWhereItIs)
{
    const QString plan = QString(m_sFolder + "plan.vep");
    CHmProjectBrowserDlg dialog(nullptr, nullptr);
    dialog.show();
    ASSERT_TRUE(WaitFor([&] { return ListedRows(dialog) == 1; }));
    // A folder the name could otherwise move the file into.
    ASSERT_TRUE(QDir().mkpath(QString(m_sFolder + "sub")));
    for (const char* typed : {"../up", "sub/inner", "/tmp/away"})
    {
        Select(dialog, plan);
        HmAnswerNextDialog([&](QInputDialog* input) {
            input->setTextValue(typed);
            input->accept();
        });
        MenuAction(dialog, 2)->trigger();
        EXPECT_TRUE(QFile::exists(plan)) << typed;
    }
    EXPECT_FALSE(QFile::exists(QString(m_sFolder + "../up.vep")));
    EXPECT_FALSE(QFile::exists(QString(m_sFolder + "sub/inner.vep")));
    ASSERT_EQ(m_Host.MsgBoxes().size(), 3u);
    EXPECT_EQ(m_Host.MsgBoxes()[0].message, "A file name cannot contain \"/\".");
    EXPECT_EQ(m_Host.MsgBoxes()[0].title, "Error");
}

TEST_F(ProjectBrowserDlg, AClickInTheTreeShowsThatFolderAndOtherKindsOfFilesAreHidden)
{
    Write("other/room.veo", "[Part0]\nWidth=50\n");
    Write("other/library.vel", "x");
    Write("other/readme.txt", "x");
    CHmProjectBrowserDlg dialog(nullptr, nullptr);
    dialog.show();
    auto* tree = dialog.findChild<QTreeView*>("treeDirs");
    auto* dirs = qobject_cast<CHmFolderTreeModel*>(tree->model());
    ASSERT_TRUE(dirs);
    EXPECT_EQ(QDir(dirs->filePath(tree->currentIndex())), QDir(QString(m_sFolder)));
    for (int column = 1; column < dirs->columnCount(); ++column)
        EXPECT_TRUE(tree->isColumnHidden(column)) << column;
    ASSERT_TRUE(WaitFor([&] { return ListedRows(dialog) == 1; }));
    // Opened in the tree, the folder shows its subfolder only.
    tree->expand(tree->currentIndex());
    ASSERT_TRUE(WaitFor([&] { return dirs->rowCount(tree->currentIndex()) == 1; }));
    EXPECT_EQ(dirs->fileName(dirs->index(0, 0, tree->currentIndex())), "other");
    const QString other = QString(m_sFolder + "other");
    Q_EMIT tree->clicked(dirs->index(other));
    ASSERT_TRUE(WaitFor([&] { return ListedRows(dialog) == 1 && QDir(dialog.FileModel()->filePath(
                                          dialog.findChild<QListView*>("lstFiles")->rootIndex())) == QDir(other); }));
    const QModelIndex only = dialog.FileModel()->index(0, 0, dialog.findChild<QListView*>("lstFiles")->rootIndex());
    EXPECT_EQ(dialog.FileModel()->fileInfo(only).fileName(), "room.veo");
}

// The tree reads a folder when it opens it; a folder asked for before (the
// current one's chain) is kept, once, among the subfolders read.
TEST_F(ProjectBrowserDlg, TheTreeListsAFoldersSubfoldersInNameOrderOnceEachWithoutHiddenOnesOrFiles)
{
    for (const char* name : {"gamma", "Beta", "alpha", ".hidden"})
        ASSERT_TRUE(QDir().mkpath(QString(m_sFolder + name)));
    Write("gamma/inside.vep", m_sProject);
    CHmProjectBrowserDlg dialog(nullptr, nullptr);
    dialog.show();
    auto* tree = dialog.findChild<QTreeView*>("treeDirs");
    auto* dirs = qobject_cast<CHmFolderTreeModel*>(tree->model());
    ASSERT_TRUE(dirs);
    const QModelIndex folder = tree->currentIndex();
    EXPECT_FALSE(dirs->IsRead(folder)) << "read before it was opened";
    dirs->index(QString(m_sFolder + "gamma"));
    EXPECT_EQ(dirs->rowCount(folder), 1);
    tree->expand(folder);
    ASSERT_TRUE(WaitFor([&] { return dirs->IsRead(folder); }));
    QStringList names;
    for (int row = 0; row < dirs->rowCount(folder); ++row)
    {
        const QModelIndex child = dirs->index(row, 0, folder);
        names << dirs->fileName(child);
        EXPECT_EQ(child.row(), row);
        EXPECT_EQ(dirs->parent(child), folder);
    }
    EXPECT_EQ(names, (QStringList{"alpha", "Beta", "gamma"}));
    EXPECT_EQ(dirs->index(QString(m_sFolder + "gamma")), dirs->index(2, 0, folder));
    EXPECT_EQ(QDir(dirs->filePath(dirs->index(2, 0, folder))), QDir(QString(m_sFolder + "gamma")));
}

// Folders another program makes, removes or renames while the browser is
// open show up in the folders the tree has read, as rows that come and go:
// the item the user clicked and the folders opened stay as they were.
TEST_F(ProjectBrowserDlg, TheTreeFollowsFoldersMadeRemovedOrRenamedInTheFoldersItOpenedAndKeepsItsCurrentAndOpenOnes)
{
    for (const char* name : {"alpha", "gamma/inner", "omega", "zeta/deep"})
        ASSERT_TRUE(QDir().mkpath(QString(m_sFolder + name)));
    CHmProjectBrowserDlg dialog(nullptr, nullptr);
    dialog.show();
    auto* tree = dialog.findChild<QTreeView*>("treeDirs");
    auto* dirs = qobject_cast<CHmFolderTreeModel*>(tree->model());
    ASSERT_TRUE(dirs);
    const QPersistentModelIndex folder = tree->currentIndex();
    // The subfolders' names; a row or a parent out of step is marked.
    const auto names = [&](const QModelIndex& parent) {
        QStringList listed;
        for (int row = 0; row < dirs->rowCount(parent); ++row)
        {
            const QModelIndex child = dirs->index(row, 0, parent);
            listed << dirs->fileName(child);
            if (child.row() != row || dirs->parent(child) != parent ||
                dirs->index(dirs->filePath(child)) != child)
                listed << "(out of step)";
        }
        return listed;
    };
    // Opened with the arrow key, as a person does.
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_Right);
    ASSERT_TRUE(WaitFor([&] { return names(folder) == QStringList{"alpha", "gamma", "omega", "zeta"}; }))
        << names(folder).join(' ').toStdString();
    // gamma clicked (the list shows it) and opened; zeta opened; alpha,
    // opened too, has no subfolder.
    const QPersistentModelIndex gamma = dirs->index(QString(m_sFolder + "gamma"));
    const QPersistentModelIndex zeta = dirs->index(QString(m_sFolder + "zeta"));
    const QPersistentModelIndex alpha = dirs->index(QString(m_sFolder + "alpha"));
    // Folders that come and go in a watched /tmp move the rows: gamma is
    // brought into sight just before the click, as a person clicks what
    // they see.
    QCoreApplication::processEvents();
    tree->scrollTo(gamma);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualRect(gamma).center());
    ASSERT_EQ(dirs->filePath(tree->currentIndex()), QString(m_sFolder + "gamma"));
    ASSERT_TRUE(WaitFor([&] { return QDir(dialog.FileModel()->rootPath()) == QDir(QString(m_sFolder + "gamma")); }));
    QTest::keyClick(tree, Qt::Key_Right);
    tree->expand(zeta);
    tree->expand(alpha);
    ASSERT_TRUE(WaitFor([&] { return names(gamma) == QStringList{"inner"} && names(zeta) == QStringList{"deep"} &&
                                     dirs->IsRead(alpha); }));
    EXPECT_FALSE(dirs->hasChildren(alpha));
    const auto keptAsTheUserLeftIt = [&] {
        EXPECT_EQ(dirs->filePath(tree->currentIndex()), QString(m_sFolder + "gamma"));
        EXPECT_TRUE(tree->selectionModel()->isSelected(tree->currentIndex()));
        for (const QPersistentModelIndex& open : {folder, gamma})
            EXPECT_TRUE(tree->isExpanded(open)) << dirs->filePath(open).toStdString();
    };

    // Made: before the clicked one, inside it and inside the empty one.
    for (const char* name : {"beta", "gamma/second", "alpha/first"})
        ASSERT_TRUE(QDir().mkpath(QString(m_sFolder + name)));
    EXPECT_TRUE(WaitFor([&] {
        return names(folder) == QStringList{"alpha", "beta", "gamma", "omega", "zeta"} &&
               names(gamma) == QStringList{"inner", "second"} && names(alpha) == QStringList{"first"};
    })) << names(folder).join(' ').toStdString() << " / " << names(gamma).join(' ').toStdString();
    keptAsTheUserLeftIt();
    EXPECT_TRUE(tree->isExpanded(alpha));

    // Removed (an opened one with what it holds) and renamed.
    ASSERT_TRUE(QDir(QString(m_sFolder + "zeta")).removeRecursively());
    ASSERT_TRUE(QDir().rmdir(QString(m_sFolder + "beta")));
    ASSERT_TRUE(QDir().rename(QString(m_sFolder + "gamma/inner"), QString(m_sFolder + "gamma/a-inner")));
    ASSERT_TRUE(QDir().rename(QString(m_sFolder + "omega"), QString(m_sFolder + "delta")));
    EXPECT_TRUE(WaitFor([&] {
        return names(folder) == QStringList{"alpha", "delta", "gamma"} &&
               names(gamma) == QStringList{"a-inner", "second"};
    })) << names(folder).join(' ').toStdString() << " / " << names(gamma).join(' ').toStdString();
    EXPECT_FALSE(zeta.isValid());
    keptAsTheUserLeftIt();

    // The clicked folder removed and made anew at once: it stays, and what
    // is made in the new one shows.
    ASSERT_TRUE(QDir(QString(m_sFolder + "alpha")).removeRecursively());
    ASSERT_TRUE(QDir(QString(m_sFolder + "gamma")).removeRecursively());
    ASSERT_TRUE(QDir().mkpath(QString(m_sFolder + "gamma")));
    EXPECT_TRUE(WaitFor([&] { return names(folder) == QStringList{"delta", "gamma"} && names(gamma).isEmpty(); }))
        << names(folder).join(' ').toStdString();
    ASSERT_TRUE(QDir().mkpath(QString(m_sFolder + "gamma/again")));
    EXPECT_TRUE(WaitFor([&] { return gamma.isValid() && names(gamma) == QStringList{"again"}; }));
    keptAsTheUserLeftIt();
    QDir().mkpath(VELLOMAR_ARTEFACTS);
    EXPECT_TRUE(dialog.grab().save(QString(VELLOMAR_ARTEFACTS) + "/project-browser-tree.png"));
}

// A hidden folder is not listed, but the one the browser starts in (a last
// folder below ~/.local, say) stays when its parent is read again.
TEST_F(ProjectBrowserDlg, AHiddenFolderTheBrowserStartedInStaysWhenItsParentChangesAndGoesWhenItIsRemoved)
{
    const QString hidden = QString(m_sFolder + ".hidden/plans");
    ASSERT_TRUE(QDir().mkpath(hidden));
    HM_GetOptions()->sLastOpenFolder = CHmString(hidden);
    CHmProjectBrowserDlg dialog(nullptr, nullptr);
    dialog.show();
    auto* tree = dialog.findChild<QTreeView*>("treeDirs");
    auto* dirs = qobject_cast<CHmFolderTreeModel*>(tree->model());
    ASSERT_TRUE(dirs);
    ASSERT_EQ(dirs->filePath(tree->currentIndex()), hidden);
    const QPersistentModelIndex folder = dirs->index(QString(m_sFolder));
    tree->expand(folder);
    ASSERT_TRUE(WaitFor([&] { return dirs->IsRead(folder); }));
    ASSERT_TRUE(QDir().mkpath(QString(m_sFolder + "made")));
    const auto names = [&] {
        QStringList listed;
        for (int row = 0; row < dirs->rowCount(folder); ++row)
            listed << dirs->fileName(dirs->index(row, 0, folder));
        return listed;
    };
    EXPECT_TRUE(WaitFor([&] { return names().contains("made"); })) << names().join(' ').toStdString();
    EXPECT_EQ(names(), (QStringList{".hidden", "made"}));
    EXPECT_EQ(dirs->filePath(tree->currentIndex()), hidden);
    ASSERT_TRUE(QDir(QString(m_sFolder + ".hidden")).removeRecursively());
    EXPECT_TRUE(WaitFor([&] { return names() == QStringList{"made"}; })) << names().join(' ').toStdString();
}

// The folders read above the current one push it down, and the tree keeps it
// in sight; once the user has moved about the tree, folders that come or go
// in the folders it read (other programs' folders in a watched /tmp, say)
// leave the tree where the user put it.
TEST_F(ProjectBrowserDlg, TheTreeKeepsItsCurrentFolderInSightUntilTheUserScrollsItAndThenStaysWhereTheUserPutIt)
{
    CHmProjectBrowserDlg dialog(nullptr, nullptr);
    dialog.show();
    dialog.resize(600, 160);
    auto* tree = dialog.findChild<QTreeView*>("treeDirs");
    auto* dirs = qobject_cast<CHmFolderTreeModel*>(tree->model());
    ASSERT_TRUE(dirs);
    const QPersistentModelIndex current = tree->currentIndex();
    const auto chainRead = [&] {
        for (QModelIndex above = current.parent(); above.isValid(); above = above.parent())
            if (!dirs->IsRead(above))
                return false;
        return true;
    };
    ASSERT_TRUE(WaitFor(chainRead));
    QCoreApplication::processEvents();
    const auto inSight = [&] { return tree->viewport()->rect().contains(tree->visualRect(current)); };
    EXPECT_TRUE(inSight());
    ASSERT_GT(tree->verticalScrollBar()->value(), 0) << "the current folder is at the top already";

    // The wheel turned up to the top, as a person scrolls to look around
    // (a turn moves the tree a page at most).
    const QPoint at = tree->viewport()->rect().center();
    for (int turn = 0; turn < 1000 && tree->verticalScrollBar()->value() > 0; ++turn)
    {
        QWheelEvent wheel(at, tree->viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(tree->viewport(), &wheel);
    }
    ASSERT_EQ(tree->verticalScrollBar()->value(), 0);

    // A folder made beside the current one, in a folder the tree read: it
    // shows, and the tree stays at the top.
    const QPersistentModelIndex docs = current.parent();
    ASSERT_TRUE(QDir().mkpath(QString(m_Host.DocsFolder() + "a-made")));
    ASSERT_TRUE(WaitFor([&] { return dirs->rowCount(docs) == 2; })) << dirs->rowCount(docs);
    QCoreApplication::processEvents();
    EXPECT_EQ(tree->verticalScrollBar()->value(), 0);
    EXPECT_FALSE(inSight());
}

TEST_F(ProjectBrowserDlg, CloseRejectsAndTheGeometryIsStoredWhenHiddenAndRestoredNextTime)
{
    {
        CHmProjectBrowserDlg dialog(nullptr, nullptr);
        dialog.show();
        dialog.resize(1000, 620);
        QCoreApplication::processEvents();
        dialog.findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Close)->click();
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_TRUE(HM_GetOptions()->sProjBrowserOptions.str().rfind("1000|620|", 0) == 0)
            << HM_GetOptions()->sProjBrowserOptions.c_str();
    }
    CHmProjectBrowserDlg again(nullptr, nullptr);
    EXPECT_EQ(again.size(), QSize(1000, 620));
}

TEST_F(ProjectBrowserDlg, TheSampleFlatsThumbnailsDrawnOnceShowAtOnceInTheNextBrowser)
{
    const std::string sample = CHmTestHost::ReadFile(CHmString(VELLOMAR_RESOURCES) + "/samples/Sample.vep");
    ASSERT_FALSE(sample.empty());
    std::set<QString> expected{QString(m_sFolder + "plan.vep")};
    for (const char* name : {"flat.vep", "flat-copy.vep", "flat-old.vep"})
        expected.insert(Write(name, sample));
    {
        CHmProjectBrowserDlg dialog(nullptr, nullptr);
        dialog.resize(900, 510);
        dialog.show();
        ASSERT_TRUE(WaitFor([&] { return ListedRows(dialog) == 4; }));
        EXPECT_TRUE(WaitFor([&] { return ThumbnailsShown(dialog, expected); }));
        QCoreApplication::processEvents();
        QDir().mkpath(VELLOMAR_ARTEFACTS);
        EXPECT_TRUE(dialog.grab().save(QString(VELLOMAR_ARTEFACTS) + "/project-browser.png"));
    }
    CHmProjectBrowserDlg next(nullptr, nullptr);
    next.show();
    ASSERT_TRUE(WaitFor([&] { return ListedRows(next) == 4; }));
    EXPECT_TRUE(ThumbnailsShown(next, expected));
    for (const QString& path : expected)
        EXPECT_FALSE(g_pIconReader->Queue().contains(path)) << "drawn again: " << path.toStdString();
}
