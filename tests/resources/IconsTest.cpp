/*
 * Loads the program icon and the two tree pictures by resource number and checks the pixels they
 * render, so a picture that loads but paints nothing still fails.
 */
#include "resources/Icons.h"
#include "resources/ResourceIds.h"

#include <gtest/gtest.h>

namespace {

TEST(Icons, ProgramIconIsDrawnAtEverySize) {
    QIcon icon = res::loadIcon(res::IDI_QUORVANE);
    ASSERT_FALSE(icon.isNull());
    for (int side : {16, 20, 32, 48, 64}) {
        QImage image = icon.pixmap(side, side).toImage();
        EXPECT_EQ(image.size(), QSize(side, side)) << side;
        // Not blank: the tile's centre is opaque.
        EXPECT_EQ(qAlpha(image.pixel(side / 2, side / 2)), 255) << side;
    }
    // Number 0 has no icon, and the loader must answer with a null QIcon.
    EXPECT_TRUE(res::loadIcon(0).isNull());
}

TEST(Icons, FolderAndNotePicturesAreDrawnForTheTree) {
    for (uint16_t id : {res::IDB_FOLDER, res::IDB_NOTE}) {
        QImage image = res::loadIcon(id).pixmap(16, 16).toImage();
        ASSERT_EQ(image.size(), QSize(16, 16)) << id;
        // Row 10 of 16 lies just below the centre; both pictures must be fully opaque there.
        EXPECT_EQ(qAlpha(image.pixel(8, 10)), 255) << id;
    }
    QImage folder = res::loadIcon(res::IDB_FOLDER).pixmap(16, 16).toImage();
    QImage note = res::loadIcon(res::IDB_NOTE).pixmap(16, 16).toImage();
    EXPECT_NE(folder, note);
}

} // namespace
