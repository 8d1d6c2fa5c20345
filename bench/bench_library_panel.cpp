// The library panel: listing every page of the standard library with its
// thumbnails drawn, and one search keystroke over 5,000 library objects; each
// against filling as many 56-pixel pictures with a plain rectangle in the same
// run, the least a list of pictures costs.

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <benchmark/benchmark.h>

#include "QtDrawingBenchMain.h"

#include "app/AppCore.h"
#include "library/LibraryForm.h"
#include "platform/DrawingQt.h"

namespace
{

// Times the library panel against plain drawing, in pairs of benchmarks. Every benchmark works on
// one panel and one core, made on first use, so what one changes, such as the grown library or the
// search text, stays for the next. Each baseline first asks that panel how many entries it lists,
// outside the timed loop, then draws as many rectangles, so both halves of a pair handle matching
// counts.
CHmLibraryForm* Panel()
{
    static CHmLibraryForm* panel = [] {
        CHmAppCore* core = HM_GetCore();
        core->m_sDataFolder = CHmString(VELLOMAR_RESOURCES) + "/";
        core->LibInitObjectLibrary();
        return new CHmLibraryForm(nullptr);
    }();
    return panel;
}

int BuiltInPages()
{
    return static_cast<int>(HM_GetCore()->m_LibraryPages.size()) - 1;
}

int ListedOnAllPages(CHmLibraryForm* panel)
{
    const int users = static_cast<int>(HM_GetCore()->m_UserLibrary.m_Pages.size());
    int listed = 0;
    for (int page = 0; page < BuiltInPages(); ++page)
    {
        // The panel's page index counts the user pages first: with 2 user pages, built-in page 0
        // is index 2.
        panel->LibSelectPage(users + page);
        listed += panel->findChild<QListWidget*>("LibView")->count();
    }
    return listed;
}

void DrawPlainRectangles(int count)
{
    for (int i = 0; i < count; ++i)
    {
        QImage picture(56, 56, QImage::Format_ARGB32);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setBrush(QColor(200, 215, 244));
        painter.drawRect(4, 4, 48, 48);
        // Handing the pixels to the benchmark library keeps the compiler from dropping the drawing
        // as unused.
        benchmark::DoNotOptimize(picture.constBits());
    }
}

void BM_ListEveryStandardPage(benchmark::State& state)
{
    CHmLibraryForm* panel = Panel();
    int listed = 0;
    for (auto _ : state)
        listed = ListedOnAllPages(panel);
    state.counters["objects"] = listed;
}
BENCHMARK(BM_ListEveryStandardPage)->Unit(benchmark::kMillisecond);

void BM_BaselineRectanglesForEveryStandardPage(benchmark::State& state)
{
    const int count = ListedOnAllPages(Panel());
    for (auto _ : state)
        DrawPlainRectangles(count);
    state.counters["objects"] = count;
}
BENCHMARK(BM_BaselineRectanglesForEveryStandardPage)->Unit(benchmark::kMillisecond);

// The library grown to 5,000 objects by copies of the standard ones.
void GrowLibraryTo5000()
{
    CHmUserLibrary& library = HM_GetCore()->m_UserLibrary;
    // Taken before the loop, so only the starting objects are copied, in turn: from 300, the first
    // copy is of index 0 (300 % 300), the next of index 1. A second call finds 5,000 and adds
    // nothing.
    const size_t standard = library.m_Parts.size();
    while (library.m_Parts.size() < 5000)
        library.m_Parts.push_back(library.m_Parts[library.m_Parts.size() % standard]);
}

void BM_SearchKeystrokeOver5000Objects(benchmark::State& state)
{
    CHmLibraryForm* panel = Panel();
    GrowLibraryTo5000();
    auto* field = panel->findChild<QLineEdit*>("EdLibSearch");
    // Neither text of the loop, so the first timed step already changes the field.
    field->setText("so");
    bool longer = false;
    for (auto _ : state)
    {
        // Alternates because QLineEdit signals a change only when the text differs; setting the
        // same text again would start no search.
        field->setText(longer ? "sof" : "sofa");
        longer = !longer;
    }
    state.counters["listed"] = panel->findChild<QListWidget*>("LibView")->count();
}
BENCHMARK(BM_SearchKeystrokeOver5000Objects)->Unit(benchmark::kMillisecond);

void BM_BaselineRectanglesForTheSearchHits(benchmark::State& state)
{
    CHmLibraryForm* panel = Panel();
    GrowLibraryTo5000();
    panel->findChild<QLineEdit*>("EdLibSearch")->setText("sofa");
    const int count = panel->findChild<QListWidget*>("LibView")->count();
    for (auto _ : state)
        DrawPlainRectangles(count);
    state.counters["listed"] = count;
}
BENCHMARK(BM_BaselineRectanglesForTheSearchHits)->Unit(benchmark::kMillisecond);

} // namespace

VELLOMAR_QT_APP_BENCHMARK_MAIN(QApplication)
