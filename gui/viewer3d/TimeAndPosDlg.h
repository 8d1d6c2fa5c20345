#pragma once

// CHmTimeAndPosDlg: "Sun Position", a working copy of the project's sun
// settings (site, time zone, day and time, daylight saving, the sun shown).
// The caller copies GetResult() into the project after an accepted run;
// accepting also keeps the site as the default for new projects.
//
// CHmTimeAndPosPresetDlg: the country and city presets read from the data
// folder's Language/countries.ini and cities.ini; "Pick..." of the sun
// dialog opens it.

#include <QDate>
#include <QDialog>
#include <QString>
#include <QTime>

#include <vector>

#include "document/Viewpoints.h"
#include "foundation/hmString.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDialogButtonBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QModelIndex;
class QPushButton;
class QSlider;
class QTimeEdit;

// The day of the year and minute of the day the sun is computed for: with
// both 0 (not set) the scene writer's fixed ones, not today and now, so that
// the controls show where the sun really stands.
void HM_SunShownDayTime(const CHmGlobalShadow& shadow, int& day, int& minutes);
// The dates are those of 2001, a year without 29 February.
QDate HM_SunDate(int day);

// "%+03d:%02d": 1 gives +01:00, -3.5 gives -03:30, 5.75 gives +05:45.
QString HM_FormatTimeZone(double zone);
// "-03:30" or "−03:30" gives -3.5, "5.5" 5.5, "+05:45" 5.75.
double HM_ReadTimeZone(const QString& text);
// Format 0 "DD.DDD" (three significant digits), 1 "DD MM.MMM".
QString HM_FormatPosition(double value, int format);
// "48 30" gives 48.5; a number in the locale or without it; false leaves
// the value unchanged.
bool HM_ReadPosition(const QString& text, double& value);
// Field 0 latitude (-90 to 90 degrees), 1 longitude (-180 to 180), 2 the
// time zone (-12 to +14 hours).
bool HM_SiteValueInRange(int field, double value);

class CHmTimeAndPosPresetDlg : public QDialog
{
    Q_OBJECT

public:
    struct CHmCountry
    {
        CHmString name, code;
    };
    struct CHmCity
    {
        CHmString country, name;
        double latitude = 0, longitude = 0, timeZone = 0;
    };
    // The value of a "c" line of cities.ini: code;name;48°08'N 17°07'E;UTC+01:00.
    static CHmCity ParseCity(const CHmString& value);

    explicit CHmTimeAndPosPresetDlg(QWidget* parent);
    // Reads both files of the data folder's Language folder; countries
    // without a city are left out.
    void ReadDataFromIniFiles(const CHmString& dataFolder);
    void accept() override;

    double m_dLatitude = 0, m_dLongitude = 0, m_dTimeZone = 0;
    std::vector<CHmCountry> m_Countries;
    std::vector<CHmCity> m_Cities;
    QListWidget *LsCountry, *LsCity;
    QDialogButtonBox* buttonBox;

public Q_SLOTS:
    void on_LsCountry_currentRowChanged(int row);
    void on_LsCity_doubleClicked(const QModelIndex& index);
};

class CHmTimeAndPosDlg : public QDialog
{
    Q_OBJECT

public:
    CHmTimeAndPosDlg(const CHmGlobalShadow& shadow, bool showPosition, bool showTime, bool toolWindow, QWidget* parent);
    CHmGlobalShadow* GetResult() { return &m_Shadow; }
    void accept() override;

    QGroupBox *BoxPosition, *BoxTime;
    QPushButton* BtnPick;
    QLineEdit *EdLatitude, *EdLongitude, *EdTimeZone;
    QComboBox* CbLatFormat;
    QDateEdit* EdDate;
    QTimeEdit* EdTime;
    QSlider *SliderDate, *SliderTime;
    QCheckBox *ChkDaylightSaving, *ChkShowSunObject;
    QDialogButtonBox* buttonBox;

Q_SIGNALS:
    void timeOrPosChanged(CHmGlobalShadow* shadow);

public Q_SLOTS:
    void on_EdLatitude_textEdited(const QString& text);
    void on_EdTimeZone_textEdited(const QString& text);
    void on_CbLatFormat_currentIndexChanged(int index);
    void on_EdDate_dateChanged(QDate date);
    void on_EdTime_timeChanged(QTime time);
    void on_SliderDate_valueChanged(int value);
    void on_SliderTime_valueChanged(int value);
    void on_ChkDaylightSaving_clicked(bool checked);
    void on_ChkShowSunObject_toggled(bool checked);
    void on_BtnPick_clicked();

private:
    void LoadFromSettings();
    void FormatEdits();

    CHmGlobalShadow m_Shadow;
    bool m_bUpdating = false;
};
