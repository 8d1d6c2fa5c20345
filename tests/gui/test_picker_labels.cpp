// The label forms of the field faces: the face is painted at the label's size
// and with the colour the label holds.
#include <gtest/gtest.h>

#include "support/TestHost.h"
#include "widgets/ColorPickerLabel.h"

#include <QImage>
#include <QPixmap>

TEST(PickerLabels, ColourFaceTakesTheLabelsColourAndSize)
{
    CHmTestHost host;
    CHmColorPickerLabel label;
    label.resize(40, 20);
    label.SetColor(0x0000FF); // red in the core's byte order
    GMDrawColorPicker(&label);

    const QPixmap face = label.pixmap();
    ASSERT_FALSE(face.isNull());
    EXPECT_EQ(face.size(), QSize(40, 20));
    const QColor middle = face.toImage().pixelColor(20, 10);
    EXPECT_EQ(middle.red(), 255);
    EXPECT_EQ(middle.green(), 0);
    EXPECT_EQ(middle.blue(), 0);
}

TEST(PickerLabels, EmptyLabelGetsNoPicture)
{
    CHmTestHost host;
    CHmColorPickerLabel label;
    label.resize(0, 0);
    GMDrawLineStylePicker(&label, EHmLineStyle(0), 1.0);
    EXPECT_TRUE(label.pixmap().isNull());
}
