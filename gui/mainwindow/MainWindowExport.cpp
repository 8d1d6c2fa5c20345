// Pictures of the plan: the clipboard copy, the floor statistics text and the
// picture files of the "Save as Image" command.

#include "mainwindow/MainWindowExport.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

#include <algorithm>
#include <cmath>
#include <memory>

#include "app/AppCore.h"
#include "document/VEProject.h"
#include "foundation/ALocalize.h"
#include "foundation/AppHelper.h"
#include "foundation/Options.h"
#include "foundation/Units.h"
#include "mainwindow/MainWindow.h"
#include "platform/DrawingQt.h"
#include "widgets/FileDialog.h"
#include "platform/SaveFileQt.h"

namespace {

// The first preset at or above the zoom; the preset count when none is.
int FirstPresetAtLeast(double zoom, double baseZoom)
{
    // The presets are factors of the base zoom, so each one is scaled before it is compared: with
    // a base zoom of 2 a preset of 0.5 stands for a zoom of 1. The search takes the first hit, so
    // the table has to be in ascending order.
    for (int i = 0; i < HM_ZOOM_PRESET_COUNT; ++i)
        if (g_Zooms[i] * baseZoom >= zoom)
            return i;
    // One past the last index is a usable answer: HM_SafeExportZoom starts its walk at this value
    // minus one, which is then the largest preset.
    return HM_ZOOM_PRESET_COUNT;
}

CHmString UnitText(int unit)
{
    // A unit outside the table gives an empty text, so the caption still shows the two sizes, only
    // without a unit.
    return unit >= 0 && unit < CHmUnits::kUnitCount ? CHmUnits::wsUnitText[unit] : CHmString();
}

// The core's zoom set to the export zoom while it lives, and put back after.
class CHmExportZoomScope
{
public:
    // DrawProject takes no zoom argument, so the export zoom has to be set in the core itself. The
    // old value is saved in the initialiser, before the body changes it. An equal zoom skips the
    // rebuild.
    explicit CHmExportZoomScope(double zoom) : m_dSaved(HM_GetCore()->m_dZoom)
    {
        if (zoom != m_dSaved)
        {
            HM_GetCore()->m_dZoom = zoom;
            HM_GetCore()->RebuildRoom();
        }
    }
    // Runs on every way out of the export, also when the picture could not be allocated, so the
    // view does not stay at the export zoom.
    ~CHmExportZoomScope()
    {
        if (HM_GetCore()->m_dZoom != m_dSaved)
        {
            HM_GetCore()->m_dZoom = m_dSaved;
            HM_GetCore()->RebuildRoom();
        }
    }
    // A copy would put the zoom back a second time, perhaps after somebody else had changed it.
    CHmExportZoomScope(const CHmExportZoomScope&) = delete;
    CHmExportZoomScope& operator=(const CHmExportZoomScope&) = delete;

private:
    double m_dSaved;
};

bool WritePlanSvg(const QString& path)
{
    CHmAppCore* core = HM_GetCore();
    const CHmProject* project = core->m_pProject;
    if (!project)
        return false;
    // The drawing uses the core's present zoom, so neither a zoom scope nor the picture limits are
    // involved. Sizes are cut to whole pixels: a total of 10.5 at zoom 33 is 346.5 and gives 346.
    const int width = static_cast<int>(project->GetTotalWidth() * core->m_dZoom);
    const int height = static_cast<int>(project->GetTotalHeight() * core->m_dZoom);
    CHmSaveFile file(path);
    if (!file.IsOpen())
        return false;
    QSvgGenerator generator;
    generator.setOutputDevice(file.Device());
    generator.setSize(QSize(width, height));
    // A view box equal to the size makes one drawing unit one pixel, so the coordinates
    // DrawProject uses need no scaling.
    generator.setViewBox(QRect(0, 0, width, height));
    // At the desktop's 96 dpi a viewer shows the drawing at its pixel size.
    generator.setResolution(96);
    QPainter painter;
    if (!painter.begin(&generator))
        return false;
    {
        // The device context holds a pointer to the painter; the inner block destroys it before
        // the painter is ended.
        CHmQtDC dc(&painter, true, false);
        core->DrawProject(&dc, 0, 0, HmRectMake(0, 0, width, height), core->GetPartDrawFlagsFromOptions());
    }
    // Ending the painter lets the generator finish the document, so it must happen before the
    // commit. The argument is true when ending failed.
    return file.Commit(!painter.end());
}

bool WritePlanPicture(const QString& path, const QString& lowerExtension)
{
    std::unique_ptr<QImage> image(HM_CreatePlanExportImage(HM_SafeExportZoom(true, -1.0), true));
    if (!image)
        return false;
    // An extension the toolkit writes no format for leaves the file as it was.
    const QByteArray format = lowerExtension.toLatin1();
    // A path without an extension names no format, and nothing is written for it.
    if (format.isEmpty())
        return false;
    return HM_SavePictureFile(*image, path, format.constData());
}

} // namespace

// ---- Export zoom -------------------------------------------------------------------

SHmExportLimits HM_ExportLimits(bool fileExport)
{
    // In both sets the pixel count is the square of the side and the byte count three times the
    // pixels: 4000 x 4000 is 16000000 pixels or 48000000 bytes. A change to one number should keep
    // the others in step.
    if (fileExport)
        return {4000, 16000000LL, 48000000LL};
    return {3000, 9000000LL, 27000000LL};
}

// Works in three stages, each starting from the zoom the one before left: the longer side is
// fitted exactly, then the area by walking down the presets, then what is still too large by
// repeated division. No stage is meant to enlarge the picture.
double HM_SafeExportZoom(double totalWidth, double totalHeight, double baseZoom, double zoom,
                         const SHmExportLimits& limits)
{
    long long w = 0;
    long long h = 0;
    // Cuts to whole pixels just as HM_CreatePlanExportImage does, so the size tested is the size
    // painted. The 64-bit type keeps the product of the two sides from overflowing an int.
    auto measure = [&](double z) {
        w = static_cast<long long>(totalWidth * z);
        h = static_cast<long long>(totalHeight * z);
    };
    int preset = FirstPresetAtLeast(zoom, baseZoom);
    measure(zoom);
    if (std::max(w, h) > limits.side)
    {
        // For the clipboard, a plan of 5000 x 2000 at zoom 1 exceeds the side of 3000; the zoom
        // becomes 3000 / 5000 = 0.6 and the picture 3000 x 1200.
        const double longer = std::max(totalWidth, totalHeight);
        zoom = limits.side / longer;
        // The quotient may land a hair short, and the side one pixel short.
        if (static_cast<long long>(longer * zoom) < limits.side)
            zoom = std::nextafter(zoom, 2.0 * zoom);
        measure(zoom);
        // The zoom has dropped, so the old index could point to presets above it and the walk
        // below would enlarge the picture again.
        preset = FirstPresetAtLeast(zoom, baseZoom);
    }
    // At index 0 there is no smaller preset to try; such a picture is left to the division further
    // down.
    if (w * h > limits.pixels && preset > 0)
    {
        // Starts at the preset just below the zoom and stops at the first that fits. When none
        // fits, the zoom stays at the smallest preset.
        for (int i = preset - 1; i >= 0; --i)
        {
            zoom = g_Zooms[i] * baseZoom;
            measure(zoom);
            if (w * h <= limits.pixels)
                break;
        }
    }
    if (3 * w * h > limits.bytes)
    {
        // Each step divides both sides by 1.5 and so the area by 2.25: 20000000 pixels become
        // about 8900000 after one step.
        while (w * h > limits.pixels)
        {
            zoom /= 1.5;
            measure(zoom);
        }
    }
    return zoom;
}

double HM_SafeExportZoom(bool fileExport, double requestedZoom)
{
    CHmAppCore* core = HM_GetCore();
    const CHmProject* project = core->m_pProject;
    // A missing project or a base zoom that is not positive counts as 1, so the presets are never
    // scaled by zero.
    const double base = project && project->m_dBaseZoom > 0.0 ? project->m_dBaseZoom : 1.0;
    double zoom = requestedZoom;
    // Any zoom of zero or below asks for the default, not only -1.
    if (zoom <= 0.0)
        zoom = HM_GetOptions()->bExpIn100 ? base : core->m_dZoom;
    // Without a project there is no plan size to measure, so the zoom goes back without limits.
    if (!project)
        return zoom;
    return HM_SafeExportZoom(project->GetTotalWidth(), project->GetTotalHeight(), base, zoom,
                             HM_ExportLimits(fileExport));
}

// ---- The export picture ------------------------------------------------------------

CHmString HM_PlanExportCaption()
{
    const CHmAppCore* core = HM_GetCore();
    const CHmLocalize* loc = HM_GetLoc();
    const CHmProject* project = core->m_pProject;
    const CHmString title = core->m_sProjectPath.IsEmpty() ? loc->LocalizeMessage(8, "untitled")
                                                           : core->m_sProjectPath.ExtractFileTitleWithoutExt();
    CHmString caption = loc->LocalizeMessage(17, "Project") + ": " + title;
    // These are the project's own width and height, not the totals that set the picture's size.
    if (project)
        caption += " (" + CHmString(project->m_dWidth) + "x" + CHmString(project->m_dHeight) + " " +
                   UnitText(project->m_nUnit) + ")";
    return caption + ", " + loc->LocalizeMessage(7, "created") + ": " +
           g_pAppHelper->SysGetCurrentTime(CHmString("ddddd"));
}

QImage* HM_CreatePlanExportImage(double zoom, bool captionAllowed)
{
    CHmAppCore* core = HM_GetCore();
    const CHmProject* project = core->m_pProject;
    // Written as a negated comparison so that a zoom that is not a number is refused too.
    if (!project || !(zoom > 0.0))
        return nullptr;
    // Declared before the image and the painter, so it is destroyed after them and the zoom holds
    // for the whole drawing.
    CHmExportZoomScope scope(zoom);
    const int width = static_cast<int>(project->GetTotalWidth() * zoom);
    const int height = static_cast<int>(project->GetTotalHeight() * zoom);
    auto image = std::make_unique<QImage>(width, height, QImage::Format_ARGB32);
    // The image is null when memory runs out, but also when a side was cut to 0 pixels, as a total
    // of 0.5 at zoom 1 is.
    if (image->isNull())
        return nullptr;
    // The plan's margins are truncated apart from the total, so the drawing
    // may stop a pixel short of the edges; those must not keep whatever the
    // memory held before.
    image->fill(Qt::white);
    QPainter painter(image.get());
    {
        CHmQtDC dc(&painter, HM_GetOptions()->bAntiAliasing, false);
        core->DrawProject(&dc, 0, 0, HmRectMake(0, 0, width, height), core->GetPartDrawFlagsFromOptions());
        // Drawn after the plan, so the text lies on top of it, near the lower left corner.
        if (HM_GetOptions()->bExpAddText && captionAllowed)
            dc.TextOut(HM_PlanExportCaption(), 2, height - 2, 8, 0);
    }
    painter.end();
    return image.release();
}

bool HM_ExportPlanToFile(const CHmString& path)
{
    const QString file = path;
    if (file.isEmpty())
        return false;
    // Only the part after the last dot counts: "plan.v2.PNG" gives "png".
    const QString extension = QFileInfo(file).suffix().toLower();
    if (extension == QLatin1String("svg"))
        return WritePlanSvg(file);
    return WritePlanPicture(file, extension);
}

// ---- The window's commands ----------------------------------------------------------

double CHmMainWindow::GetSafeExportZoom(bool fileExport, double requestedZoom)
{
    return HM_SafeExportZoom(fileExport, requestedZoom);
}

QImage* CHmMainWindow::CreateExportImage(double zoom, bool captionAllowed)
{
    return HM_CreatePlanExportImage(zoom, captionAllowed);
}

void CHmMainWindow::OnExportImageToClipboard()
{
    // The smaller clipboard limits apply here. When no picture can be made, the clipboard keeps
    // its content.
    std::unique_ptr<QImage> image(CreateExportImage(GetSafeExportZoom(false, -1.0), true));
    if (image)
        QGuiApplication::clipboard()->setImage(*image);
}

void CHmMainWindow::OnExportMoreStatsToClipboard()
{
    QGuiApplication::clipboard()->setText(HM_GetCore()->GetFloorStatistics());
}

void CHmMainWindow::OnExportImageToFile()
{
    const CHmAppCore* core = HM_GetCore();
    const CHmLocalize* loc = HM_GetLoc();
    const CHmString name = core->m_sProjectPath.IsEmpty()
                               ? loc->LocalizeDlgString(loc->m_nSectionIdx[CHmLocalize::eMainMenu], 1, "Project")
                               : core->m_sProjectPath.ExtractFileTitleWithoutExt();
    // The filter chosen in the dialog is not passed on; the kind of file follows from the
    // extension of the returned path alone.
    const QString filters = QStringLiteral("PNG Portable Network Graphics (*.png);;JPEG (*.jpg);;BMP ") +
                            QString(loc->LocalizeMessage(24, "Bitmaps")) +
                            QStringLiteral(" (*.bmp);;SVG Scalable Vector Graphics (*.svg)");
    const CHmString path =
        CHmFileDialog::getSaveFileName(this, loc->LocalizeMessage(23, "Save as image"), name, filters);
    // An empty path means the dialog was cancelled, which is no failure and brings no message.
    if (path.IsEmpty())
        return;
    // A picture that was not written is said, never passed over in silence.
    if (!ExportImageToFile(path))
        HM_ReportFileNotWritten(QString(path), this);
}

bool CHmMainWindow::ExportImageToFile(const CHmString& path)
{
    return HM_ExportPlanToFile(path);
}
