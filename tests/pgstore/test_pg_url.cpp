// The store's reading of its URL, and that no password reaches a message. No database needed.
#include <gtest/gtest.h>

#include "pgstore/PgStore.h"

namespace server {
namespace {

TEST(PgUrl, PoolSizeIsTakenOutAndTheRestKept) {
    struct Case {
        const char* url;
        const char* conninfo;
        int poolSize;
    };
    // Without pool_size the size is 8. The parameter is cut out wherever it stands, along with its
    // separator: from the middle of three it leaves the other two joined by one '&', and when
    // nothing remains the '?' goes too.
    const Case cases[] = {
        {"postgresql://db/sangar", "postgresql://db/sangar", 8},
        {"postgresql://db/sangar?pool_size=16", "postgresql://db/sangar", 16},
        {"postgresql://db/sangar?sslmode=require&pool_size=3&connect_timeout=5",
         "postgresql://db/sangar?sslmode=require&connect_timeout=5", 3},
        {"postgres://u@/sangar?host=/run/postgresql&pool_size=1", "postgres://u@/sangar?host=/run/postgresql",
         1},
        {"postgresql://db/sangar?", "postgresql://db/sangar", 8},
    };
    for (const auto& c : cases) {
        PgUrl parsed;
        std::string error;
        ASSERT_TRUE(ParsePgUrl(c.url, parsed, error)) << c.url << ": " << error;
        EXPECT_EQ(parsed.conninfo, c.conninfo) << c.url;
        EXPECT_EQ(parsed.poolSize, c.poolSize) << c.url;
    }
}

TEST(PgUrl, BadUrlsAreRefusedWithAReason) {
    // Two entries are not PostgreSQL URLs, the second being libpq's keyword form. The rest break
    // pool_size: 0 is too small, 257 too large, 8x has trailing text, and an empty value is not
    // read as the default.
    for (const char* url : {"sqlite:x.db", "host=db dbname=sangar", "postgresql://db/s?pool_size=0",
                            "postgresql://db/s?pool_size=257", "postgresql://db/s?pool_size=8x",
                            "postgresql://db/s?pool_size="}) {
        // Both are fresh for each URL, so a message left by the previous one cannot satisfy the
        // check below.
        PgUrl parsed;
        std::string error;
        EXPECT_FALSE(ParsePgUrl(url, parsed, error)) << url;
        EXPECT_FALSE(error.empty()) << url;
    }
}

TEST(PgUrl, PasswordsAreRedacted) {
    struct Case {
        const char* url;
        const char* shown;
    };
    // A password can stand in the user part or in the query, and both are masked. Where there is
    // no '@', as in [::1]:5432, the colons belong to the address and stay.
    const Case cases[] = {
        {"postgresql://sangar:s3cret@db:5432/sangar", "postgresql://sangar:***@db:5432/sangar"},
        {"postgresql://sangar@db/sangar", "postgresql://sangar@db/sangar"},
        {"postgresql://db/sangar?user=u&password=s3cret&sslmode=require",
         "postgresql://db/sangar?user=u&password=***&sslmode=require"},
        {"postgresql://u:p@ss@db/x", "postgresql://u:***@ss@db/x"},
        {"postgresql://[::1]:5432/sangar", "postgresql://[::1]:5432/sangar"},
        {"postgresql:///sangar?host=/tmp", "postgresql:///sangar?host=/tmp"},
    };
    for (const auto& c : cases) EXPECT_EQ(RedactPgUrl(c.url), c.shown) << c.url;
}

TEST(PgUrl, AFailedOpenSaysWhyWithoutThePassword) {
    std::string error;
    // A host beginning with a slash is a Unix socket directory to libpq. This one is not expected
    // to exist, so the open fails without touching the network.
    const auto store =
        OpenPgStore("postgresql://sangar:s3cret@/sangar?host=/nonexistent-sangar-dir&port=1", error);
    EXPECT_EQ(store, nullptr);
    EXPECT_NE(error.find("cannot open postgresql://sangar:***@"), std::string::npos) << error;
    EXPECT_EQ(error.find("s3cret"), std::string::npos) << error;
}

}  // namespace
}  // namespace server
