// "Sun Position": the site, time zone, day and time of the sun.

#include "viewer3d/TimeAndPosDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSlider>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <QValidator>

#include <cmath>

#include "foundation/ALocalize.h"
#include "foundation/Decimal.h"
#include "foundation/Options.h"
#include "foundation/UserNumbers.h"

namespace
{
// What the sun is computed for while a project's day and time are not set.
constexpr int kUnsetDay = 110;
// Both constants count from 0: day 110 is 21 April in a year of 365 days, and minute 600 is 10:00.
constexpr int kUnsetMinutes = 600;

// Keeps a typed site on the globe: a text that reads as a latitude beyond
// the poles, a longitude past the date line or a zone no clock on earth
// keeps is refused as it is typed. Anything still unreadable (a sign, a
// part of a number) may stand, and changes nothing in the dialog.
class CHmSiteValidator : public QValidator
{
public:
    enum EKind { eLatitude, eLongitude, eTimeZone };
    CHmSiteValidator(EKind kind, QObject* parent) : QValidator(parent), m_eKind(kind) {}

    // Intermediate lets unfinished text stand in the field, while Invalid makes the line edit
    // refuse the keystroke. In the latitude field "9" is accepted, but a following "1" is refused
    // because 91 is out of range.
    State validate(QString& input, int&) const override
    {
        const QString text = input.trimmed();
        // An emptied field has to be allowed, or the user could not clear it to type a new value.
        if (text.isEmpty())
            return Intermediate;
        double value = 0.0;
        // HM_ReadTimeZone has no way to report failure, so its result goes straight to the range
        // check. Only the position reader can send back unreadable text as Intermediate.
        if (m_eKind == eTimeZone)
            value = HM_ReadTimeZone(text);
        else if (!HM_ReadPosition(text, value))
            return Intermediate;
        // Translates the kind into the field numbers that HM_SiteValueInRange expects: 0, 1 and 2.
        return HM_SiteValueInRange(m_eKind == eLatitude ? 0 : m_eKind == eLongitude ? 1 : 2, value) ? Acceptable
                                                                                                      : Invalid;
    }

private:
    EKind m_eKind;
};
} // namespace

// The limits themselves are allowed, so 90 passes as a latitude. Any field number other than 0 and
// 1 is judged as a time zone, and a value that is not a number fails for every field.
bool HM_SiteValueInRange(int field, double value)
{
    if (std::isnan(value))
        return false;
    switch (field)
    {
    case 0: return value >= -90.0 && value <= 90.0;
    case 1: return value >= -180.0 && value <= 180.0;
    default: return value >= -12.0 && value <= 14.0;
    }
}

// Both values must be 0 to count as unset: day 0 with minute 30 is shown as 1 January, 00:30. The
// shadow settings themselves are left as they are.
void HM_SunShownDayTime(const CHmGlobalShadow& shadow, int& day, int& minutes)
{
    const bool unset = shadow.Day == 0 && shadow.Time == 0;
    day = unset ? kUnsetDay : shadow.Day;
    minutes = unset ? kUnsetMinutes : shadow.Time;
}

// The day counts from 0, so 0 gives 1 January and 364 gives 31 December.
QDate HM_SunDate(int day)
{
    return QDate(2001, 1, 1).addDays(day);
}

QString HM_FormatTimeZone(double zone)
{
    // The cast cuts towards zero, so -3.5 splits into -3 hours and 30 minutes; rounding down would
    // give -4.
    const int h = static_cast<int>(zone);
    // The tiny addend makes up for binary fractions. 5 hours 20 minutes is stored slightly below
    // 5.3333, which comes to 19.99... minutes and would be cut to 19 without it.
    const int m = static_cast<int>(std::fabs(zone - h) * 60 + 1e-9);
    // "%+03d" gives "+00" for a zone between -1 and 0: the sign comes apart.
    const QString sign = zone < 0 ? "-" : "+";
    return sign + QString::asprintf("%02d:%02d", std::abs(h), m);
}

double HM_ReadTimeZone(const QString& typed)
{
    QString text = typed.trimmed();
    text.replace(QChar(0x2212), '-'); // the minus sign
    const int colon = text.indexOf(':');
    const double hours = DblLoad(CHmString(colon >= 0 ? text.left(colon) : text), 0);
    // Without a colon the text is a plain number of hours and is returned as read. A colon in
    // first place also ends here, since there are no hours before it.
    if (colon < 1)
        return hours;
    const double minutes = DblLoad(CHmString(text.mid(colon + 1)), 0);
    // For "-00:30" the hours are zero and carry no usable sign, so the leading character is
    // checked as well. The result is then -0.5; likewise "-03:30" becomes -3 - 30/60 = -3.5.
    const bool negative = hours < 0 || text.startsWith('-');
    return negative ? hours - minutes / 60.0 : hours + minutes / 60.0;
}

QString HM_FormatPosition(double value, int format)
{
    const QLocale locale;
    if (format == 1)
    {
        // Rounding down keeps the minutes positive for negative values too: -33.5 becomes -34
        // degrees and 30 minutes, written "-34 30". HM_ReadPosition adds the minutes to the
        // degrees, so it gets -33.5 back. The two functions must keep to the same convention.
        const double d = std::floor(value);
        return QString::number(static_cast<int>(d)) + " " + locale.toString((value - d) * 60, 'g', 3);
    }
    return locale.toString(value, 'g', 3);
}

// A blank inside the text separates degrees from minutes. The text is trimmed first, so a blank
// typed after "48" still leaves a single number.
bool HM_ReadPosition(const QString& typed, double& value)
{
    const QString text = typed.trimmed();
    const int blank = text.indexOf(' ');
    if (blank < 0)
    {
        bool ok = false;
        // The result goes through a local variable so that the caller's value changes only if the
        // text could be read.
        const double v = DblRead(CHmString(text), value, &ok);
        if (ok)
            value = v;
        return ok;
    }
    // Minutes are added whatever the sign of the degrees, as HM_FormatPosition writes them. This
    // form reports success without checking either part.
    value =
        DblRead(CHmString(text.left(blank).trimmed()), 0) + DblRead(CHmString(text.mid(blank + 1).trimmed()), 0) / 60.0;
    return true;
}

// Works on its own copy of the settings and announces changes through timeOrPosChanged. As a tool
// window it stays on top and has no OK and Cancel buttons; otherwise it is a fixed-size dialog.
// The two show flags hide whole groups, which accept() later takes into account.
CHmTimeAndPosDlg::CHmTimeAndPosDlg(const CHmGlobalShadow& shadow, bool showPosition, bool showTime, bool toolWindow,
                                   QWidget* parent)
    : QDialog(parent), m_Shadow(shadow)
{
    setObjectName("CHmTimeAndPosDlg");
    if (toolWindow)
        setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                       Qt::WindowCloseButtonHint);
    else
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                       Qt::MSWindowsFixedSizeDialogHint);
    CHmLocalize* loc = HM_GetLoc();
    const int explore = loc->m_nSectionIdx[CHmLocalize::eExplore3DDlg];
    auto text = [&](int item, const char* english) { return QString(loc->LocalizeDlgString(explore, item, english)); };
    setWindowTitle(text(29, "Sun Position"));
    if (loc->IsRightToLeft())
        setLayoutDirection(Qt::RightToLeft);
    // Filling the controls fires their change signals. While this flag is set, the guarded slots
    // return at once, so the initial values are neither written back nor announced.
    m_bUpdating = true;

    BoxPosition = new QGroupBox(QString(loc->LocalizeMessage(19, "Position")));
    auto* pos = new QGridLayout(BoxPosition);
    BtnPick = new QPushButton(
        QString(loc->LocalizeDlgString(loc->m_nSectionIdx[CHmLocalize::eEditWallsDlg], 15, "Pick")) + "...");
    EdLatitude = new QLineEdit;
    EdLatitude->setMaximumWidth(120);
    EdLongitude = new QLineEdit;
    EdLongitude->setMaximumWidth(120);
    CbLatFormat = new QComboBox;
    CbLatFormat->addItems({"DD.DDD", "DD MM.MMM"});
    EdTimeZone = new QLineEdit;
    EdTimeZone->setMaximumWidth(75);
    EdLatitude->setValidator(new CHmSiteValidator(CHmSiteValidator::eLatitude, EdLatitude));
    EdLongitude->setValidator(new CHmSiteValidator(CHmSiteValidator::eLongitude, EdLongitude));
    EdTimeZone->setValidator(new CHmSiteValidator(CHmSiteValidator::eTimeZone, EdTimeZone));
    pos->addWidget(BtnPick, 0, 0, 1, 3, Qt::AlignLeft);
    pos->addWidget(new QLabel(text(30, "Latitude:")), 1, 0);
    pos->addWidget(EdLatitude, 1, 1);
    pos->addWidget(CbLatFormat, 1, 2);
    pos->addWidget(new QLabel(text(31, "Longitude:")), 2, 0);
    pos->addWidget(EdLongitude, 2, 1);
    pos->addWidget(new QLabel(text(34, "Time zone:")), 3, 0);
    pos->addWidget(EdTimeZone, 3, 1);
    pos->addWidget(new QLabel("(UTC)"), 3, 2);
    auto* compass = new QLabel(text(42, "Use the compass object to determine north."));
    compass->setWordWrap(true);
    pos->addWidget(compass, 4, 0, 1, 3);

    BoxTime = new QGroupBox(text(32, "Time"));
    auto* time = new QGridLayout(BoxTime);
    EdDate = new QDateEdit;
    EdDate->setCalendarPopup(true);
    // The year is only a carrier for the day and means nothing to the user, so its letters are
    // taken out of the locale's format: "dd.MM.yyyy" becomes "dd.MM.".
    EdDate->setDisplayFormat(EdDate->displayFormat().remove('y'));
    EdTime = new QTimeEdit;
    SliderDate = new QSlider(Qt::Horizontal);
    // 365 positions, matching the days that HM_SunDate gives within its year. The time slider
    // likewise runs over the minutes of a day, 1439 being 23:59.
    SliderDate->setRange(0, 364);
    SliderDate->setMinimumWidth(150);
    SliderTime = new QSlider(Qt::Horizontal);
    SliderTime->setRange(0, 1439);
    SliderTime->setPageStep(20);
    SliderTime->setMinimumWidth(150);
    ChkDaylightSaving = new QCheckBox(text(35, "Daylight saving time"));
    time->addWidget(new QLabel(text(33, "Day:")), 0, 0);
    time->addWidget(EdDate, 0, 1);
    time->addWidget(SliderDate, 0, 2);
    time->addWidget(new QLabel(BoxTime->title() + ":"), 1, 0);
    time->addWidget(EdTime, 1, 1);
    time->addWidget(SliderTime, 1, 2);
    time->addWidget(ChkDaylightSaving, 2, 0, 1, 3);

    ChkShowSunObject = new QCheckBox(text(41, "Show Sun in 3D"));
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    loc->LocalizeButtonBox(buttonBox);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(BoxPosition);
    layout->addWidget(BoxTime);
    layout->addWidget(ChkShowSunObject);
    layout->addWidget(buttonBox);

    connect(buttonBox, &QDialogButtonBox::accepted, this, &CHmTimeAndPosDlg::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // textEdited fires for typing only, not for setText. The shortened text that FormatEdits puts
    // in a field therefore can't overwrite the more exact stored value. Latitude and longitude
    // share one slot, which tells them apart by the sender.
    connect(EdLatitude, &QLineEdit::textEdited, this, &CHmTimeAndPosDlg::on_EdLatitude_textEdited);
    connect(EdLongitude, &QLineEdit::textEdited, this, &CHmTimeAndPosDlg::on_EdLatitude_textEdited);
    connect(EdTimeZone, &QLineEdit::textEdited, this, &CHmTimeAndPosDlg::on_EdTimeZone_textEdited);
    connect(CbLatFormat, &QComboBox::currentIndexChanged, this, &CHmTimeAndPosDlg::on_CbLatFormat_currentIndexChanged);
    connect(EdDate, &QDateEdit::dateChanged, this, &CHmTimeAndPosDlg::on_EdDate_dateChanged);
    connect(EdTime, &QTimeEdit::timeChanged, this, &CHmTimeAndPosDlg::on_EdTime_timeChanged);
    connect(SliderDate, &QSlider::valueChanged, this, &CHmTimeAndPosDlg::on_SliderDate_valueChanged);
    connect(SliderTime, &QSlider::valueChanged, this, &CHmTimeAndPosDlg::on_SliderTime_valueChanged);
    connect(ChkDaylightSaving, &QCheckBox::clicked, this, &CHmTimeAndPosDlg::on_ChkDaylightSaving_clicked);
    connect(ChkShowSunObject, &QCheckBox::toggled, this, &CHmTimeAndPosDlg::on_ChkShowSunObject_toggled);
    connect(BtnPick, &QPushButton::clicked, this, &CHmTimeAndPosDlg::on_BtnPick_clicked);
    QWidget* order[] = {BtnPick, EdLatitude, EdLongitude, CbLatFormat, EdTimeZone,
                        EdDate,  SliderDate, EdTime,      SliderTime,  ChkDaylightSaving};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    // Runs after the connections are made, so it relies on m_bUpdating still being true. It
    // restores the flag to the state it found, which is why the flag is cleared separately
    // afterwards.
    LoadFromSettings();
    m_bUpdating = false;
    // Groups are hidden before the size is worked out, so that the fixed size leaves no space for
    // them.
    BoxPosition->setVisible(showPosition);
    BoxTime->setVisible(showTime);
    buttonBox->setVisible(!toolWindow);
    adjustSize();
    setFixedSize(sizeHint());
}

// Rewrites the three site fields from the stored values; the format box's index is passed on as
// the format number.
void CHmTimeAndPosDlg::FormatEdits()
{
    EdLatitude->setText(HM_FormatPosition(m_Shadow.Latitude, CbLatFormat->currentIndex()));
    EdLongitude->setText(HM_FormatPosition(m_Shadow.Longitude, CbLatFormat->currentIndex()));
    EdTimeZone->setText(HM_FormatTimeZone(m_Shadow.TimeZone));
}

void CHmTimeAndPosDlg::LoadFromSettings()
{
    // The previous state is kept and put back, so that a call from within another update doesn't
    // lift the guard too early.
    const bool was = m_bUpdating;
    m_bUpdating = true;
    FormatEdits();
    int day = 0, minutes = 0;
    HM_SunShownDayTime(m_Shadow, day, minutes);
    const QDate date = HM_SunDate(day);
    // The remainder by 24 keeps the hour valid: 1500 minutes give 01:00 instead of an invalid
    // time.
    const QTime time(minutes / 60 % 24, minutes % 60);
    EdDate->setDate(date);
    EdTime->setTime(time);
    // Taken from the date and not from the day number, so the slider and the date field agree even
    // if the day runs past the year: 365 becomes 1 January of the next year and slider position 0.
    SliderDate->setValue(date.dayOfYear() - 1);
    SliderTime->setValue(time.hour() * 60 + time.minute());
    ChkDaylightSaving->setChecked(m_Shadow.DaylightSaving);
    ChkShowSunObject->setChecked(m_Shadow.ShowSunObject);
    m_bUpdating = was;
}

void CHmTimeAndPosDlg::on_EdLatitude_textEdited(const QString& text)
{
    const bool longitude = sender() == EdLongitude;
    double& value = longitude ? m_Shadow.Longitude : m_Shadow.Latitude;
    // The text is read into a copy. Unreadable or out-of-range input therefore never reaches
    // m_Shadow, and listeners hear only of valid positions.
    double typed = value;
    if (HM_ReadPosition(text, typed) && HM_SiteValueInRange(longitude ? 1 : 0, typed))
    {
        value = typed;
        Q_EMIT timeOrPosChanged(&m_Shadow);
    }
}

void CHmTimeAndPosDlg::on_EdTimeZone_textEdited(const QString& text)
{
    if (m_bUpdating)
        return;
    const double zone = HM_ReadTimeZone(text);
    // A zone outside -12 to 14 leaves the stored one in place and sends no signal.
    if (!HM_SiteValueInRange(2, zone))
        return;
    m_Shadow.TimeZone = zone;
    Q_EMIT timeOrPosChanged(&m_Shadow);
}

// Both fields are written anew from the stored values and not converted from the shown text, so
// switching back and forth adds no rounding. The position itself doesn't change, so nothing is
// announced.
void CHmTimeAndPosDlg::on_CbLatFormat_currentIndexChanged(int)
{
    const bool was = m_bUpdating;
    m_bUpdating = true;
    EdLatitude->setText(HM_FormatPosition(m_Shadow.Latitude, CbLatFormat->currentIndex()));
    EdLongitude->setText(HM_FormatPosition(m_Shadow.Longitude, CbLatFormat->currentIndex()));
    m_bUpdating = was;
}

void CHmTimeAndPosDlg::on_EdDate_dateChanged(QDate date)
{
    if (m_bUpdating)
        return;
    // Setting the slider below fires its valueChanged, which would come back here through the date
    // field. The flag breaks that circle and leaves one signal for each change by the user.
    m_bUpdating = true;
    // dayOfYear counts from 1 while the stored day counts from 0: 21 April is day 111 of the year
    // and is stored as 110.
    m_Shadow.Day = date.dayOfYear() - 1;
    SliderDate->setValue(m_Shadow.Day);
    m_bUpdating = false;
    Q_EMIT timeOrPosChanged(&m_Shadow);
}

void CHmTimeAndPosDlg::on_SliderDate_valueChanged(int value)
{
    if (m_bUpdating)
        return;
    // The counterpart of on_EdDate_dateChanged: here the date field follows the slider, and the
    // flag keeps it from answering.
    m_bUpdating = true;
    m_Shadow.Day = value;
    EdDate->setDate(HM_SunDate(value));
    m_bUpdating = false;
    Q_EMIT timeOrPosChanged(&m_Shadow);
}

void CHmTimeAndPosDlg::on_EdTime_timeChanged(QTime time)
{
    if (m_bUpdating)
        return;
    m_bUpdating = true;
    // Stored as minutes since midnight, so 10:15 becomes 615; seconds are dropped.
    m_Shadow.Time = time.hour() * 60 + time.minute();
    SliderTime->setValue(m_Shadow.Time);
    m_bUpdating = false;
    Q_EMIT timeOrPosChanged(&m_Shadow);
}

void CHmTimeAndPosDlg::on_SliderTime_valueChanged(int value)
{
    if (m_bUpdating)
        return;
    m_bUpdating = true;
    m_Shadow.Time = value;
    // The slider's range ends at 1439, so the hour can't pass 23. Position 615 gives 10:15.
    EdTime->setTime(QTime(value / 60, value % 60));
    m_bUpdating = false;
    Q_EMIT timeOrPosChanged(&m_Shadow);
}

void CHmTimeAndPosDlg::on_ChkDaylightSaving_clicked(bool checked)
{
    if (m_bUpdating)
        return;
    m_Shadow.DaylightSaving = checked;
    Q_EMIT timeOrPosChanged(&m_Shadow);
}

void CHmTimeAndPosDlg::on_ChkShowSunObject_toggled(bool checked)
{
    // toggled also fires when LoadFromSettings sets the box, unlike clicked on the daylight saving
    // box, so the guard is needed to keep loading silent.
    if (m_bUpdating)
        return;
    m_Shadow.ShowSunObject = checked;
    Q_EMIT timeOrPosChanged(&m_Shadow);
}

void CHmTimeAndPosDlg::on_BtnPick_clicked()
{
    CHmTimeAndPosPresetDlg presets(this);
    if (presets.exec() != QDialog::Accepted)
        return;
    // Site and zone are taken over together, so that the clock time goes with the chosen city. A
    // cancelled preset dialog leaves all three as they were.
    m_Shadow.Latitude = presets.m_dLatitude;
    m_Shadow.Longitude = presets.m_dLongitude;
    m_Shadow.TimeZone = presets.m_dTimeZone;
    const bool was = m_bUpdating;
    m_bUpdating = true;
    FormatEdits();
    m_bUpdating = was;
}

void CHmTimeAndPosDlg::accept()
{
    CHmOptions* options = HM_GetOptions();
    // Only the groups that this dialog offered are kept as defaults. isHidden asks whether a group
    // was hidden explicitly, so the answer doesn't depend on the dialog itself being on screen.
    if (!BoxPosition->isHidden())
    {
        options->dShadowTimeZone = m_Shadow.TimeZone;
        options->dShadowLatitude = m_Shadow.Latitude;
        options->dShadowLongitude = m_Shadow.Longitude;
    }
    if (!BoxTime->isHidden())
        options->bShadowDaylightSaving = m_Shadow.DaylightSaving;
    QDialog::accept();
}
