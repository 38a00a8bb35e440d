// The icon files load with Qt's XPM reader at the size their names give, keep to 16 colours,
// and are transparent where the picture leaves the background free.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QSet>
#include <QString>

namespace {

struct IconCase {
    int group;
    int size;
    bool cornersClear;  // the four corner pixels show the background
};

class IconFile : public ::testing::TestWithParam<IconCase> {};

QString IconPath(const IconCase& c) {
    return QString("%1/icon_%2_%3.xpm").arg(SORONE_ICON_DIR).arg(c.group).arg(c.size);
}

TEST_P(IconFile, LoadsWithItsSizeAndAtMostSixteenColours) {
    const IconCase c = GetParam();
    const QImage image(IconPath(c), "XPM");
    ASSERT_FALSE(image.isNull()) << IconPath(c).toStdString();
    EXPECT_EQ(image.width(), c.size);
    EXPECT_EQ(image.height(), c.size);

    QSet<QRgb> colours;
    int transparent = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            colours.insert(p);
            if (qAlpha(p) == 0) ++transparent;
        }
    }
    EXPECT_LE(colours.size(), 16);
    // A picture, not a blank or a filled square.
    EXPECT_GE(colours.size(), 4);
    EXPECT_GT(transparent, 0);
    EXPECT_LT(transparent, c.size * c.size / 2 + c.size * c.size / 4);

    if (c.cornersClear) {
        const int e = c.size - 1;
        for (const auto& [x, y] : {std::pair{0, 0}, {e, 0}, {0, e}, {e, e}}) {
            EXPECT_EQ(qAlpha(image.pixel(x, y)), 0) << "corner " << x << "," << y;
        }
    }
}

// A rocket's four pictures are one picture turned: flying left is flying right seen in a mirror.
TEST(RocketIcons, LeftAndRightAreMirrorImages) {
    for (const int size : {32, 16}) {
        for (const auto& [right, left] : {std::pair{129, 132}, {130, 131}}) {
            const QImage r(IconPath({right, size, true}), "XPM");
            const QImage l(IconPath({left, size, true}), "XPM");
            ASSERT_FALSE(r.isNull());
            ASSERT_FALSE(l.isNull());
            EXPECT_EQ(r.convertToFormat(QImage::Format_ARGB32),
                      l.mirrored(true, false).convertToFormat(QImage::Format_ARGB32))
                << right << " and " << left << " at " << size;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    AllGroups, IconFile,
    ::testing::Values(IconCase{128, 32, true}, IconCase{128, 16, true}, IconCase{129, 32, true},
                      IconCase{129, 16, true}, IconCase{130, 32, true}, IconCase{130, 16, true},
                      IconCase{131, 32, true}, IconCase{131, 16, true}, IconCase{132, 32, true},
                      IconCase{132, 16, true}, IconCase{133, 32, false}, IconCase{133, 16, false}),
    [](const auto& info) {
        return "icon_" + std::to_string(info.param.group) + "_" + std::to_string(info.param.size);
    });

}  // namespace
