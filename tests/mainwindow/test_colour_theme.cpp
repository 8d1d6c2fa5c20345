// The light and the dark appearance: the palette, style and style sheet the
// dark switch installs, the greyed disabled icons, going back to light, which
// desktop scheme changes start a switch, and that every panel, the plan's
// surround and the library's search field follow the switch (the panels
// paint colours of their own, which the palette does not reach).

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QDockWidget>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QMenuBar>
#include <QPalette>
#include <QPixmap>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>

#include "mainwindow/DarkProxyStyle.h"
#include "mainwindow/MainToolbar.h"
#include "mainwindow/MainWindowTestSupport.h"
#include "library/LibraryForm.h"
#include "mainwindow/PanelSupport.h"

namespace
{
// Every case leaves the application light again for the tests after it.
class ColourTheme : public ::testing::Test
{
protected:
    // Palette, style and style sheet belong to the application, not to the window, so destroying
    // the window would not take them back. The switch to light therefore runs first, while the
    // window still exists. A case that never asked for a window has nothing to undo.
    void TearDown() override
    {
        if (m_window)
            m_window->Window()->InitDarkTheme(false);
        m_window.reset();
    }
    // The window is built on the first call and the same one is returned afterwards. The desktop
    // question is replaced right after construction, and the lambda reads m_bDesktopDark each time
    // it is asked, so a case can change the desktop's answer at any moment.
    CHmWindowUnderTest& Window()
    {
        if (!m_window)
        {
            m_window = std::make_unique<CHmWindowUnderTest>();
            // The desktop says what the case wants it to say.
            m_window->Window()->m_fnDesktopDark = [this]() { return m_bDesktopDark; };
        }
        return *m_window;
    }
    std::unique_ptr<CHmWindowUnderTest> m_window;
    bool m_bDesktopDark = false;
};

// Averages the lightness of all pixels on a scale from 0 to 255. The lower bound of 1 on the
// divisor makes an empty image give 0 instead of dividing by zero.
double MeanLightness(const QImage& image)
{
    double sum = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            sum += image.pixelColor(x, y).lightness();
    return sum / std::max(1, image.width() * image.height());
}
} // namespace

TEST_F(ColourTheme, DarkInstallsTheDarkPaletteTheProxyStyleAndTheStyleSheet)
{
    CHmWindowUnderTest& window = Window();
    window->InitDarkTheme(true);
    const QPalette palette = QApplication::palette();
    EXPECT_EQ(palette.color(QPalette::Window), QColor(50, 50, 50));
    EXPECT_EQ(palette.color(QPalette::Base), QColor(35, 35, 35));
    EXPECT_EQ(palette.color(QPalette::Highlight), QColor(60, 93, 140));
    // Disabled colours are a group of their own in the palette. Setting only the general colours
    // would not give them these separate values.
    EXPECT_EQ(palette.color(QPalette::Disabled, QPalette::Text), QColor(130, 130, 130));
    EXPECT_EQ(palette.color(QPalette::Disabled, QPalette::Window), QColor(80, 80, 80));
    EXPECT_TRUE(qApp->styleSheet().contains("QDockWidget::title"));
    EXPECT_TRUE(window->IsGuiDarkMode());
    // The core asks through the callback and the window through its own method, and both have to
    // give the same answer after a switch.
    EXPECT_TRUE(g_pAppHelper->IsGuiDarkMode());
}

TEST_F(ColourTheme, ADisabledIconIsGreyedToAThirdOfItsOpacity)
{
    CHmWindowUnderTest& window = Window();
    window->InitDarkTheme(true);
    // One pixel for each case: opaque white, opaque red and fully transparent.
    QImage picture(3, 1, QImage::Format_ARGB32);
    picture.setPixel(0, 0, qRgba(255, 255, 255, 255));
    picture.setPixel(1, 0, qRgba(255, 0, 0, 255));
    picture.setPixel(2, 0, qRgba(0, 0, 0, 0));
    const QIcon icon(QPixmap::fromImage(picture));
    // The icon has no disabled picture of its own, so the toolkit has the application's style
    // derive one. That is how the dark style comes into play without any widget.
    const QImage disabled =
        icon.pixmap(QSize(3, 1), 1.0, QIcon::Disabled).toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(disabled.size(), QSize(3, 1));
    // A third of full opacity is 255 / 3 = 85, and white keeps its colour because its grey value
    // is 255 again.
    EXPECT_EQ(disabled.pixel(0, 0), qRgba(255, 255, 255, 85));
    // The toolkit's grey weighs red, green and blue 11, 16 and 5 out of 32. Pure red gives 255 *
    // 11 / 32 = 87 after the fraction is dropped.
    EXPECT_EQ(disabled.pixel(1, 0), qRgba(87, 87, 87, 85));
    // Only the alpha is compared, since the colour of a fully transparent pixel has no visible
    // meaning.
    EXPECT_EQ(qAlpha(disabled.pixel(2, 0)), 0);
    // The normal picture is left as it is.
    const QImage normal = icon.pixmap(QSize(3, 1), 1.0, QIcon::Normal).toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(normal.pixel(1, 0), qRgba(255, 0, 0, 255));
}

TEST_F(ColourTheme, TheDarkStyleAnswersItsOwnTitleBarAndToolbarIcons)
{
    CHmWindowUnderTest& window = Window();
    window->InitDarkTheme(true);
    QStyle* style = QApplication::style();
    // Several roles share one picture on purpose: the close buttons of title bars, docks and
    // dialogs all expect the same file.
    const std::pair<QStyle::StandardPixmap, const char*> icons[] = {
        {QStyle::SP_TitleBarMinButton, "dark-dock-minimize"},
        {QStyle::SP_TitleBarMaxButton, "dark-dock-maximize"},
        {QStyle::SP_TitleBarCloseButton, "dark-dock-close"},
        {QStyle::SP_DockWidgetCloseButton, "dark-dock-close"},
        {QStyle::SP_TitleBarNormalButton, "dark-dock-float"},
        {QStyle::SP_ToolBarHorizontalExtensionButton, "dark-tb-overflow"},
        {QStyle::SP_DialogCloseButton, "dark-dock-close"},
    };
    for (const auto& [kind, file] : icons)
    {
        const QImage answered = style->standardIcon(kind).pixmap(24, 24).toImage();
        const QImage expected = QIcon(QString(":/icons/svg/%1.svg").arg(file)).pixmap(24, 24).toImage();
        // If the resource were missing, both images could be empty and compare as equal, so the
        // expected picture has to exist first.
        ASSERT_FALSE(expected.isNull()) << file;
        EXPECT_EQ(answered, expected) << file;
    }
}

TEST_F(ColourTheme, LightAfterDarkRestoresTheStyleInUseBeforeAndClearsTheSheet)
{
    CHmWindowUnderTest& window = Window();
    const QString before = QApplication::style()->name();
    window->InitDarkTheme(true);
    // The second switch is the point of the case. By then the style in use is the dark one, and
    // storing its name again would lose the style to go back to.
    window->InitDarkTheme(true);
    EXPECT_EQ(window->m_sLightStyleName, before);
    window->InitDarkTheme(false);
    EXPECT_EQ(QApplication::style()->name(), before);
    // The light palette comes from the style and the platform, so only its brightness is tested,
    // not an exact colour.
    EXPECT_GT(QApplication::palette().color(QPalette::Window).lightness(), 128);
    EXPECT_TRUE(qApp->styleSheet().isEmpty());
    EXPECT_FALSE(window->IsGuiDarkMode());
}

TEST_F(ColourTheme, LightBeforeAnyDarkLeavesTheStyleAndPaletteAlone)
{
    CHmWindowUnderTest& window = Window();
    QStyle* style = QApplication::style();
    const QColor windowColour = QApplication::palette().color(QPalette::Window);
    // A sheet from elsewhere shows that going light clears the style sheet even when no dark
    // switch came before.
    qApp->setStyleSheet("QLabel { color: red; }");
    window->InitDarkTheme(false);
    // The pointer is compared, not the name, so installing a new style of the same name would fail
    // here too.
    EXPECT_EQ(QApplication::style(), style);
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), windowColour);
    EXPECT_TRUE(qApp->styleSheet().isEmpty());
}

TEST_F(ColourTheme, ADesktopSchemeChangeSwitchesOnlyWhenItDiffersAndNoSwitchRuns)
{
    CHmWindowUnderTest& window = Window();
    ASSERT_FALSE(window->IsGuiDarkMode());
    auto themeEvent = [&window]()
    {
        // The event is handed to the window directly, as if the desktop had announced a change.
        // Handling the pending events afterwards lets any work queued by the window finish before
        // the checks.
        QEvent change(QEvent::ThemeChange);
        QApplication::sendEvent(window.Window(), &change);
        QCoreApplication::processEvents();
    };
    // The scheme already in force: nothing.
    themeEvent();
    EXPECT_FALSE(window->IsGuiDarkMode());
    // While a switch is being applied: nothing.
    m_bDesktopDark = true;
    // Raised by hand to stand for a switch in progress. The desktop now differs from the window,
    // so nothing but the guard can hold the switch back.
    window->m_bThemeUpdateGuard = true;
    themeEvent();
    EXPECT_FALSE(window->IsGuiDarkMode());
    window->m_bThemeUpdateGuard = false;
    // The event and the desktop's answer are the same as a moment ago, so the lowered guard alone
    // explains that the switch now happens.
    themeEvent();
    EXPECT_TRUE(window->IsGuiDarkMode());
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), QColor(50, 50, 50));
    // The switch has to lower its own guard again, otherwise every later change of the desktop
    // would be ignored.
    EXPECT_FALSE(window->m_bThemeUpdateGuard);
    // The palette changes the switch itself sent did not switch again.
    QCoreApplication::processEvents();
    EXPECT_TRUE(window->IsGuiDarkMode());
    m_bDesktopDark = false;
    themeEvent();
    EXPECT_FALSE(window->IsGuiDarkMode());
    EXPECT_TRUE(qApp->styleSheet().isEmpty());
}

TEST_F(ColourTheme, TheMainWindowIsShownInEachTheme)
{
    CHmWindowUnderTest& window = Window();
    window->resize(1100, 700);
    window->show();
    QCoreApplication::processEvents();
    QDir().mkpath(VELLOMAR_ARTEFACTS);
    const QImage light = window->grab().toImage();
    EXPECT_TRUE(light.save(QString(VELLOMAR_ARTEFACTS) + "/main_window_light_theme.png"));
    m_bDesktopDark = true;
    // The slot is called directly here, without a theme event. The desktop's answer was changed
    // first so that it agrees with the slot's argument if the window asks during the switch.
    window->OnDesktopSchemeChanged(true);
    QCoreApplication::processEvents();
    const QImage dark = window->grab().toImage();
    EXPECT_TRUE(dark.save(QString(VELLOMAR_ARTEFACTS) + "/main_window_dark_theme.png"));
    // The toolbar follows the palette.
    QToolBar* bar = window->GetMainToolbar();
    // The grabs show the whole window, so the bar's corner is translated into window coordinates
    // before its area is cut out.
    const QRect barArea(bar->mapTo(window.Window(), QPoint(0, 0)), bar->size());
    // The limits of 150 and 110 leave a wide gap, because the icons on the bar pull the mean away
    // from the pure background colour.
    EXPECT_GT(MeanLightness(light.copy(barArea)), 150.0);
    EXPECT_LT(MeanLightness(dark.copy(barArea)), 110.0);
}

TEST_F(ColourTheme, ThePlansOwnToolbarsFollowASwitchOfTheDesktop)
{
    CHmWindowUnderTest& window = Window();
    // Reads the sheets anew on each call, since a switch replaces them. Only bars whose own sheet
    // has a QToolBar rule are collected, which leaves out bars that simply follow the palette.
    const auto sheets = [&window]() {
        QStringList all;
        for (QToolBar* bar : window->findChildren<QToolBar*>())
            if (bar->styleSheet().contains("QToolBar {"))
                all << bar->styleSheet();
        return all;
    };
    // Without this check the loop below would pass with nothing to look at.
    ASSERT_FALSE(sheets().isEmpty());
    for (const QString& sheet : sheets())
        EXPECT_TRUE(sheet.contains("rgb(250, 250, 250)")) << sheet.toStdString();
    m_bDesktopDark = true;
    QEvent change(QEvent::ThemeChange);
    QApplication::sendEvent(window.Window(), &change);
    QCoreApplication::processEvents();
    ASSERT_TRUE(window->IsGuiDarkMode());
    for (const QString& sheet : sheets())
        EXPECT_TRUE(sheet.contains("rgb(50, 50, 50)")) << sheet.toStdString();
}

namespace
{
// The middle lightness of a region: pictures and text on it (object
// thumbnails, labels) do not move it, the background does.
int MedianLightness(const QImage& image)
{
    std::vector<int> values;
    values.reserve(static_cast<size_t>(image.width() * image.height()));
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            values.push_back(image.pixelColor(x, y).lightness());
    if (values.empty())
        return -1;
    // Puts just the middle element in its sorted place, which is cheaper than a full sort for
    // window-sized images. For an even count this is the upper of the two middle values.
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}
} // namespace

TEST_F(ColourTheme, EveryPanelThePlansSurroundAndTheSearchFieldFollowTheTheme)
{
    CHmWindowUnderTest& window = Window();
    window->resize(1400, 900);
    window->show();
    // Every panel a person can open from the View menu.
    const QList<QDockWidget*> docks = window->findChildren<QDockWidget*>();
    // Makes sure the loops over the panels have something to test.
    ASSERT_GE(docks.size(), 5);
    for (QDockWidget* dock : docks)
        dock->show();
    QCoreApplication::processEvents();
    QDir().mkpath(VELLOMAR_ARTEFACTS);
    int round = 0;
    // The third round goes back to light, which finds panels that take on the dark colours but
    // never give them up.
    for (const bool dark : {false, true, false})
    {
        // The desktop's scheme changes, as a person's desktop switch does.
        m_bDesktopDark = dark;
        QEvent change(QEvent::ThemeChange);
        QApplication::sendEvent(window.Window(), &change);
        QCoreApplication::processEvents();
        ASSERT_EQ(window->IsGuiDarkMode(), dark);
        const QString theme = dark ? "dark" : "light";
        // The round goes into the file names, so the pictures of the second light round do not
        // overwrite those of the first.
        ++round;
        // Each region a person sees, in the window's picture; a panel that
        // shares its place with others is brought to the front first.
        const auto check = [&](const QString& name, const QWidget* widget, QRect part = QRect())
        {
            // Inside a lambda a failing ASSERT only leaves the lambda, so a missing widget is
            // reported and the remaining regions are still checked.
            ASSERT_NE(widget, nullptr) << name.toStdString();
            QCoreApplication::processEvents();
            // The whole window is grabbed and then cropped, so the region is judged with whatever
            // its parents paint behind it and whatever lies over it.
            const QImage shot = window->grab().toImage();
            // A null rectangle, the default, stands for the whole widget.
            if (part.isNull())
                part = widget->rect();
            const QRect area(widget->mapTo(window.Window(), part.topLeft()), part.size());
            const int lightness = MedianLightness(shot.copy(area));
            if (dark)
                EXPECT_LT(lightness, 110) << name.toStdString() << " stays light in the dark theme";
            else
                EXPECT_GT(lightness, 150) << name.toStdString() << " is dark in the light theme";
        };
        for (QDockWidget* dock : docks)
        {
            // Panels in the same tab group hide one another. The raised one has to be laid out and
            // painted before the window is grabbed.
            dock->raise();
            QCoreApplication::processEvents();
            check(dock->objectName() + " " + dock->windowTitle(), dock);
            EXPECT_TRUE(window->grab().save(QString(VELLOMAR_ARTEFACTS) + QString("/theme_panels_%1_%2_%3.png")
                                                                            .arg(round)
                                                                            .arg(theme)
                                                                            .arg(dock->objectName())));
        }
        check("menu bar", window->menuBar());
        check("toolbar", window->GetMainToolbar());
        check("status bar", window->statusBar());
        // The plan's surround: the plan view's corners, which the sheet
        // (fitted to the view) leaves free.
        QWidget* plan = window->centralWidget();
        const int corner = 12;
        check("plan surround, top left", plan, QRect(0, 0, corner, corner));
        check("plan surround, bottom right", plan,
              QRect(plan->width() - corner, plan->height() - corner, corner, corner));
        // The loop above leaves its last panel in front, so the library is raised again before its
        // search field is looked at. A form without a dock is simply not raised.
        if (QDockWidget* library = hm_panels::ParentDock(window->m_pLibraryForm))
            library->raise();
        auto* search = window->findChild<QLineEdit*>("EdLibSearch");
        // Three pixels are cut from each side so that the field's frame does not count. The
        // condition keeps a missing field from being dereferenced, and the check then reports it
        // as null.
        check("library search field", search, search ? search->rect().adjusted(3, 3, -3, -3) : QRect());
    }
}
