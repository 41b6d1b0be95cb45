// The save journal under the saved values: what one frame saves is one commit, reads in the
// same frame see it, a frame that saves nothing costs nothing, a folder that refuses writes is
// told once and retried, and what an interrupted run leaves behind is cleaned or replayed.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "EngineFixture.h"
#include "platform/base/Log.h"
#include "platform/device/SaveFolder.h"
#include "state/RecordStream.h"
#include "state/SaveAndLoad.h"
#include "state/SaveJournal.h"

namespace fs = std::filesystem;

namespace {

// Runs the job it is given in its next Update: game code saving in the middle of a frame.
class FrameJob : public sg::Component {
    SG_COMPONENT(FrameJob)
  public:
    static inline std::function<void()> job;
    void Update() override {
        if (!job) return;
        auto run = std::move(job);
        job = nullptr;
        run();
    }
};
SG_REGISTER(FrameJob) {}

class SaveJournalTest : public sgtest::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        StartScene([](sg::Scene& s) { s.CreateObject("Job").AddComponent<FrameJob>(); });
    }
    void TearDown() override {
        FrameJob::job = nullptr;
        ::chmod(folder_.c_str(), 0755);
        EngineFixture::TearDown();
    }
    std::string Raw(const std::string& name) {
        std::ifstream in(folder_ / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void InFrame(std::function<void()> job) {
        FrameJob::job = std::move(job);
        Step();
    }
};

TEST_F(SaveJournalTest, AFramesSavesAreOneCommitAndReadBackAtOnce) {
    SaveAndLoad::money = "100";
    SaveAndLoad::SaveMoney();  // outside a frame: committed at once
    EXPECT_EQ(Raw("zimo72money.mr7"), EncodeRecord("100"));

    std::string duringFrame;
    InFrame([&] {
        SaveAndLoad::money = "250";
        SaveAndLoad::SaveMoney();
        SaveAndLoad::glory = "30";
        SaveAndLoad::SaveGlory();
        // Not in the files yet, but the value reads back with its new text.
        duringFrame = Raw("zimo72money.mr7");
        SaveAndLoad::money.reset();
        SaveAndLoad::LoadMoney();
    });
    EXPECT_EQ(duringFrame, EncodeRecord("100"));
    EXPECT_EQ(SaveAndLoad::money, "250");
    // Committed to the journal (both in one record); the value files follow at the checkpoint.
    EXPECT_FALSE(Raw(SaveJournal::kJournalFile).empty());
    SaveAndLoad::money.reset();
    SaveAndLoad::LoadMoney();
    EXPECT_EQ(SaveAndLoad::money, "250");

    Restart();  // a clean exit checkpoints: the files are current, the journal empty
    EXPECT_EQ(Raw("zimo72money.mr7"), EncodeRecord("250"));
    EXPECT_EQ(Raw("zimo72Glory.mr7"), EncodeRecord("30"));
    EXPECT_TRUE(Raw(SaveJournal::kJournalFile).empty());
    EXPECT_FALSE(Raw(SaveJournal::kGoodCopiesFile).empty());
    SaveAndLoad::LoadMoney();
    EXPECT_EQ(SaveAndLoad::money, "250");
}

TEST_F(SaveJournalTest, AFrameThatSavesNothingTouchesNothing) {
    const int before = sg::SaveFolder::OperationsForTest();
    Frames(30);
    EXPECT_EQ(sg::SaveFolder::OperationsForTest(), before);
    EXPECT_FALSE(fs::exists(folder_ / SaveJournal::kJournalFile));
}

// A folder that refuses writes (full, read-only): the player is told once, the game goes on
// with the values in memory, and the next save tries again, carrying the earlier ones.
TEST_F(SaveJournalTest, AFailingFolderIsToldOnceAndRetriedAtTheNextSave) {
    int told = 0;
    SaveJournal::SetFailureListener([&] { ++told; });
    sg::SaveFolder::SetWritesFailForTest(true);
    InFrame([] {
        SaveAndLoad::gold = "9";
        SaveAndLoad::SaveGold();
    });
    InFrame([] {
        SaveAndLoad::money = "70";
        SaveAndLoad::SaveMoney();
    });
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(SaveJournal::Failing());
    EXPECT_TRUE(sg::Log::Contains("save: progress cannot be saved"));
    // The journal could not be written either: from here each value file is replaced durably.
    EXPECT_TRUE(sg::Log::Contains("save journal: cannot write the journal; saving each value file directly"));
    SaveAndLoad::gold.reset();
    SaveAndLoad::LoadGold();
    EXPECT_EQ(SaveAndLoad::gold, "9");  // still read back from what waits to be saved

    // Frames that save nothing do not hammer the folder: the failed saves wait for the next save
    // or their back-off, and nothing more is logged.
    const int operations = sg::SaveFolder::OperationsForTest();
    const size_t lines = sg::Log::Lines().size();
    Frames(30);
    EXPECT_EQ(sg::SaveFolder::OperationsForTest(), operations);
    EXPECT_EQ(sg::Log::Lines().size(), lines);

    sg::SaveFolder::SetWritesFailForTest(false);
    InFrame([] {
        SaveAndLoad::energy = "50";
        SaveAndLoad::SaveEnergy();
    });
    EXPECT_FALSE(SaveJournal::Failing());
    EXPECT_TRUE(sg::Log::Contains("save: progress saved again"));

    sg::SaveFolder::SetWritesFailForTest(true);  // failing again after a success: told again
    InFrame([] { SaveAndLoad::SaveGold(); });
    EXPECT_EQ(told, 2);
    sg::SaveFolder::SetWritesFailForTest(false);
    SaveJournal::SetFailureListener({});

    Restart();  // every save of the run is in its file, the journal empty
    EXPECT_EQ(Raw("zimo72gold.mr7"), EncodeRecord("9"));
    EXPECT_EQ(Raw("zimo72money.mr7"), EncodeRecord("70"));
    EXPECT_EQ(Raw("zimo72Energy.mr7"), EncodeRecord("50"));
    EXPECT_TRUE(Raw(SaveJournal::kJournalFile).empty());
}

// The storage under the folder (the browser's, which stores the folder a moment after each
// durable step) refuses what the folder took: the player is told as for a full disk, once for
// refusals and failed writes together, and again only after something was stored in between.
TEST_F(SaveJournalTest, StorageThatRefusesTheFolderIsToldLikeAFullDisk) {
    int told = 0;
    SaveJournal::SetFailureListener([&] { ++told; });
    InFrame([] {
        SaveAndLoad::gold = "9";
        SaveAndLoad::SaveGold();
    });
    sg::SaveFolder::ReportStorage(true, {});
    EXPECT_FALSE(SaveJournal::Failing());
    EXPECT_EQ(told, 0);

    sg::SaveFolder::ReportStorage(false, "QuotaExceededError: the quota has been exceeded");
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(SaveJournal::Failing());
    EXPECT_TRUE(
        sg::Log::Contains("save: progress cannot be saved; the storage refuses it (QuotaExceededError: the "
                          "quota has been exceeded)"));
    // Refusals of the flushes that follow, and a write that fails meanwhile, say nothing more.
    const size_t lines = sg::Log::Lines().size();
    sg::SaveFolder::ReportStorage(false, "QuotaExceededError");
    EXPECT_EQ(sg::Log::Lines().size(), lines);
    sg::SaveFolder::SetWritesFailForTest(true);
    InFrame([] {
        SaveAndLoad::money = "70";
        SaveAndLoad::SaveMoney();
    });
    EXPECT_EQ(told, 1);

    // Stored again while the folder still fails: still failing, not told again.
    sg::SaveFolder::ReportStorage(true, {});
    EXPECT_TRUE(SaveJournal::Failing());
    sg::SaveFolder::SetWritesFailForTest(false);
    InFrame([] { SaveAndLoad::SaveMoney(); });
    EXPECT_FALSE(SaveJournal::Failing());
    EXPECT_EQ(told, 1);
    // The game played on: the value saved while refused is there.
    SaveAndLoad::money.reset();
    SaveAndLoad::LoadMoney();
    EXPECT_EQ(SaveAndLoad::money, "70");

    // Once saving has worked, a new refusal is told again.
    sg::SaveFolder::ReportStorage(false, "UnknownError");
    EXPECT_EQ(told, 2);
    sg::SaveFolder::ReportStorage(true, {});
    EXPECT_FALSE(SaveJournal::Failing());
    EXPECT_TRUE(sg::Log::Contains("save: progress saved again"));
    SaveJournal::SetFailureListener({});
}

TEST_F(SaveJournalTest, TemporaryFilesOfAnInterruptedSaveAreRemovedAtStart) {
    std::ofstream(folder_ / ".zimo72money.mr7.tmp.4242.7") << "half";
    std::ofstream(folder_ / ".zimo72gold.mr7.tmp.1.0") << "";
    std::ofstream(folder_ / ".hidden-note") << "not ours";
    Restart();
    SaveAndLoad::LoadMoney();
    EXPECT_FALSE(fs::exists(folder_ / ".zimo72money.mr7.tmp.4242.7"));
    EXPECT_FALSE(fs::exists(folder_ / ".zimo72gold.mr7.tmp.1.0"));
    EXPECT_TRUE(fs::exists(folder_ / ".hidden-note"));
    EXPECT_TRUE(sg::Log::Contains("removed 2 temporary files"));
}

// A value file that is a link is never read through, whatever it points at.
TEST_F(SaveJournalTest, ALinkInPlaceOfAValueFileIsNotFollowed) {
    const fs::path outside = folder_.parent_path() / ("sangar-outside-" + std::to_string(::getpid()));
    std::ofstream(outside, std::ios::binary) << EncodeRecord("999999");
    fs::create_symlink(outside, folder_ / "zimo72money.mr7");
    SaveAndLoad::LoadMoney();
    EXPECT_EQ(SaveAndLoad::money, std::nullopt);
    EXPECT_TRUE(SaveAndLoad::IsLost("money"));
    EXPECT_TRUE(fs::is_symlink(folder_ / "zimo72money.mr7.damaged"));
    std::ifstream in(outside, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), EncodeRecord("999999"));  // left alone
    fs::remove(outside);
}

// Something that is not a journal file in the journal's place (here a folder): set aside with
// one log line, and a new journal starts, so saves keep their one sync a frame.
TEST_F(SaveJournalTest, AJournalThatCannotBeReadIsSetAsideAndStartedAnew) {
    fs::create_directories(folder_ / SaveJournal::kJournalFile);
    Restart();
    StartScene([](sg::Scene& s) { s.CreateObject("Job").AddComponent<FrameJob>(); });
    InFrame([] {
        SaveAndLoad::money = "5";
        SaveAndLoad::SaveMoney();
        SaveAndLoad::gold = "6";
        SaveAndLoad::SaveGold();
    });
    EXPECT_EQ(Raw("zimo72money.mr7"), EncodeRecord("5"));
    EXPECT_EQ(Raw("zimo72gold.mr7"), EncodeRecord("6"));
    EXPECT_TRUE(fs::is_directory(folder_ / (std::string(SaveJournal::kJournalFile) + ".damaged")));
    EXPECT_TRUE(fs::is_regular_file(folder_ / SaveJournal::kJournalFile));
    EXPECT_TRUE(sg::Log::Contains("cannot be read; set aside"));
    EXPECT_FALSE(SaveJournal::Failing());
}

}  // namespace
