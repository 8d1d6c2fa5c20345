#pragma once

// Widgets shared by the dialogs and panels: the segmented control with its
// standard kinds, clickable labels (plain, the panel labels and the colour
// dropper), the thumbnail selection overlay, a list that is only a drag
// source, the calculator key and the translator of the application-menu texts.

#include <QLabel>
#include <QListWidget>
#include <QToolButton>
#include <QTranslator>

#include <cstdint>

class QAbstractButton;
class QHBoxLayout;
class QIcon;

class CHmSegmentedControl : public QWidget
{
    Q_OBJECT
public:
    enum EStdType
    {
        eLineEnds = 0,
        eLineStyle = 1,
        eLineThickness = 2,
        eFillStyle = 3,
        eWallAlignment = 4,
    };

    explicit CHmSegmentedControl(QWidget* parent = nullptr);

    void setSegmentCount(int n);
    int segmentCount() const { return m_nSegments; }
    QAbstractButton* segmentBtn(int i) const;
    int selectedIndex() const;
    void setSelecedSegment(int i);
    void setSegmentText(int i, const QString& text);
    void setSegmentToolTip(int i, const QString& text);
    void setSegmentIcon(int i, const QIcon& icon, int width, int height);
    void setStandardType(EStdType type, unsigned int unused = 0);

Q_SIGNALS:
    void selectedSegmentChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private Q_SLOTS:
    void buttonPressed();

private:
    void PaintSegment(QToolButton* button, int index);

    int m_nSegments = 0;
};

// The calculator's keys: the dialog raises a key again after handling it.
class CHmCalcToolButton : public QToolButton
{
    Q_OBJECT
public:
    explicit CHmCalcToolButton(QWidget* parent = nullptr);
public Q_SLOTS:
    void raiseButton();
};

// A label that reports every button release as a click.
class CHmClickableLabel : public QLabel
{
    Q_OBJECT
public:
    explicit CHmClickableLabel(QWidget* parent = nullptr);
    CHmClickableLabel(const QString& text, QWidget* parent = nullptr);

Q_SIGNALS:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// The styled labels of the library panel and the touch menus.
class CHmHomeFormClickableLabel : public CHmClickableLabel
{
    Q_OBJECT
public:
    CHmHomeFormClickableLabel(QWidget* parent, bool usedOnSystemBackground);
    CHmHomeFormClickableLabel(const QString& text, QWidget* parent, bool usedOnSystemBackground);

    static QString defaultStyleSheet(bool highlighted, bool usedOnSystemBackground);
    static QFont defaultFont(QWidget* widget);

    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return m_bHighlighted; }
    void setUsedOnSystemBackground(bool on) { m_bUsedOnSystemBackground = on; }
    // The default look again, for the theme now in force.
    void restyleForTheme() { setStyleSheet(defaultStyleSheet(m_bHighlighted, m_bUsedOnSystemBackground)); }

    std::int64_t m_nUserValue = 0; // the touch menus keep a command code here
    bool m_bArrow = false;         // painted with a chevron pointing onward

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Init(bool usedOnSystemBackground);

    bool m_bHighlighted = false;
    bool m_bUsedOnSystemBackground = false;
};

// A frame drawn over a thumbnail: an outline, or single edges as a marker.
class CHmThumbBorderWidget : public QWidget
{
    Q_OBJECT
public:
    enum : unsigned
    {
        eTop = 0x01,
        eBottom = 0x04,
        eLeft = 0x10,
        eRight = 0x40,
    };

    explicit CHmThumbBorderWidget(QWidget* parent = nullptr);
    void setGeometryOverImage(QWidget* image, int x, int y, int w, int h);
    void setDrawnLines(unsigned mask) { m_nDrawnLines = mask; }
    unsigned drawnLines() const { return m_nDrawnLines; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    unsigned m_nDrawnLines = 0;
};

// A list whose items are dragged onto the plan; nothing is dropped onto it.
class CHmDraggableListWidget : public QListWidget
{
    Q_OBJECT
public:
    explicit CHmDraggableListWidget(QWidget* parent = nullptr);
    bool m_bRefuseDrags = true;

protected:
    void dragMoveEvent(QDragMoveEvent* event) override;
};

// The toolkit's application-menu texts in the program's language.
class CHmMacMenuTranslator : public QTranslator
{
    Q_OBJECT
public:
    explicit CHmMacMenuTranslator(QObject* parent = nullptr);
    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override;
};
