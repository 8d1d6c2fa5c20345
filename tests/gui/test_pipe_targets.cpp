// Every writer of a file the user names, pointed at a pipe that no program
// reads (a name in a shared export folder, say): the write ends at once
// with a failure instead of waiting for a reader for ever, the reason can
// be told to the user, and nothing is left beside the pipe.

#include "app/AppTestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include <functional>

#include "foundation/MyIniFile.h"
#include "libraries/TextureLibrary.h"
#include "libraries/UserLibrary.h"
#include "platform/SaveFileQt.h"
#include "support/ReaderlessPipe.h"

namespace
{
// Runs a table of save and export functions, each against a fresh pipe in a folder of its own, and
// holds them all to the same outcome. A writer must return false within a second, must not have
// waited for a reader, and must leave the folder holding just the pipe. The reason for the failure
// is then asked for by path alone, whichever writer failed.
class PipeTargets : public AppCoreTest
{
};
} // namespace

TEST_F(PipeTargets, EveryWriterOfANamedFileFailsAtOnceOnAPipeWithoutAReader)
{
    // A readable regular file, so the copy can fail only because of its target; the last check
    // uses it again as the ordinary case.
    const CHmString source = m_Host.WriteFile("source.vep", "[Room]\nFileVersion=1110\n");
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    CHmUserLibrary library;
    library.m_Pages.emplace_back("Mine", false);
    *library.GetNewObject(nullptr, true) = CHmPart();
    // The lambdas capture the test's locals by reference, so the picture, library and source must
    // outlive the table.
    struct SWriter
    {
        const char* name;
        const char* file;
        std::function<bool(const CHmString&)> write;
    };
    const SWriter writers[] = {
        {"a copy over the target (the project save)", "project.vep",
         [&](const CHmString& path) { return g_pAppHelper->FileCopy(source, path); }},
        {"the project, plain", "plain.vep",
         [&](const CHmString& path) { return m_pProject->SaveToFile(path, false, nullptr); }},
        {"the project, archive", "archive.vep",
         [&](const CHmString& path) { return m_pProject->SaveToFile(path, true, nullptr); }},
        {"a picture (plan picture, snapshot, faces)", "plan.png",
         [&](const CHmString& path) { return HM_SavePictureFile(picture, QString(path)); }},
        {"a drawn file (PDF, SVG)", "plan.pdf",
         [&](const CHmString& path) {
             CHmSaveFile out{QString(path)};
             // The chain stops at the first failure, so success needs an open file, bytes written
             // and a commit.
             return out.IsOpen() && out.Device()->write("%PDF-1.4\n") > 0 && out.Commit();
         }},
        {"a library, plain", "UserLib.vel",
         [&](const CHmString& path) { return library.SaveToFile(path, 0, false); }},
        {"a library, archive", "Export.vel",
         [&](const CHmString& path) { return library.SaveToFile(path, 0, true); }},
        {"a texture library", "Tiles.vetl",
         [&](const CHmString& path) { return HM_GetTextureLibrary()->SaveToFile(path, false); }},
        {"the 3D scene", "scene.x3d",
         [&](const CHmString& path) {
             CHmString named = path;
             return m_pCore->CreateWrlExportFile(named, HM_3D_VIEWER_OTHER, false, 16, false, nullptr,
                                                 HM_X3D_URL_FILES, path.ExtractFileFolder());
         }},
        {"the web page of the scene", "index.html",
         [&](const CHmString& path) {
             // The scene is a regular file outside the pipe's folder, so it cannot show up in the
             // listing checked below.
             const CHmString scene = m_Host.WriteFile("scene-for-page.x3d", "<X3D/>\n");
             return m_pCore->CreateWebpageForX3D(path, HM_3D_TARGET_X3DOM, scene);
         }},
    };
    for (const SWriter& writer : writers)
    {
        SCOPED_TRACE(writer.name);
        const QString folder = QString(m_Host.RootPath()) + "shared-" + writer.file;
        ASSERT_TRUE(QDir().mkpath(folder));
        CHmReaderlessPipe pipe((folder + "/" + writer.file).toStdString());
        // Without a pipe the writers would simply create a regular file, and the checks below
        // would say nothing about pipes.
        ASSERT_TRUE(pipe.Made());
        const CHmString path(pipe.Path().c_str());
        QElapsedTimer clock;
        clock.start();
        // On POSIX systems a plain open of a pipe for writing blocks until a reader opens it, so a
        // writer has to avoid that wait to get here.
        EXPECT_FALSE(writer.write(path));
        EXPECT_LT(clock.elapsed(), 1000);
        EXPECT_FALSE(pipe.WriterWaited());
        EXPECT_EQ(CHmReplacingFile::NotWrittenReason(path),
                  CHmString("It is a pipe or a socket that no program reads from; nothing was written into it."));
        // QDir lists pipes only with the System filter, and Hidden also brings up dot-named
        // temporary files.
        EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{writer.file})
            << "something was left beside the pipe";
    }
    // A regular file that cannot be written has its usual words only.
    EXPECT_TRUE(CHmReplacingFile::NotWrittenReason(source).IsEmpty());
}
