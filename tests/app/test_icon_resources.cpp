// The window builds every command's icon from the name the core gives
// (":/icons/svg/<name>.svg") and takes its cursors, splash picture,
// background tile and layer icons from fixed resource paths. A name without
// its picture in the resource file gives an empty button with no error at
// all, so each one is checked here; so is the colour rule of the dark theme,
// which recolours only the grey "#464646" of the icons the core flags.

#include "app/AppTestSupport.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <map>
#include <set>

#include "foundation/CommandCodes.h"

namespace
{

const QString kResources = QString::fromUtf8(VELLOMAR_RESOURCES);

// The resource paths the qrc lists, without the ":/".
std::set<QString> QrcFiles()
{
    std::set<QString> files;
    QFile qrc(kResources + "/vellomar.qrc");
    if (!qrc.open(QIODevice::ReadOnly))
        return files;
    QXmlStreamReader xml(&qrc);
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("file"))
            files.insert(xml.readElementText());
    return files;
}

QByteArray ReadResource(const QString& path)
{
    QFile file(kResources + "/" + path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool IsSvgDrawing(const QByteArray& bytes)
{
    QXmlStreamReader xml(bytes);
    bool root = xml.readNextStartElement() && xml.name() == QLatin1String("svg");
    while (!xml.atEnd())
        xml.readNext();
    return root && !xml.hasError();
}

// Every whole resource path the program's sources name (a string ":/..."
// or a style sheet's url(:/...)), with where it is named. Paths put
// together at run time ("%1", a name added to a folder) are the other tests'.
std::map<QString, QString> FixedResourcePathsInTheSources()
{
    std::map<QString, QString> paths;
    const QString root = kResources + "/..";
    const QRegularExpression literal(QStringLiteral(R"((?:"|url\():/([^"%<>()\s]+\.[A-Za-z0-9]+)(?:"|\)))"));
    for (const char* folder : {"gui", "core", "resources/icons"})
    {
        QDirIterator files(root + "/" + folder, {"*.cpp", "*.h", "*.css"}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext())
        {
            QFile file(files.next());
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QString text = QString::fromUtf8(file.readAll());
            for (const QRegularExpressionMatch& match : literal.globalMatch(text))
                paths.emplace(match.captured(1), QDir(root).relativeFilePath(file.fileName()));
        }
    }
    return paths;
}

class CommandIcons : public AppCoreTest
{
};

} // namespace

TEST_F(CommandIcons, EveryIconTheCommandTableNamesIsAnSvgInTheResourceFile)
{
    const std::set<QString> listed = QrcFiles();
    ASSERT_FALSE(listed.empty());
    std::set<QString> names, darkNames;
    for (int code = 0; code < HmCmd_Count + 16; ++code)
    {
        bool mirror = false, dark = false;
        const CHmString name =
            m_pCore->GetMainToolbarButtonIconName(static_cast<EHmMainToolbarButtonCode>(code), mirror, dark);
        if (name.IsEmpty())
            continue;
        names.insert(QString::fromStdString(name.str()));
        if (dark)
            darkNames.insert(QString::fromStdString(name.str()));
    }
    EXPECT_GE(names.size(), 80u);
    for (const QString& name : names)
    {
        const QString path = "icons/svg/" + name + ".svg";
        EXPECT_TRUE(listed.count(path)) << path.toStdString() << " is not in resources/vellomar.qrc";
        const QByteArray svg = ReadResource(path);
        EXPECT_TRUE(IsSvgDrawing(svg)) << path.toStdString();
        // A flagged icon must have grey to recolour; one never flagged must
        // not use that grey, which would stay dark on a dark window.
        EXPECT_EQ(svg.contains("#464646"), darkNames.count(name) > 0) << path.toStdString();
    }
}

TEST(IconResources, ThePicturesTheWindowNamesByPathAreInTheResourceFile)
{
    const std::set<QString> listed = QrcFiles();
    const char* const paths[] = {
        "icons/splash.png", "icons/BackTileBlue.png", "icons/cur_cross.png", "icons/cur_cross-sel.png",
        "icons/cur_cross-selplus.png", "icons/cur_locked.png", "icons/cur_rotate.png",
        "icons/cur_paintformat.png", "icons/cur_dropper.png", "icons/svg/LayerAdd.svg",
        "icons/svg/LayerRemove.svg", "icons/svg/LayerRename.svg", "icons/svg/LayerUp.svg",
        "icons/svg/LayerDown.svg", "icons/svg/LayerTransp.svg", "icons/svg/LayerMergeAll.svg",
        "icons/svg/LayerMergeVis.svg", "icons/svg/Layer3D.svg"};
    for (const char* path : paths)
    {
        EXPECT_TRUE(listed.count(QString::fromLatin1(path))) << path;
        EXPECT_FALSE(ReadResource(QString::fromLatin1(path)).isEmpty()) << path;
    }
    // The 3D-visibility layer icon is recoloured for the dark theme.
    EXPECT_TRUE(ReadResource("icons/svg/Layer3D.svg").contains("#464646"));
    EXPECT_FALSE(ReadResource("icons/svg/LayerAdd.svg").contains("#464646"));
}

TEST(IconResources, EveryFixedResourcePathTheSourcesNameIsInTheResourceFile)
{
    const std::set<QString> listed = QrcFiles();
    ASSERT_FALSE(listed.empty());
    const std::map<QString, QString> named = FixedResourcePathsInTheSources();
    // The scan finds the paths the window is known to name.
    for (const char* known : {"icons/splash.png", "icons/svg/Clear10.svg", "icons/darkstyle.css",
                              "icons/cb_checked_dark.png"})
        EXPECT_TRUE(named.count(QString::fromLatin1(known))) << known;
    for (const auto& [path, source] : named)
    {
        EXPECT_TRUE(listed.count(path)) << path.toStdString() << " (named in " << source.toStdString()
                                        << ") is not in resources/vellomar.qrc";
        const QByteArray bytes = ReadResource(path);
        EXPECT_FALSE(bytes.isEmpty()) << path.toStdString() << " (named in " << source.toStdString() << ")";
        if (path.endsWith(".svg"))
            EXPECT_TRUE(IsSvgDrawing(bytes)) << path.toStdString();
    }
}

TEST(IconResources, EveryPictureThe3DViewerNamesIsInTheResourceFile)
{
    const std::set<QString> listed = QrcFiles();
    const char* const svgs[] = {"navWalk",      "navFly",     "navExamine", "v3dViewpoint", "v3dArr_fl",
                                "v3dArr_fr",    "v3dArr_ffr", "v3dCapture", "v3dCamcorder", "v3dReload",
                                "v3dLayersSun", "v3dGear",    "v3dHelp",    "tbView3D"};
    for (const char* name : svgs)
    {
        const QString path = QString("icons/svg/%1.svg").arg(name);
        EXPECT_TRUE(listed.count(path)) << path.toStdString();
        EXPECT_TRUE(IsSvgDrawing(ReadResource(path))) << path.toStdString();
    }
    for (const char* path : {"ve_3dview/img/over_reload.png", "ve_3dview/img/help.png"})
    {
        EXPECT_TRUE(listed.count(QString::fromLatin1(path))) << path;
        EXPECT_TRUE(ReadResource(QString::fromLatin1(path)).startsWith("\x89PNG")) << path;
    }
}
