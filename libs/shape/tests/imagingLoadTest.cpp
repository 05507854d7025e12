// The picture processing module (OpenCV's core and image processing) is loaded on the first
// picture work, not with the shape library: a program that only builds and edits shapes maps
// none of OpenCV. A program of its own, linked to the shape library alone, so that nothing
// else brings OpenCV in.
#include "shape/rectangleEntity.h"
#include "testing/mappedFiles.h"

#include <gtest/gtest.h>

#include <string>

using testing_fakes::mappedFiles;

TEST(ImagingLoadTest, OpenCvIsLoadedByTheFirstPictureWork) {
    RectangleEntity rect;
    rect.setRect(RectF2d(0, 0, 20, 10));
    ASSERT_EQ(rect.generateLogicPath(), 0u);
    MultiPathsF2d paths;
    rect.getLogicPath(paths);
    ASSERT_FALSE(paths.empty());
    EXPECT_EQ(mappedFiles().find("libopencv"), std::string::npos) << "OpenCV mapped before any picture work";
    EXPECT_EQ(mappedFiles().find("libshapeimaging.so"), std::string::npos);

    // A thumbnail of the rectangle: a closed outline of a shape that can be filled, drawn
    // filled black on white inside the margin.
    std::vector<uint8_t> pixels;
    ASSERT_EQ(rect.drawToImage(64, 64, pixels), 0u);
    ASSERT_EQ(pixels.size(), 64u * 64u);
    EXPECT_EQ(pixels[0], 255) << "corner in the margin";
    EXPECT_EQ(pixels[32 * 64 + 32], 0) << "centre of the filled rectangle";
    EXPECT_EQ(pixels[10 * 64 + 32], 255) << "above the rectangle (twice as wide as high)";
    const std::string maps = mappedFiles();
    EXPECT_NE(maps.find("libshapeimaging.so"), std::string::npos);
    EXPECT_NE(maps.find("libopencv_imgproc"), std::string::npos);
    EXPECT_EQ(maps.find("libopencv_imgcodecs"), std::string::npos) << "the file codecs stay unloaded";
}
