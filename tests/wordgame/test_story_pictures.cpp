// The story cards' pictures: every place the stories happen in has its picture built in, each
// decodes to a square view of the city that is not one flat colour nor a copy of another, every
// place is told by some story (the story panel asks for each level's place: test_word_scene.cpp).
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/ProcessState.h"
#include "platform/media/Picture.h"
#include "wordgame/StoryPictures.h"
#include "wordgame/WordStories.h"

using namespace sg;

namespace {

TEST(StoryPicturesTest, EveryPlaceHasASquareViewOfTheCityAndEveryPlaceIsTold) {
    ResetProcessState();
    ASSERT_EQ(StoryPictures::RegisterAll(), static_cast<int>(StoryPictures::Places().size()));
    std::set<std::string> told;
    for (int level = 0; level < WordStories::kLevels; ++level)
        told.insert(StoryPictures::PlaceOf(level).name);
    std::set<std::vector<std::uint8_t>> seen;
    for (const StoryPictures::Place& place : StoryPictures::Places()) {
        SCOPED_TRACE(place.name);
        EXPECT_TRUE(told.count(place.name)) << "no story happens here";
        const Picture* p = Pictures::Find(std::string("story:") + place.name);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->width, StoryPictures::kSide);
        EXPECT_EQ(p->height, StoryPictures::kSide);
        // A view of a place, not a blank or black frame: its brightness spreads widely.
        double sum = 0, squares = 0;
        const size_t n = static_cast<size_t>(p->width) * p->height;
        for (size_t i = 0; i < n; ++i) {
            const double v = (p->rgba[i * 4] + p->rgba[i * 4 + 1] + p->rgba[i * 4 + 2]) / 3.0;
            sum += v;
            squares += v * v;
        }
        const double mean = sum / n, spread = std::sqrt(squares / n - mean * mean);
        EXPECT_GT(mean, 40);
        EXPECT_LT(mean, 230);
        EXPECT_GT(spread, 20);
        EXPECT_TRUE(seen.insert(p->rgba).second) << "the same picture as another place";
    }
    // A level outside the table shows the lane rather than nothing.
    EXPECT_EQ(StoryPictures::PictureName(-1), "story:lane");
    EXPECT_EQ(StoryPictures::PictureName(WordStories::kLevels), "story:lane");
}

}  // namespace
