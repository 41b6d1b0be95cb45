// The row-table writer the server answers with.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "online/protocol/Protocol.h"

namespace {

TEST(RowTable, ExactlyColumnsTimesRowsWithTypedCells) {
    const std::vector<protocol::Row> rows{{"5", "a \"q\" \\ \n\x01", "1", "9"}, {"-7", "", "2", "0"}};
    const std::string body = protocol::WriteRowTable(protocol::kRankingColumns, rows);
    const auto j = nlohmann::json::parse(body, nullptr, false);
    ASSERT_TRUE(j.is_object()) << body;
    EXPECT_EQ(j.size(), 8u);
    EXPECT_EQ(j["arrId,0"], 5);
    EXPECT_EQ(j["arrId,1"], -7);
    EXPECT_EQ(j["arrName,0"], "a \"q\" \\ \n\x01");
    EXPECT_EQ(j["arrScore,0"], "9") << "a text column stays a string even when it holds digits";
    EXPECT_EQ(protocol::WriteRowTable(protocol::kRankingColumns, {}), "{}");
}

TEST(RowTable, IntegerCellsAreAlwaysInt32Numbers) {
    // A count past 32 bits is held at the nearest end (the client reads 32-bit cells); a cell that
    // is no whole number goes out as 0.
    const struct {
        const char* cell;
        long long sent;
    } cases[] = {{"2147483648", 2147483647},
                 {"99999999999999999999", 2147483647},
                 {"-2147483649", -2147483648LL},
                 {"1.5", 0},
                 {"x", 0},
                 {"", 0}};
    for (const auto& c : cases) {
        const std::vector<protocol::Row> rows{{c.cell, "n", "g", "s"}};
        const auto j = nlohmann::json::parse(protocol::WriteRowTable(protocol::kRankingColumns, rows));
        EXPECT_EQ(j["arrId,0"], c.sent) << c.cell;
    }
}

}  // namespace
