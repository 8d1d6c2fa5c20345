// The 3D viewer's help window: the picture of the mouse and the keys with
// what each does in the two kinds of navigation, the viewer's own keys and
// the buttons of its row.
//
// What the texts say follows the engine's inputs as the viewer leaves them:
// in examine the left button turns, the right button moves (the engine's
// zoom stays on it too) and the wheel zooms, the arrows set the model
// spinning until the space bar stops it; in walk and fly the left button
// walks and turns, the right one steps sideways (and up and down in flight),
// the wheel looks up and down, U and J are the viewer's jump and crouch
// (up and down in flight), Shift runs.

#include "viewer3d/Viewer3dHelp.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QPixmap>
#include <QToolButton>
#include <QVBoxLayout>

#include "foundation/ALocalize.h"

namespace
{
// An item of the help's section with its English text; item 0 is a key's
// name that reads the same in every language, and no text at all is a dash.
struct SText
{
    int item;
    const char* english;
};

// What a person does, then what it does in examine and in walk or fly.
struct SInputRow
{
    SText input;
    SText examine;
    SText walk;
};

const SInputRow kInputs[] = {
    {{4, "Left button, drag"}, {5, "Turn the model"}, {6, "Walk forward or back, turn"}},
    {{7, "Right button, drag"}, {8, "Move the model; up and down also zoom"},
     {9, "Step sideways; in flight also up and down"}},
    {{10, "Wheel"}, {11, "Zoom in and out"}, {12, "Look up and down"}},
    {{13, "Arrow keys"}, {14, "Set the model spinning"}, {15, "Up, down: walk forward, back; left, right: turn"}},
    {{16, "Ctrl + arrow keys"}, {17, "Move the model"}, {0, nullptr}},
    {{19, "Space bar"}, {20, "Stop the spin"}, {0, nullptr}},
    {{0, "W, S, A, D"}, {0, nullptr}, {21, "Walk forward, back, step left, right"}},
    {{0, "U, J"}, {0, nullptr}, {22, "Jump, crouch; in flight: up, down"}},
    {{18, "Shift"}, {0, nullptr}, {23, "Hold to go twice as fast"}},
    {{0, "+, -"}, {24, "Zoom in, out"}, {25, "Move faster, slower"}},
};

// The viewer's own keys, the same in every navigation.
struct SKeyRow
{
    SText key;
    SText does;
};

const SKeyRow kViewerKeys[] = {
    {{0, "E"}, {31, "Enhance contours, on or off"}},
    {{0, "F"}, {32, "Frame rate in the title, on or off"}},
    {{0, "G"}, {33, "Game-like navigation: the mouse turns the view, on or off"}},
    {{0, "L"}, {34, "Headlight, on or off"}},
    {{0, "O"}, {35, "Soft shadows, on or off"}},
    {{0, "Q"}, {36, "Occlusion culling, on or off"}},
    {{38, "Esc"}, {37, "End game-like navigation, or stop the tour"}},
};

QString Text(int section, const SText& t)
{
    if (!t.english)
        return QStringLiteral("\u2013");
    if (t.item == 0)
        return QString::fromUtf8(t.english);
    return QString(HM_GetLoc()->LocalizeDlgString(section, t.item, t.english));
}

QLabel* NewLabel(QWidget* parent, const QString& text, bool bold = false, bool wrap = false)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    // Aligned by the label itself: a layout that aligns a wrapping label
    // gives it one line's height.
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (bold)
    {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    if (wrap)
    {
        label->setWordWrap(true);
        label->setMinimumWidth(label->fontMetrics().averageCharWidth() * 28);
    }
    return label;
}

QLabel* NewHeading(QWidget* parent, int section, const SText& t)
{
    QLabel* label = NewLabel(parent, Text(section, t), true);
    QFont font = label->font();
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * 1.15);
    label->setFont(font);
    return label;
}

QGridLayout* NewGrid()
{
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(14);
    grid->setVerticalSpacing(5);
    return grid;
}
} // namespace

void HM_Fill3dViewerHelp(QWidget* parent, QVBoxLayout* layout, const std::vector<SHm3dHelpButton>& buttons)
{
    const int section = HM_GetLoc()->GetDlgIndex(kHm3dHelpSection);
    layout->setContentsMargins(12, 12, 12, 12);
    auto* columns = new QHBoxLayout;
    columns->setSpacing(24);
    layout->addLayout(columns);

    // Left: the picture and the viewer's own keys.
    auto* left = new QVBoxLayout;
    auto* picture = new QLabel(parent);
    picture->setPixmap(QPixmap(QStringLiteral(":/ve_3dview/img/help.png")));
    left->addWidget(picture, 0, Qt::AlignLeft);
    left->addWidget(NewHeading(parent, section, {30, "Keys in every navigation"}));
    QGridLayout* keys = NewGrid();
    int row = 0;
    for (const SKeyRow& k : kViewerKeys)
    {
        keys->addWidget(NewLabel(parent, Text(section, k.key), true), row, 0);
        keys->addWidget(NewLabel(parent, Text(section, k.does), false, true), row, 1);
        ++row;
    }
    keys->setColumnStretch(1, 1);
    left->addLayout(keys);
    left->addStretch(1);
    columns->addLayout(left);

    // Right: the mouse and the keys by navigation, then the buttons.
    auto* right = new QVBoxLayout;
    right->addWidget(NewHeading(parent, section, {1, "Mouse and keys"}));
    QGridLayout* inputs = NewGrid();
    inputs->addWidget(NewLabel(parent, Text(section, {2, "Examine"}), true), 0, 1);
    inputs->addWidget(NewLabel(parent, Text(section, {3, "Walk and fly"}), true), 0, 2);
    row = 1;
    for (const SInputRow& r : kInputs)
    {
        inputs->addWidget(NewLabel(parent, Text(section, r.input), true), row, 0);
        inputs->addWidget(NewLabel(parent, Text(section, r.examine), false, true), row, 1);
        inputs->addWidget(NewLabel(parent, Text(section, r.walk), false, true), row, 2);
        ++row;
    }
    inputs->setColumnStretch(1, 1);
    inputs->setColumnStretch(2, 1);
    right->addLayout(inputs);

    right->addSpacing(8);
    right->addWidget(NewHeading(parent, section, {40, "Buttons"}));
    QGridLayout* row2 = NewGrid();
    int shown = 0;
    for (const SHm3dHelpButton& b : buttons)
    {
        if (b.button->isHidden())
            continue;
        QString text = Text(section, {b.item, b.english});
        if (!b.button->shortcut().isEmpty())
            text += QStringLiteral(" (") + b.button->shortcut().toString(QKeySequence::NativeText) + QStringLiteral(")");
        auto* icon = new QLabel(parent);
        icon->setPixmap(b.button->icon().pixmap(b.button->iconSize()));
        const int r = shown / 2, c = (shown % 2) * 2;
        row2->addWidget(icon, r, c, Qt::AlignCenter);
        row2->addWidget(NewLabel(parent, text, false, true), r, c + 1);
        ++shown;
    }
    row2->setColumnStretch(1, 1);
    row2->setColumnStretch(3, 1);
    right->addLayout(row2);
    right->addStretch(1);
    columns->addLayout(right, 1);
}
