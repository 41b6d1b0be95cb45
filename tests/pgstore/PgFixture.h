#pragma once
// A fresh PostgreSQL schema for each test, on the database that SANGAR_PG_URL names; the test is
// skipped when it names none. The store reaches its schema through the connection's search_path,
// so tests in parallel processes never see each other's rows.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <pqxx/pqxx>
#include <string>

#include "pgstore/PgStore.h"

namespace server::testing {

inline std::string AppendQuery(const std::string& url, const std::string& item) {
    return url + (url.find('?') == std::string::npos ? "?" : "&") + item;
}

class PgFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* url = std::getenv("SANGAR_PG_URL");
        if (url == nullptr || *url == '\0')
            GTEST_SKIP() << "SANGAR_PG_URL is not set, so there is no PostgreSQL to test against "
                            "(tools/pg_test.sh starts a throwaway one and sets it)";
        static std::atomic<int> counter{0};
        schema_ = "sangar_test_" + std::to_string(getpid()) + "_" + std::to_string(counter++);
        base_ = url;
        Sql("DROP SCHEMA IF EXISTS " + schema_ + " CASCADE; CREATE SCHEMA " + schema_);
        url_ = AppendQuery(AppendQuery(base_, "options=-csearch_path%3D" + schema_),
                           "application_name=" + schema_);
    }
    void TearDown() override {
        if (!schema_.empty()) Sql("DROP SCHEMA IF EXISTS " + schema_ + " CASCADE");
    }

    // Fixed test text on a connection of its own, in the test's schema once it exists.
    pqxx::result Sql(const std::string& sql) {
        pqxx::connection c(base_);
        pqxx::nontransaction tx(c);
        tx.exec("SET search_path TO " + schema_);
        return tx.exec(sql);
    }
    int64_t SqlInt(const std::string& sql) { return Sql(sql)[0][0].as<int64_t>(); }

    std::unique_ptr<PgStore> Open(const std::string& extraQuery = "") {
        PgUrl parsed;
        std::string error;
        const std::string url = extraQuery.empty() ? url_ : AppendQuery(url_, extraQuery);
        if (!ParsePgUrl(url, parsed, error)) ADD_FAILURE() << error;
        return std::make_unique<PgStore>(parsed);
    }

    std::string base_, url_, schema_;
};

}  // namespace server::testing
