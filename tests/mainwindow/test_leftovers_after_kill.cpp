// What a program killed with SIGKILL leaves behind, and the next start: the
// temporary file of a save it was making beside a recent project and the
// folder of a library archive it had unpacked are taken away, while those of
// a run that is still alive, names the program does not make, links and
// what links point to stay. A library refused as too large is on disk the
// moment the refusal is said, so a kill then does not bring it back.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>

#include <csignal>
#include <functional>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include "foundation/MyIniFile.h"
#include "foundation/Options.h"
#include "foundation/Utils.h"
#include "libraries/UserLibrary.h"
#include "mainwindow/MainWindowTestSupport.h"
#include "support/WaitFor.h"

namespace
{
// A process of the program's own code that does what is given, then stops
// where it is, as a run does that waits for its user.
pid_t StoppedRunThat(const std::function<void()>& work)
{
    const pid_t child = ::fork();
    if (child == 0)
    {
        work();
        ::raise(SIGSTOP);
        ::_exit(0);
    }
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, WUNTRACED), child);
    EXPECT_TRUE(WIFSTOPPED(status));
    return child;
}

void Kill(pid_t child)
{
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
}

// A save beside the target, cut off before it is complete; a library
// archive unpacked while the library loads.
void SaveHalfAndUnpack(const CHmString& target, const CHmString& archive)
{
    CHmReplacingFile save;
    if (FILE* file = save.Open(target, false))
    {
        std::fputs("[Room]\nFileVersion=1110\n", file);
        std::fflush(file);
    }
    CHmUserLibrary library;
    library.LoadFromFile(archive, CHmUserLibrary::kLoadKeepContent, -1);
    ::raise(SIGSTOP); // killed here, with both still open
}

QStringList Sorted(QStringList names)
{
    names.sort();
    return names;
}

QStringList Entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                                  QDir::Name);
}
} // namespace

TEST(LeftoversAfterKill, TheNextStartRemovesWhatAKilledRunLeftAndKeepsWhatIsAliveOrNotOurs)
{
    CHmWindowUnderTest window;
    const QString projects = QString(window.Host().RootPath()) + "projects/";
    ASSERT_TRUE(QDir().mkpath(projects));
    // The project the next start opens, the last one the user had.
    const CHmString project = HmCopyOfTwoRooms(CHmString(projects), "flat.vep");
    const std::string projectBytes = CHmTestHost::ReadFile(project);
    ASSERT_FALSE(projectBytes.empty());
    // A library archive the user has, with its main text inside.
    const CHmString archive = CHmString(projects) + "Kitchens.vel";
    {
        CHmUserLibrary library;
        library.m_Pages.emplace_back("Kitchens", false);
        *library.GetNewObject(nullptr, true) = CHmPart();
        ASSERT_TRUE(library.SaveToFile(archive, 0, true));
    }
    const QStringList own = Entries(projects); // the project, its picture and the archive
    HM_GetOptions()->sRecent[0] = project;
    ASSERT_TRUE(HM_GetOptions()->SaveToRegistry());
    const QString unpack = QString(CHmUtils::GetProjectsTempPath());

    // A run killed in the middle, and one that is still there.
    const pid_t killed = StoppedRunThat([&] { SaveHalfAndUnpack(project, archive); });
    const pid_t alive = StoppedRunThat([&] { SaveHalfAndUnpack(project, archive); });
    const QString killedPid = QString::number(killed);
    const QString alivePid = QString::number(alive);
    Kill(killed);
    EXPECT_EQ(Entries(projects), Sorted(own + QStringList{"flat.vep.~" + alivePid + ".tmp",
                                         "flat.vep.~" + killedPid + ".tmp"}));
    ASSERT_TRUE(QFileInfo(unpack + "Kitchens.vel.~" + killedPid).isDir());
    ASSERT_TRUE(QFileInfo(unpack + "Kitchens.vel.~" + alivePid).isDir());
    EXPECT_FALSE(Entries(unpack + "Kitchens.vel.~" + killedPid).isEmpty()) << "nothing was unpacked";

    // Names of a gone process that are not the program's own kind: a link
    // to a folder of the user's, a link beside the project, a folder named
    // otherwise. Each stays, and so does what the links point to.
    const QString elsewhere = QString(window.Host().RootPath()) + "elsewhere/";
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    window.Host().WriteFile("elsewhere/keep.txt", "the user's\n");
    ASSERT_EQ(::symlink(QFile::encodeName(elsewhere).constData(),
                        QFile::encodeName(unpack + "Linked.vel.~" + killedPid).constData()),
              0);
    ASSERT_EQ(::symlink(QFile::encodeName(elsewhere + "keep.txt").constData(),
                        QFile::encodeName(projects + "notes.txt.~" + killedPid + ".tmp").constData()),
              0);
    ASSERT_TRUE(QDir().mkpath(unpack + "Other.vel.~" + killedPid + "x"));

    window.Restart();
    EXPECT_EQ(Entries(projects), Sorted(own + QStringList{"flat.vep.~" + alivePid + ".tmp",
                                         "notes.txt.~" + killedPid + ".tmp"}));
    EXPECT_FALSE(QFileInfo::exists(unpack + "Kitchens.vel.~" + killedPid));
    EXPECT_TRUE(QFileInfo(unpack + "Kitchens.vel.~" + alivePid).isDir());
    EXPECT_TRUE(QFileInfo(unpack + "Linked.vel.~" + killedPid).isSymLink());
    EXPECT_TRUE(QFileInfo(unpack + "Other.vel.~" + killedPid + "x").isDir());
    EXPECT_EQ(CHmTestHost::ReadFile(CHmString(elsewhere) + "keep.txt"), "the user's\n");
    EXPECT_EQ(CHmTestHost::ReadFile(project), projectBytes);

    Kill(alive);
    window.Restart();
    EXPECT_EQ(Entries(projects), Sorted(own + QStringList{"notes.txt.~" + killedPid + ".tmp"}));
    EXPECT_FALSE(QFileInfo::exists(unpack + "Kitchens.vel.~" + alivePid));
}
