/*
 * Creates the whole widget tree of the viewer window in one call to setupUi and keeps a pointer to
 * each control, so that the window's code can fill, read and show them. Two private helpers do the
 * repeated work: one makes a widget and names it, the other builds on it to append a tool button
 * to the bottom row. No signal is connected and no project value is loaded here, and the texts set
 * are plain English.
 */
#pragma once

// The controls of the 3D viewer window, built in code: a top row with the
// waiting picture (the engine host takes its place) and the tool pane, and a
// row of tool buttons below.

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTimeEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "widgets/ColorPickerLabel.h"

// Holds pointers but owns none of the widgets: each has a Qt parent, the window itself or a widget
// inside it, and is deleted with that parent. Deleting this object therefore leaves the controls
// alive, and once the window's children are gone the pointers dangle. They are all null until
// setupUi has run.
class Ui_CHm3dViewer
{
public:
    QVBoxLayout* verticalLayout = nullptr;
    QHBoxLayout* topLayout = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QLabel* LbWaiter = nullptr;
    QWidget* ToolPane = nullptr;
    QLabel* LbFloorsLayers = nullptr;
    QTreeWidget* treeWidget = nullptr;
    QLabel* LbWallsTransp = nullptr;
    QComboBox* CbWallsTransp = nullptr;
    QLabel* LbGroundColor = nullptr;
    CHmColorPickerLabel* ImgGroundColor = nullptr;
    QCheckBox* ChkEffectSSAO = nullptr;
    QCheckBox* ChkEffectEdgeEnhance = nullptr;
    QFrame* line = nullptr;
    QCheckBox* ChkSunShadow = nullptr;
    QPushButton* BtnSunPos = nullptr;
    QGroupBox* BoxSunShadowTime = nullptr;
    QDateEdit* EdDate = nullptr;
    QSlider* SliderDate = nullptr;
    QLabel* LbDay = nullptr;
    QLabel* LbTime = nullptr;
    QSlider* SliderTime = nullptr;
    QTimeEdit* EdTime = nullptr;
    QCheckBox* ChkShowSunObject = nullptr;
    QCheckBox* ChkDaylightSaving = nullptr;
    QToolButton* BtnNavWalk = nullptr;
    QToolButton* BtnNavFly = nullptr;
    QToolButton* BtnNavExamine = nullptr;
    QToolButton* BtnViewPrev = nullptr;
    QToolButton* BtnViewpoints = nullptr;
    QToolButton* BtnViewNext = nullptr;
    QToolButton* BtnViewPlay = nullptr;
    QToolButton* BtnSnapshot = nullptr;
    QToolButton* BtnVideo = nullptr;
    QToolButton* BtnReload = nullptr;
    QToolButton* BtnLayersVis = nullptr;
    QToolButton* BtnGear = nullptr;
    QToolButton* BtnHelp = nullptr;

    // Call it once per window: a QWidget that already has a layout refuses a second one. The inner
    // layouts are made without a parent and get their owner when they are added to an outer
    // layout.
    void setupUi(QWidget* w)
    {
        w->setObjectName(QStringLiteral("CHm3dViewer"));
        w->resize(678, 528);
        w->setWindowTitle(QStringLiteral("3D Viewer - Vellomar"));
        w->setWindowIcon(QIcon(QStringLiteral(":/icons/svg/tbView3D.svg")));
        verticalLayout = new QVBoxLayout(w);
        verticalLayout->setSpacing(0);
        verticalLayout->setContentsMargins(0, 0, 0, 0);
        topLayout = new QHBoxLayout();
        topLayout->setSpacing(0);
        verticalLayout->addLayout(topLayout, 10);

        LbWaiter = named<QLabel>(w, "LbWaiter");
        LbWaiter->setAlignment(Qt::AlignCenter);
        LbWaiter->setPixmap(QPixmap(QStringLiteral(":/ve_3dview/img/over_reload.png")));
        LbWaiter->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        // An explicit minimum replaces the hint a label takes from its picture, so the window can
        // be made smaller than the picture would otherwise allow.
        LbWaiter->setMinimumSize(200, 200);
        // The stretch of 10 against the pane's 0 gives extra width to the picture, while the pane
        // stays near its own preferred width and never passes 350.
        topLayout->addWidget(LbWaiter, 10);

        ToolPane = named<QWidget>(w, "ToolPane");
        ToolPane->setMaximumWidth(350);
        auto* pane = new QVBoxLayout(ToolPane);
        LbFloorsLayers = named<QLabel>(ToolPane, "LbFloorsLayers", "Toggle floors and layers visibility");
        LbFloorsLayers->setWordWrap(true);
        pane->addWidget(LbFloorsLayers);
        treeWidget = named<QTreeWidget>(ToolPane, "treeWidget");
        treeWidget->setHeaderHidden(true);
        // Without a focus policy a click here leaves the keyboard focus where it was, so using the
        // tree does not take the keys away from the 3D view. The wall style box and the two effect
        // check boxes are set the same way.
        treeWidget->setFocusPolicy(Qt::NoFocus);
        // The user cannot fold or unfold items; child rows show only if code expands their
        // parents.
        treeWidget->setItemsExpandable(false);
        treeWidget->setColumnCount(1);
        pane->addWidget(treeWidget, 1);
        LbWallsTransp = named<QLabel>(ToolPane, "LbWallsTransp", "Walls transparency:");
        pane->addWidget(LbWallsTransp);
        CbWallsTransp = named<QComboBox>(ToolPane, "CbWallsTransp");
        CbWallsTransp->setFocusPolicy(Qt::NoFocus);
        pane->addWidget(CbWallsTransp);
        auto* ground = new QHBoxLayout();
        LbGroundColor = named<QLabel>(ToolPane, "LbGroundColor", "Ground color:");
        ground->addWidget(LbGroundColor);
        ImgGroundColor = named<CHmColorPickerLabel>(ToolPane, "ImgGroundColor");
        ImgGroundColor->setFixedSize(57, 17);
        ground->addWidget(ImgGroundColor);
        ground->addStretch(1);
        pane->addLayout(ground);
        ChkEffectSSAO = named<QCheckBox>(ToolPane, "ChkEffectSSAO", "Draw Soft Shadows");
        ChkEffectSSAO->setFocusPolicy(Qt::NoFocus);
        pane->addWidget(ChkEffectSSAO);
        ChkEffectEdgeEnhance = named<QCheckBox>(ToolPane, "ChkEffectEdgeEnhance", "Enhance Contours");
        ChkEffectEdgeEnhance->setFocusPolicy(Qt::NoFocus);
        pane->addWidget(ChkEffectEdgeEnhance);
        line = named<QFrame>(ToolPane, "line");
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        pane->addWidget(line);
        auto* sun = new QHBoxLayout();
        ChkSunShadow = named<QCheckBox>(ToolPane, "ChkSunShadow", "Sun shadow");
        sun->addWidget(ChkSunShadow);
        BtnSunPos = named<QPushButton>(ToolPane, "BtnSunPos", "Position...");
        sun->addWidget(BtnSunPos);
        pane->addLayout(sun);
        BoxSunShadowTime = named<QGroupBox>(ToolPane, "BoxSunShadowTime");
        // A group box has a title and no setText, so a text passed to named() would be dropped.
        BoxSunShadowTime->setTitle(QStringLiteral("Time"));
        auto* box = new QGridLayout(BoxSunShadowTime);
        LbDay = named<QLabel>(BoxSunShadowTime, "LbDay", "Day:");
        box->addWidget(LbDay, 0, 0);
        EdDate = named<QDateEdit>(BoxSunShadowTime, "EdDate");
        box->addWidget(EdDate, 0, 1);
        SliderDate = named<QSlider>(BoxSunShadowTime, "SliderDate");
        // QSlider is vertical unless told otherwise, and named() passes it only a parent.
        SliderDate->setOrientation(Qt::Horizontal);
        // 365 positions, so the last day of a leap year has none of its own.
        SliderDate->setRange(0, 364);
        box->addWidget(SliderDate, 1, 0, 1, 2);
        LbTime = named<QLabel>(BoxSunShadowTime, "LbTime", "Time:");
        box->addWidget(LbTime, 2, 0);
        EdTime = named<QTimeEdit>(BoxSunShadowTime, "EdTime");
        EdTime->setDisplayFormat(QStringLiteral("HH:mm"));
        box->addWidget(EdTime, 2, 1);
        SliderTime = named<QSlider>(BoxSunShadowTime, "SliderTime");
        SliderTime->setOrientation(Qt::Horizontal);
        // One position per minute of a day: 23:59 is 23 * 60 + 59 = 1439.
        SliderTime->setRange(0, 1439);
        SliderTime->setPageStep(20);
        box->addWidget(SliderTime, 3, 0, 1, 2);
        pane->addWidget(BoxSunShadowTime);
        // This box and the next are in the pane, not in the time group, so hiding or disabling the
        // group leaves them as they are.
        ChkShowSunObject = named<QCheckBox>(ToolPane, "ChkShowSunObject", "Show Sun in 3D");
        pane->addWidget(ChkShowSunObject);
        ChkDaylightSaving = named<QCheckBox>(ToolPane, "ChkDaylightSaving", "Daylight saving time");
        pane->addWidget(ChkDaylightSaving);
        topLayout->addWidget(ToolPane);

        // Must exist before the first button() call, which adds to it; the order of the calls
        // below is the order from left to right.
        horizontalLayout = new QHBoxLayout();
        horizontalLayout->setSpacing(3);
        horizontalLayout->setContentsMargins(4, 6, 4, 4);
        // The three navigation buttons are checkable but not made exclusive, so checking one does
        // not release the others; the window's code has to keep them in step.
        BtnNavWalk = button(w, "BtnNavWalk", true);
        BtnNavFly = button(w, "BtnNavFly", true);
        BtnNavExamine = button(w, "BtnNavExamine", true);
        horizontalLayout->addSpacing(8);
        BtnViewPrev = button(w, "BtnViewPrev");
        BtnViewpoints = button(w, "BtnViewpoints");
        BtnViewNext = button(w, "BtnViewNext");
        BtnViewPlay = button(w, "BtnViewPlay");
        horizontalLayout->addSpacing(8);
        BtnSnapshot = button(w, "BtnSnapshot");
        BtnVideo = button(w, "BtnVideo");
        BtnReload = button(w, "BtnReload");
        horizontalLayout->addStretch(1);
        BtnLayersVis = button(w, "BtnLayersVis", true);
        BtnGear = button(w, "BtnGear");
        BtnHelp = button(w, "BtnHelp");
        verticalLayout->addLayout(horizontalLayout);
    }

private:
    // The object name is what Qt's connection by name matches against slots such as
    // on_SliderTime_valueChanged, so a name changed here must change in the slot too.
    template <class T>
    static T* named(QWidget* parent, const char* name, const char* text = nullptr)
    {
        T* widget = new T(parent);
        widget->setObjectName(QString::fromLatin1(name));
        // Tested at compile time, so one helper serves labels and buttons as well as sliders and
        // trees. For a type without setText the branch vanishes and a given text is ignored
        // without any error.
        if constexpr (requires(T* t) { t->setText(QString()); })
        {
            if (text)
                widget->setText(QString::fromUtf8(text));
        }
        return widget;
    }
    // Sets neither icon nor text, so a new button is blank until other code gives it one.
    QToolButton* button(QWidget* parent, const char* name, bool checkable = false)
    {
        QToolButton* b = named<QToolButton>(parent, name);
        b->setCheckable(checkable);
        b->setAutoRaise(true);
        b->setIconSize(QSize(24, 24));
        horizontalLayout->addWidget(b);
        return b;
    }
};
