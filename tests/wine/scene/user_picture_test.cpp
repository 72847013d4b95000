// The user's own pictures on the backdrop and the logo, run inside the test process with
// the real host and scene: pictures the test makes (two colours side by side) show their
// colours in the right places, both loaders read what they should, a machine policy's
// picture wins, every bad file falls back to the built-in texture with a trace and the
// saver still closes on a key, and the keypad's cycle reaches the picture and comes back.
#include "picture.h"
#include "picture_cache.h"
#include "picture_decoder.h"
#include "picture_worker.h"
#include "saver_globals.h"
#include "saver_run.h"
#include "scene.h"
#include "settings.h"
#include "texture_names.h"
#include "textures.h"
#include "wine_test.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {
using scene_run::ReadSaverWindow;
using scene_run::RunSaver;
using scene_run::RunUntilAKey;

std::string Scratch() { return wt::ScratchFolder(); }

std::string TwoColours(const std::string& name, const char* left, const char* right, int width = 600,
                       int height = 300) {
    const std::string path = wt::TwoColourPicture(name, left, right, width, height);
    EXPECT_FALSE(path.empty()) << "convert made no " << name;
    return path;
}

std::vector<char> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string WriteAll(const std::string& name, const std::vector<char>& bytes) {
    const std::string path = Scratch() + name;
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

bool Red(const Rgb& p) { return p.r > 90 && p.g * 3 < p.r && p.b * 3 < p.r; }
bool Yellow(const Rgb& p) { return p.r > 90 && p.g > 90 && p.b * 3 < p.g && p.g * 4 > p.r * 3 && p.r * 4 > p.g * 3; }
bool Magenta(const Rgb& p) { return p.r > 90 && p.b > 90 && p.g * 3 < p.b && p.b * 4 > p.r * 3 && p.r * 4 > p.b * 3; }
bool Cyan(const Rgb& p) { return p.g > 90 && p.b > 90 && p.r * 3 < p.b && p.b * 4 > p.g * 3 && p.g * 4 > p.b * 3; }

// The left and right tenth of the frame, between its top and bottom fifth.
Box LeftEdge(const Picture& p) { return Box{0, p.height / 5, p.width / 10, p.height * 4 / 5}; }
Box RightEdge(const Picture& p) { return Box{p.width * 9 / 10, p.height / 5, p.width, p.height * 4 / 5}; }
int Area(const Box& b) { return b.Width() * b.Height(); }

// Mean x of the pixels in `box` that pass `test`; -1 when none does.
double MeanX(const Picture& p, const Box& box, const PixelTest& test) {
    double sum = 0;
    int count = 0;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x)
            if (test(p.At(x, y))) sum += x, ++count;
    return count ? sum / count : -1;
}

// A still logo: what a picture on it shows does not move between the checks.
SaverSettings StillSettings() {
    SaverSettings s;
    s.speedX = s.speedY = s.speedZ = 0;
    return s;
}

// The backdrop shows `left` along the frame's left edge and `right` along its right one.
void ExpectBackdrop(const Picture& p, const PixelTest& left, const PixelTest& right) {
    ASSERT_FALSE(p.Empty());
    EXPECT_GT(Count(p, LeftEdge(p), left), Area(LeftEdge(p)) * 9 / 10);
    EXPECT_GT(Count(p, RightEdge(p), right), Area(RightEdge(p)) * 9 / 10);
}

// The logo in the middle shows both colours, `left` to the left of `right`.
void ExpectLogo(const Picture& p, const PixelTest& left, const PixelTest& right) {
    const Box middle = p.Centre(0.5);
    EXPECT_GT(Count(p, middle, left), 1000);
    EXPECT_GT(Count(p, middle, right), 1000);
    EXPECT_LT(MeanX(p, middle, left), MeanX(p, middle, right));
}

}  // namespace

TEST(UserPicture, JpegAndPngShowTheirColoursOnTheBackdropAndTheLogo) {
    const std::string jpeg = TwoColours("halves.jpg", "#ff0000", "#ffff00");
    const std::string png = TwoColours("halves.png", "#ff00ff", "#00ffff", 256, 256);
    SaverSettings s = StillSettings();
    s.backTexture = s.iconTexture = PICTURE_TEXTURE;
    s.backPicture = jpeg;
    s.iconPicture = png;
    const auto first = RunUntilAKey(s, "saver/picture-jpeg-backdrop-png-logo");
    ExpectBackdrop(first.picture, Red, Yellow);
    ExpectLogo(first.picture, Magenta, Cyan);
    EXPECT_LT(first.ticksAfterKey, 9) << "a key did not close the saver";

    s.backPicture = png;
    s.iconPicture = jpeg;
    const auto second = RunUntilAKey(s, "saver/picture-png-backdrop-jpeg-logo");
    ExpectBackdrop(second.picture, Magenta, Cyan);
    ExpectLogo(second.picture, Red, Yellow);
    EXPECT_EQ(scene_run::Traces().find("is drawn instead"), std::string::npos) << scene_run::Traces();
}

// Both loaders, called directly: the OLE picture loader reads BMP, JPEG and GIF, the
// Imaging Component those and PNG; each picture comes out scaled to power-of-two sides
// with its left half on the left.
TEST(UserPicture, BothLoadersReadTheirTypesInTheRightOrientation) {
    struct Case {
        const char* name;
        PictureLoader loader;
    } cases[] = {{"ole.bmp", PictureLoader::OlePicture}, {"ole.jpg", PictureLoader::OlePicture},
                 {"ole.gif", PictureLoader::OlePicture}, {"wic.png", PictureLoader::Imaging},
                 {"wic.jpg", PictureLoader::Imaging}, {"wic.gif", PictureLoader::Imaging}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Left red, right yellow, and the top quarter black: rows must not come out upside down.
        const std::string path = Scratch() + c.name;
        ASSERT_TRUE(wt::RunUnix("/usr/bin/convert -size 150x300 xc:'#ff0000' -size 150x300 xc:'#ffff00' +append "
                                "-fill black -draw 'rectangle 0,0 299,74' -type TrueColor '" + wt::UnixPath(path) + "'",
                                60000));
        const std::vector<char> bytes = ReadAll(path);
        const std::vector<std::uint8_t> header(bytes.begin(), bytes.end());
        ScaledPicture out;
        std::string why;
        ASSERT_TRUE(DecodePicture(path, header, c.loader, 1024, out, why)) << why;
        EXPECT_EQ(out.width, 256);
        EXPECT_EQ(out.height, 256);
        const std::size_t stride = static_cast<std::size_t>(out.width) * 3;
        auto at = [&](int x, int yFromBottom) {
            const std::uint8_t* p = &out.rows[static_cast<std::size_t>(yFromBottom) * stride + x * 3];
            return Rgb{p[2], p[1], p[0]};
        };
        EXPECT_TRUE(Red(at(20, 20))) << int(at(20, 20).r) << "," << int(at(20, 20).g) << "," << int(at(20, 20).b);
        EXPECT_TRUE(Yellow(at(235, 20)));
        EXPECT_TRUE(IsBlack(at(20, 250)));
    }
}

TEST(UserPicture, MachinePolicyPictureWinsOverTheUsers) {
    ASSERT_TRUE(wt::SetDword(HKEY_CURRENT_USER, kSettingsKey, "Back Texture", PICTURE_TEXTURE));
    ASSERT_TRUE(wt::SetText(HKEY_CURRENT_USER, kSettingsKey, "Back Picture", TwoColours("mine.jpg", "#ff0000", "#ffff00")));
    ASSERT_TRUE(wt::SetText(HKEY_LOCAL_MACHINE, kPolicyKey, "Back Picture", TwoColours("company.png", "#ff00ff", "#00ffff")));
    SaverSettings s;
    g_settings = &s;
    s.ReadSettings();
    g_settings = nullptr;
    EXPECT_TRUE(s.Managed(&SaverSettings::backPicture));
    const auto run = RunUntilAKey(s, "saver/picture-machine-policy");
    ExpectBackdrop(run.picture, Magenta, Cyan);
    // Not written back: the user's own choice is still there.
    std::string stored;
    EXPECT_TRUE(wt::ReadString(HKEY_CURRENT_USER, kSettingsKey, "Back Picture", stored));
    EXPECT_EQ(stored.substr(stored.size() - 8), "mine.jpg");
}

// Every picture that cannot be used leaves the built-in sky, says why in a trace, and the
// saver still closes on a key.
TEST(UserPicture, BadFilesFallBackToTheBuiltInTextureAndTheSaverStillCloses) {
    const std::vector<char> good = ReadAll(TwoColours("good.jpg", "#ff0000", "#ffff00"));
    std::vector<char> hostile = good;  // the frame header claims 30000 x 30000
    for (std::size_t i = 0; i + 8 < hostile.size(); ++i)
        if (static_cast<unsigned char>(hostile[i]) == 0xFF && (static_cast<unsigned char>(hostile[i + 1]) & 0xF0) == 0xC0 &&
            hostile[i + 1] != static_cast<char>(0xC4)) {
            hostile[i + 5] = hostile[i + 7] = 0x75;
            hostile[i + 6] = hostile[i + 8] = 0x30;
            break;
        }
    std::vector<char> pngBomb = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1A', '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                 0, 0, 0x75, 0x30, 0, 0, 0x75, 0x30, 8, 2, 0, 0, 0, 0, 0, 0, 0};
    const struct {
        std::string path;
        const char* why;
    } bad[] = {
        {Scratch() + "missing.jpg", "cannot be opened"},
        {WriteAll("empty.jpg", {}), "is empty"},
        {Scratch(), "is a folder"},
        {WriteAll("cut.jpg", std::vector<char>(good.begin(), good.begin() + good.size() / 2)), "cut short"},
        {WriteAll("huge.jpg", hostile), "30000 x 30000"},
        {WriteAll("huge.png", pngBomb), "30000 x 30000"},
        {WriteAll("text.png", {'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c'}), "not a picture"},
        {"Q:\\gone\\picture.jpg", "cannot be opened"},
    };
    for (const auto& b : bad) {
        SCOPED_TRACE(b.path);
        SaverSettings s = StillSettings();
        s.backTexture = PICTURE_TEXTURE;
        s.backPicture = b.path;
        const DWORD start = GetTickCount();
        const auto run = RunUntilAKey(s);
        EXPECT_LT(run.ticksAfterKey, 9) << "a key did not close the saver";
        ASSERT_FALSE(run.picture.Empty());
        EXPECT_GT(Count(run.picture, LeftEdge(run.picture), IsBlueSky), Area(LeftEdge(run.picture)) * 9 / 10);
        const std::string traces = scene_run::Traces();
        EXPECT_NE(traces.find("picture \"" + b.path + "\" "), std::string::npos) << traces;
        EXPECT_NE(traces.find(b.why), std::string::npos) << traces;
        std::printf("%s: closed after %lu ms\n", b.path.c_str(), GetTickCount() - start);
    }
}

// A worker that crashes on the picture, as a decoder may on a hostile file, costs the
// saver nothing: the built-in sky, the crash in the trace, and a key still closes it.
TEST(UserPicture, AWorkerThatCrashesLeavesTheBuiltInTextureAndTheSaverRunsOn) {
    SaverSettings s = StillSettings();
    s.backTexture = PICTURE_TEXTURE;
    s.backPicture = TwoColours("crashing.jpg", "#ff0000", "#ffff00");
    SetPictureWorkerProgram(wt::BinDir() + "crasher.exe");
    const auto run = RunUntilAKey(s);
    SetPictureWorkerProgram(wt::BinDir() + "Whirlmark.scr");
    EXPECT_LT(run.ticksAfterKey, 9) << "a key did not close the saver";
    ASSERT_FALSE(run.picture.Empty());
    EXPECT_GT(Count(run.picture, LeftEdge(run.picture), IsBlueSky), Area(LeftEdge(run.picture)) * 9 / 10);
    EXPECT_NE(scene_run::Traces().find("the picture reader stopped with 0x"), std::string::npos)
        << scene_run::Traces();
}

// Where no copy can be kept (here a folder stands where the copy goes), the worker says
// so and the saver decodes the picture itself: it is still shown.
TEST(UserPicture, WithoutRoomForItsCopyThePictureIsStillShown) {
    SaverSettings s = StillSettings();
    s.backTexture = PICTURE_TEXTURE;
    s.backPicture = TwoColours("no-room.jpg", "#ff0000", "#ffff00");
    ASSERT_TRUE(CreateDirectoryA((PictureCopyFolder() + PictureCopyName(s.backPicture)).c_str(), nullptr));
    const auto run = RunUntilAKey(s);
    ExpectBackdrop(run.picture, Red, Yellow);
    EXPECT_EQ(scene_run::Traces().find("is drawn instead"), std::string::npos) << scene_run::Traces();
}

TEST(UserPicture, KeypadCycleReachesThePictureAndComesBack) {
    SaverSettings s = StillSettings();
    s.interactive = 1;
    s.backTexture = 5;
    s.backPicture = TwoColours("cycle.jpg", "#ff0000", "#ffff00");
    Picture onPicture, afterPicture;
    int slotOnPicture = -1;
    int pictureTick = 0;
    RunSaver(RunMode::FullScreen, nullptr, s, [&](int tick) {
        if (tick == 2) PostMessageA(SaverWindow(), WM_KEYDOWN, VK_NUMPAD0, 0);
        if (!pictureTick && tick >= 4 && (!PicturesPending() || tick >= 100)) {
            onPicture = ReadSaverWindow();
            slotOnPicture = backTextureSlot;
            PostMessageA(SaverWindow(), WM_KEYDOWN, VK_NUMPAD0, 0);
            pictureTick = tick;
        }
        if (pictureTick && tick == pictureTick + 2) afterPicture = ReadSaverWindow();
        return !pictureTick || tick < pictureTick + 2;
    });
    EXPECT_EQ(slotOnPicture, PICTURE_TEXTURE);
    ExpectBackdrop(onPicture, Red, Yellow);
    EXPECT_EQ(s.backTexture, 0);  // sky again, and kept
    ASSERT_FALSE(afterPicture.Empty());
    EXPECT_GT(Count(afterPicture, LeftEdge(afterPicture), IsBlueSky), Area(LeftEdge(afterPicture)) * 9 / 10);
}
