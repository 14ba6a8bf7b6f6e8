// A symbol's picture: read from a PNG the test writes, drawn into the clip's shape with its alpha at
// the size shown; a missing or broken picture stops the assets naming the file.
#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <fstream>

#include "app/render/render.h"
#include "platform/runtime.h"

namespace {

namespace fs = std::filesystem;

// A 2x1 picture: opaque red, then white at half alpha.
void writePicture(const fs::path& path) {
    const png_byte rgba[] = {255, 0, 0, 255, 255, 255, 255, 128};
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    // The format tells libpng to read the bytes as red, green, blue, alpha, four to a pixel.
    png.width = 2, png.height = 1, png.format = PNG_FORMAT_RGBA;
    // A row stride of 0 lets libpng work it out from the width and format.
    ASSERT_TRUE(png_image_write_to_file(&png, path.c_str(), 0, rgba, 0, nullptr));
}

struct Pictures : ::testing::Test {
    // The process id keeps test runs going on at once out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("escape_pictures_" + std::to_string(::getpid()));
    void SetUp() override { fs::create_directories(dir / "art"); }
    void TearDown() override { fs::remove_all(dir); }
    // The argument is a piece of JSON, one or more members without a leading comma, set into
    // symbol P. P has two frames and no labels, which decides which frameImages keys are valid.
    std::string json(const std::string& image) {
        return R"({"stage":{"width":100,"height":50},"root":"R","symbols":{"R":{"color":"#000000","children":[
            {"name":"pic","symbol":"P","x":10,"y":10,"w":40,"h":20}]},"P":{"frames":2,"stops":[1,2],"color":"#0000ff",)" +
               image + "}}}";
    }
    plat::Assets load(const std::string& image) {
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before load() reads it.
        std::ofstream(dir / "a.json") << json(image);
        return plat::Assets::load({(dir / "a.json").string()});
    }
};

TEST_F(Pictures, APictureIsDrawnIntoItsShapeWithItsAlphaAtTheSizeShown) {
    // Must come before load(), which itself fails on a picture that is not there.
    writePicture(dir / "art" / "p.png");
    plat::Assets assets = load(R"("image":"art/p.png","frameImages":{"2":"art/p.png"})");
    plat::Runtime rt(assets);
    rt.start();
    for (int scale : {1, 3}) {
        render::Image im = render::draw(rt, 100 * scale, 50 * scale);
        // Takes stage coordinates: at scale 3, (15, 20) reads pixel (45, 60) of the 300 wide
        // image.
        auto px = [&](int x, int y) { return im.pixels[static_cast<size_t>(y * scale) * im.width + x * scale]; };
        // The shape spans x 10..50, so each of the picture's two pixels is stretched over 20
        // units: red up to 30, white from there.
        EXPECT_EQ(px(15, 20), 0xFFFF0000u) << "its left half red, not the symbol's blue";
        EXPECT_EQ(px(45, 20), 0xFF808080u) << "its right half white at half over black";
        EXPECT_EQ(px(5, 5), 0xFF000000u) << "nothing outside the shape";
    }
}

TEST_F(Pictures, AMissingOrBrokenPictureStopsTheLoadNamingTheFile) {
    std::ofstream(dir / "art" / "broken.png") << "not a png";
    struct Case {
        const char* image;
        // Text the error message must contain: the file's name, or for a bad frame key the reason.
        const char* names;
    } cases[] = {{R"("image":"art/none.png")", "none.png"},
                 {R"("image":"art/broken.png")", "broken.png"},
                 {R"("frameImages":{"3":"art/none.png"})", "outside the frames"},
                 {R"("frameImages":{"x":"art/none.png"})", "neither a frame number nor a label"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.image);
        try {
            load(c.image);
            // Reached only when load() did not throw.
            ADD_FAILURE() << "loaded";
        } catch (const plat::AssetError& e) {
            EXPECT_NE(std::string(e.what()).find(c.names), std::string::npos) << e.what();
        }
    }
}

}  // namespace
