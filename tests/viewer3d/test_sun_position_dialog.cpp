// The sun dialog and its presets: the preset lines read into the numbers
// they name, the time zone and position texts read and shown both ways, an
// unset day and time show what the sun is computed for and stay unset, OK
// keeps the site as the default, and a picked city fills the site.

#include "app/AppTestSupport.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QSlider>
#include <QTimeEdit>
#include <QTest>
#include <QTimer>

#include "foundation/Options.h"
#include "viewer3d/TimeAndPosDlg.h"

// Follows the sun's site, day and time from text to number and back. The preset parser and the
// text helpers run without a dialog; the dialog tests hand in a CHmGlobalShadow, work the edits
// and sliders and read GetResult(), which follows an edit before OK. accept() then writes the site
// to the shared options. The city picker opens from BtnPick and blocks, so its checks are queued
// on a timer before the click.
TEST(LocationPresets, ACityLineGivesItsCountryPositionAndZone)
{
    // Minutes count as sixtieths, and S and W make the value negative: 34°36'S is -(34 + 36/60) =
    // -34.6. The zone's sign covers its minutes too, so -03:30 is -3.5. The last two rows are
    // damaged: a position without degree signs and a line that ends early leave 0 in the numbers,
    // while the country is still read.
    struct
    {
        const char* line;
        const char* country;
        double lat, lon, zone;
    } cases[] = {
        {"SK;Bratislava;48°08'N 17°07'E;UTC+01:00", "SK", 48 + 8 / 60.0, 17 + 7 / 60.0, 1},
        {"AR;Buenos Aires;34°36'S 58°23'W;UTC-03:00", "AR", -34.6, -(58 + 23 / 60.0), -3},
        {"NP;Kathmandu;27°43'N 85°19'E;UTC+05:45", "NP", 27 + 43 / 60.0, 85 + 19 / 60.0, 5.75},
        {"CA;St. John's;47°34'N 52°43'W;UTC-03:30", "CA", 47 + 34 / 60.0, -(52 + 43 / 60.0), -3.5},
        {"XX;No sign;48 N 17 E;UTC", "XX", 0, 0, 0},
        {"XX;Short", "XX", 0, 0, 0},
    };
    for (const auto& c : cases)
    {
        const auto city = CHmTimeAndPosPresetDlg::ParseCity(CHmString(c.line));
        EXPECT_EQ(city.country, CHmString(c.country)) << c.line;
        EXPECT_NEAR(city.latitude, c.lat, 1e-9) << c.line;
        EXPECT_NEAR(city.longitude, c.lon, 1e-9) << c.line;
        EXPECT_NEAR(city.timeZone, c.zone, 1e-9) << c.line;
    }
    const auto bratislava = CHmTimeAndPosPresetDlg::ParseCity(CHmString("SK;Bratislava;48°08'N 17°07'E;UTC+01:00"));
    EXPECT_NEAR(bratislava.latitude, 48.1333, 1e-4);
    EXPECT_NEAR(bratislava.longitude, 17.1167, 1e-4);
}

TEST(SunPositionTexts, TimeZonesAndPositionsReadAndShowBothWays)
{
    EXPECT_EQ(HM_FormatTimeZone(1), "+01:00");
    EXPECT_EQ(HM_FormatTimeZone(-3.5), "-03:30");
    EXPECT_EQ(HM_FormatTimeZone(5.75), "+05:45");
    EXPECT_EQ(HM_FormatTimeZone(-0.5), "-00:30"); // the sign is not lost below one hour
    EXPECT_DOUBLE_EQ(HM_ReadTimeZone("-03:30"), -3.5);
    // This text starts with the typographic minus, U+2212, not with the hyphen of the line above.
    EXPECT_DOUBLE_EQ(HM_ReadTimeZone(QString::fromUtf8("−03:30")), -3.5);
    EXPECT_DOUBLE_EQ(HM_ReadTimeZone("5.5"), 5.5);
    EXPECT_DOUBLE_EQ(HM_ReadTimeZone("+05:45"), 5.75);
    EXPECT_DOUBLE_EQ(HM_ReadTimeZone(HM_FormatTimeZone(-0.5)), -0.5);
    // Degrees are rounded down and the minutes added upwards, so -12.5 is shown as -13 + 30/60.
    // Reading below uses the same rule, and the two must change together. With 0 as the second
    // argument the plain number is shown.
    EXPECT_EQ(HM_FormatPosition(-12.5, 1), "-13 30");
    EXPECT_EQ(HM_FormatPosition(48.25, 1), "48 15");
    EXPECT_EQ(HM_FormatPosition(7.5, 0), "7.5");
    double v = 1;
    EXPECT_TRUE(HM_ReadPosition("48 30", v));
    EXPECT_DOUBLE_EQ(v, 48.5);
    EXPECT_TRUE(HM_ReadPosition("-13 30", v));
    EXPECT_DOUBLE_EQ(v, -12.5);
    // A text that cannot be read must leave the caller's value alone; 3 differs from what the
    // calls above left in v.
    v = 3;
    EXPECT_FALSE(HM_ReadPosition("north", v));
    EXPECT_DOUBLE_EQ(v, 3);
}

class SunPositionDialog : public AppCoreTest
{
protected:
    // Points the core at the shipped resources, the folder the presets come from.
    SunPositionDialog() { m_pCore->m_sDataFolder = CHmString(VELLOMAR_RESOURCES) + "/"; }
};

TEST_F(SunPositionDialog, AnUnsetDayAndTimeShowWhatTheSunIsComputedForAndStayUnset)
{
    CHmGlobalShadow shadow;
    shadow.Day = 0;
    shadow.Time = 0;
    CHmTimeAndPosDlg dialog(shadow, true, true, false, nullptr);
    // The expected values are asked for instead of written out, so the test does not fix which day
    // and time an unset sun gets.
    int day = 0, minutes = 0;
    HM_SunShownDayTime(shadow, day, minutes);
    EXPECT_EQ(dialog.EdDate->date(), HM_SunDate(day));
    EXPECT_EQ(dialog.SliderTime->value(), minutes);
    EXPECT_EQ(dialog.SliderDate->value(), day);
    dialog.accept();
    // 0 means unset. If filling the widgets counted as an edit, the shown day and time would end
    // up here.
    EXPECT_EQ(dialog.GetResult()->Day, 0);
    EXPECT_EQ(dialog.GetResult()->Time, 0);
}

TEST_F(SunPositionDialog, ASetDayAndTimeShowAsDateAndClockAndTheSlidersFollowEachOther)
{
    CHmGlobalShadow shadow;
    shadow.Day = 31;
    shadow.Time = 615;
    CHmTimeAndPosDlg dialog(shadow, true, true, false, nullptr);
    // Day counts from 1 January as 0 in 2001, which is not a leap year: 31 is 1 February, and 59
    // (31 + 28) is 1 March. Time is minutes after midnight: 615 = 10 x 60 + 15.
    EXPECT_EQ(dialog.EdDate->date(), QDate(2001, 2, 1));
    EXPECT_EQ(dialog.EdTime->time(), QTime(10, 15));
    EXPECT_EQ(dialog.SliderDate->value(), 31);
    dialog.SliderDate->setValue(59);
    EXPECT_EQ(dialog.EdDate->date(), QDate(2001, 3, 1));
    EXPECT_EQ(dialog.GetResult()->Day, 59);
    dialog.EdTime->setTime(QTime(7, 5));
    EXPECT_EQ(dialog.SliderTime->value(), 425);
    EXPECT_EQ(dialog.GetResult()->Time, 425);
}

TEST_F(SunPositionDialog, TypedSiteIsTakenAndOkKeepsItAsTheDefaultButNotTheHiddenDaylightSaving)
{
    HM_GetOptions()->bShadowDaylightSaving = false;
    CHmGlobalShadow shadow;
    shadow.DaylightSaving = true;
    // The third argument is false here, unlike in the other dialog tests; the shadow's daylight
    // saving must then not reach the options on OK.
    CHmTimeAndPosDlg dialog(shadow, true, false, false, nullptr);
    dialog.EdLatitude->setText("48 30");
    // setText() does not emit textEdited, which Qt keeps for edits by the user, so the signal is
    // sent by hand.
    Q_EMIT dialog.EdLatitude->textEdited(dialog.EdLatitude->text());
    dialog.EdTimeZone->setText("-03:30");
    Q_EMIT dialog.EdTimeZone->textEdited(dialog.EdTimeZone->text());
    EXPECT_DOUBLE_EQ(dialog.GetResult()->Latitude, 48.5);
    EXPECT_DOUBLE_EQ(dialog.GetResult()->TimeZone, -3.5);
    dialog.accept();
    EXPECT_DOUBLE_EQ(HM_GetOptions()->dShadowLatitude, 48.5);
    EXPECT_DOUBLE_EQ(HM_GetOptions()->dShadowTimeZone, -3.5);
    EXPECT_FALSE(HM_GetOptions()->bShadowDaylightSaving);
}

TEST_F(SunPositionDialog, PickingBratislavaFillsTheSiteAndTheShippedPresetsHaveCountriesWithCities)
{
    HM_GetOptions()->sCountry = "SK";
    CHmGlobalShadow shadow;
    shadow.TimeZone = 5.75;
    CHmTimeAndPosDlg dialog(shadow, true, true, false, nullptr);
    EXPECT_EQ(dialog.EdTimeZone->text(), "+05:45");
    bool seen = false;
    // click() does not return until the picker closes, so this is queued first and runs in the
    // picker's event loop. An ASSERT in here leaves just the lambda; seen shows afterwards that it
    // got past the lookup.
    QTimer::singleShot(0,
                       [&]()
                       {
                           auto* presets = dialog.findChild<CHmTimeAndPosPresetDlg*>();
                           ASSERT_NE(presets, nullptr);
                           seen = true;
                           EXPECT_GT(presets->m_Countries.size(), 40u);
                           EXPECT_GT(presets->m_Cities.size(), 150u);
                           EXPECT_EQ(presets->LsCountry->currentItem()->text(), "Slovakia");
                           EXPECT_TRUE(presets->LsCity->findItems("Bratislava", Qt::MatchExactly).size() == 1);
#ifdef VELLOMAR_ARTEFACTS
                           QDir().mkpath(VELLOMAR_ARTEFACTS);
                           presets->grab().save(QString(VELLOMAR_ARTEFACTS) + "/TimeAndPosPresetDlg.png");
#endif
                           // OK without a city keeps the dialog open.
                           presets->LsCity->setCurrentItem(nullptr);
                           presets->accept();
                           EXPECT_TRUE(presets->isVisible());
                           presets->LsCity->setCurrentItem(
                               presets->LsCity->findItems("Bratislava", Qt::MatchExactly).first());
                           presets->accept();
                       });
    dialog.BtnPick->click();
    EXPECT_TRUE(seen);
    EXPECT_NEAR(dialog.GetResult()->Latitude, 48.1333, 1e-4);
    EXPECT_NEAR(dialog.GetResult()->Longitude, 17.1167, 1e-4);
    EXPECT_DOUBLE_EQ(dialog.GetResult()->TimeZone, 1);
    EXPECT_EQ(dialog.EdTimeZone->text(), "+01:00");
#ifdef VELLOMAR_ARTEFACTS
    dialog.grab().save(QString(VELLOMAR_ARTEFACTS) + "/TimeAndPosDlg.png");
#endif
}

TEST_F(SunPositionDialog, TheShippedPresetsOfferAFewHundredCitiesAndEveryCountryOfTheListHasSome)
{
    CHmTimeAndPosDlg dialog(CHmGlobalShadow(), true, true, false, nullptr);
    int countries = 0;
    size_t cities = 0;
    QStringList empty;
    QTimer::singleShot(0,
                       [&]()
                       {
                           auto* presets = dialog.findChild<CHmTimeAndPosPresetDlg*>();
                           ASSERT_NE(presets, nullptr);
                           cities = presets->m_Cities.size();
                           countries = presets->LsCountry->count();
                           for (int row = 0; row < countries; ++row)
                           {
                               // Making a country current fills the city list, so each row is
                               // visited in turn. The names gathered in empty let a failure say
                               // which countries lack cities.
                               presets->LsCountry->setCurrentRow(row);
                               if (presets->LsCity->count() == 0)
                                   empty << presets->LsCountry->item(row)->text();
                           }
                           // Closes the picker without a choice, which lets click() return.
                           presets->reject();
                       });
    dialog.BtnPick->click();
    EXPECT_GE(cities, 300u);
    EXPECT_GE(countries, 100);
    EXPECT_TRUE(empty.isEmpty()) << empty.join(", ").toStdString();
    // Every country the options dialog offers is one the presets list.
    QFile file(QString(VELLOMAR_RESOURCES) + "/Language/countries.ini");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // One '=' is taken as one country, so an '=' anywhere else in the file would upset the count.
    const int listed = static_cast<int>(QString::fromUtf8(file.readAll()).count('='));
    EXPECT_EQ(countries, listed);
}

// Typed into the dialog's own edits key by key, a site off the globe or a
// zone no clock keeps is refused as it is typed: the key that would take the
// value out of its range does not enter the edit, and what stands is kept.
TEST_F(SunPositionDialog, TheSiteEditsRefuseKeysThatTakeAValueOutOfItsRange)
{
    // A refused key does not stop the ones after it: in -12:30 the 3 is refused, the 0 then
    // enters, and -12:0 stands. In 89 90 the last 0 would make 90 minutes, so 89 9 stays, which is
    // 89 + 9/60 = 89.15.
    struct
    {
        const char* edit;
        const char* typed;
        const char* shown;
        double value;
    } cases[] = {
        {"latitude", "95", "9", 9},          {"latitude", "-90.5", "-90.", -90},
        {"latitude", "89 90", "89 9", 89.15}, {"latitude", "45.5", "45.5", 45.5},
        {"longitude", "181", "18", 18},      {"longitude", "-179.9", "-179.9", -179.9},
        {"time zone", "15", "1", 1},         {"time zone", "-13", "-1", -1},
        {"time zone", "+14:00", "+14:00", 14}, {"time zone", "-12:30", "-12:0", -12},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.edit) + " " + c.typed);
        CHmGlobalShadow shadow;
        CHmTimeAndPosDlg dialog(shadow, true, true, false, nullptr);
        dialog.show();
        const std::string which = c.edit;
        QLineEdit* edit = which == "latitude" ? dialog.EdLatitude : which == "longitude" ? dialog.EdLongitude
                                                                                          : dialog.EdTimeZone;
        edit->setFocus();
        edit->selectAll();
        // Empties the edit first, so that the typed keys do not add to the text the dialog opened
        // with. Key events are used because setText() is not held back by an edit's validator.
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, QString::fromLatin1(c.typed));
        EXPECT_EQ(edit->text().toStdString(), c.shown);
        const CHmGlobalShadow* result = dialog.GetResult();
        const double value = which == "latitude" ? result->Latitude : which == "longitude" ? result->Longitude
                                                                                            : result->TimeZone;
        EXPECT_NEAR(value, c.value, 1e-9);
    }
}
