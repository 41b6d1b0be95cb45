// What the online parts ask of the device and media layers: the network report, the private
// preferences file, picture decoding with its limits, and pictures shown by name.
#include <gtest/gtest.h>
#include <stb_image_write.h>
#include <sys/stat.h>

#include <string>

#include "EngineFixture.h"
#include "platform/base/Log.h"
#include "platform/device/Network.h"
#include "platform/device/Prefs.h"
#include "platform/device/SaveFolder.h"
#include "platform/device/Settings.h"
#include "platform/media/Picture.h"
#include "platform/net/CurlTransport.h"

namespace {

using namespace sg;

// Adds no members; it gives these tests their suite name and the base fixture's Restart(), which
// they use to check what survives a reset.
class NetDeviceTest : public sgtest::EngineFixture {};

TEST_F(NetDeviceTest, HeadlessReachabilityFollowsTheNetworkSetting) {
    struct Case {
        const char* value;
        Network::Reach reach;
        bool logged;
    };
    const Case cases[] = {
        {"lan", Network::Reach::Lan, false},
        {"carrier", Network::Reach::Carrier, false},
        {"none", Network::Reach::None, false},
        {"wifi", Network::Reach::Lan, true},  // unknown: the default, with a line saying so
    };
    // No override has been made yet, so this pins the default that the unknown value below must
    // fall back to.
    EXPECT_EQ(Network::Reachability(), Network::Reach::Lan);
    for (const Case& c : cases) {
        Log::Clear();
        Settings::Override("network", c.value);
        EXPECT_EQ(Network::Reachability(), c.reach) << c.value;
        EXPECT_EQ(Network::IsReachable(), c.reach != Network::Reach::None) << c.value;
        EXPECT_EQ(Log::Contains("network = " + std::string(c.value)), c.logged) << c.value;
    }
    // The last row left the setting at "wifi", so this asks again about the same bad value. With
    // the log emptied first, only a repeated line could be found; the row must stay last for this
    // to work.
    Log::Clear();
    Network::Reachability();
    EXPECT_FALSE(Log::Contains("network = wifi"));  // once is enough
}

TEST_F(NetDeviceTest, AForcedAnswerOrAProbeWinsOverTheSetting) {
    Settings::Override("network", "none");
    Network::SetProbe([] { return Network::Reach::Carrier; });
    EXPECT_EQ(Network::Reachability(), Network::Reach::Carrier);
    // The probe is still set and still says Carrier, so a false here shows that the forced answer
    // ranks above it.
    Network::SetReachable(false);
    EXPECT_FALSE(Network::IsReachable());
    Network::SetReachable(true);
    EXPECT_TRUE(Network::IsReachable());
    // Lan is the one result that shows a full reset: a surviving probe would give Carrier, and a
    // surviving override None.
    Restart();
    EXPECT_EQ(Network::Reachability(), Network::Reach::Lan);  // a reset forgets both
    // The interface probe answers something without failing on any machine.
    const Network::Reach probed = Network::ProbeInterfaces();
    EXPECT_TRUE(probed == Network::Reach::Lan || probed == Network::Reach::None);
}

TEST_F(NetDeviceTest, ThePreferencesFileIsReadableByItsUserAlone) {
    Prefs::SetString("Session", std::string(64, 'a'));
    ASSERT_TRUE(Prefs::Save());
    struct stat st {};
    ASSERT_EQ(::stat(SaveFolder::FilePath(Prefs::kFileName).c_str(), &st), 0);
    // The mask drops the file type bits of st_mode and keeps the permissions; 0600 is read and
    // write for the owner, nothing for group or others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    Restart();
    EXPECT_EQ(Prefs::GetString("Session"), std::string(64, 'a'));
}

TEST_F(NetDeviceTest, TransportTimeoutsComeFromTheSettings) {
    net::CurlTransport::Options o = net::CurlTransport::FromSettings();
    EXPECT_EQ(o.connectTimeoutMs, 10000);
    EXPECT_EQ(o.totalTimeoutMs, 30000);
    EXPECT_EQ(o.userAgent, "Sangar/" + Settings::Get("version"));
    // The setting is in seconds and the option in milliseconds, so "3" becomes 3000. The options
    // are a copy, so they must be fetched again after an override.
    Settings::Override("http_connect_timeout", "3");
    Settings::Override("http_timeout", "0");  // out of range: the default, logged
    o = net::CurlTransport::FromSettings();
    EXPECT_EQ(o.connectTimeoutMs, 3000);
    EXPECT_EQ(o.totalTimeoutMs, 30000);
    EXPECT_TRUE(Log::Contains("http_timeout = 0 is outside"));
}

// --- Pictures

std::string Png(int w, int h, int channels = 4) {
    std::vector<unsigned char> pixels(static_cast<size_t>(w) * h * channels);
    // The cast keeps the low byte, so the pattern wraps: index 37 gives 259, stored as 3.
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<unsigned char>(i * 7);
    std::string out;
    // The lambda captures nothing because the library takes a plain function pointer; the string
    // travels through ctx. Appending keeps the result right however many pieces arrive.
    stbi_write_png_to_func(
        [](void* ctx, void* data, int size) {
            static_cast<std::string*>(ctx)->append(static_cast<char*>(data), size);
        },
        &out, w, h, channels, pixels.data(), w * channels);
    return out;
}

TEST_F(NetDeviceTest, APngDecodesToRgbaRowsFromTheTop) {
    const std::string png = Png(3, 2);
    const std::optional<Picture> p = DecodeImage(png);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->width, 3);
    EXPECT_EQ(p->height, 2);
    ASSERT_EQ(p->rgba.size(), 24u);
    // Row order is checked too: the second row starts at index 12 with 84, so a flipped picture
    // would fail at index 0.
    for (size_t i = 0; i < p->rgba.size(); ++i) EXPECT_EQ(p->rgba[i], static_cast<unsigned char>(i * 7)) << i;

    const std::optional<Picture> grey = DecodeImage(Png(2, 2, 1));  // widened to RGBA
    ASSERT_TRUE(grey);
    EXPECT_EQ(grey->rgba.size(), 16u);
    // Index 3 is the first pixel's alpha, which the grey source lacks, so it must be filled in as
    // opaque.
    EXPECT_EQ(grey->rgba[3], 255);
}

TEST_F(NetDeviceTest, BadOrOversizedPicturesAreRefusedWithALogLine) {
    std::string huge = Png(4, 4);
    // The header's width and height (big-endian, bytes 16 to 23) claim 5000 x 5000: refused from
    // the header alone, before 100 MB of pixels are made.
    const unsigned char side[4] = {0x00, 0x00, 0x13, 0x88};
    // 0x1388 is 5000. The chunk's checksum is left stale, yet the row below still expects the size
    // message.
    for (int i = 0; i < 4; ++i) huge[16 + i] = huge[20 + i] = static_cast<char>(side[i]);
    const std::string full = Png(8, 8);
    struct Case {
        const char* name;
        // A std::string carries its length, so the zero bytes inside a PNG don't cut it short.
        std::string bytes;
        size_t cap;
        const char* why;
    };
    const Case cases[] = {
        {"empty", "", kMaxPictureBytes, "no bytes"},
        {"text", "{\"not\":\"a picture\"}", kMaxPictureBytes, "not a picture"},
        {"truncated", full.substr(0, full.size() / 2), kMaxPictureBytes, "broken picture"},
        {"wide", Png(kMaxPictureSide + 1, 1, 1), kMaxPictureBytes, "is larger than 4096x4096"},
        {"huge header", huge, kMaxPictureBytes, "5000x5000 is larger"},
        {"over the byte cap", full, full.size() - 1, "larger than"},
    };
    for (const Case& c : cases) {
        Log::Clear();
        EXPECT_FALSE(DecodeImage(c.bytes, "task picture", c.cap)) << c.name;
        EXPECT_TRUE(Log::Contains("picture: task picture not shown")) << c.name;
        EXPECT_TRUE(Log::Contains(c.why))
            << c.name << ": " << (Log::Lines().empty() ? "" : Log::Lines().back());
    }
    // Both limits are inclusive: a side of exactly 4096 and a cap equal to the byte count pass,
    // while one pixel more or one byte less was refused above.
    EXPECT_TRUE(DecodeImage(Png(kMaxPictureSide, 1, 1)));
    EXPECT_TRUE(DecodeImage(full, "task picture", full.size()));
}

TEST_F(NetDeviceTest, PicturesAreFoundByNameUntilRemovedOrReset) {
    EXPECT_EQ(Pictures::Find("task"), nullptr);
    // Serial 0 means no picture under that name, so a registered one must have another number.
    EXPECT_EQ(Pictures::Serial("task"), 0u);
    Pictures::Register("task", *DecodeImage(Png(2, 1)));
    ASSERT_NE(Pictures::Find("task"), nullptr);
    EXPECT_EQ(Pictures::Find("task")->width, 2);
    const auto first = Pictures::Serial("task");
    EXPECT_NE(first, 0u);

    Pictures::Register("task", *DecodeImage(Png(5, 1)));  // a new task's picture replaces it
    EXPECT_EQ(Pictures::Find("task")->width, 5);
    // The name stays the same on replacement, so the growing serial is what shows that the picture
    // changed.
    EXPECT_GT(Pictures::Serial("task"), first);
    EXPECT_EQ(Pictures::Names(), std::vector<std::string>{"task"});

    Pictures::Remove("task");
    EXPECT_EQ(Pictures::Find("task"), nullptr);
    // Registered again because Remove left nothing for the restart to clear.
    Pictures::Register("task", *DecodeImage(Png(2, 1)));
    Restart();
    EXPECT_EQ(Pictures::Find("task"), nullptr);
}

}  // namespace
