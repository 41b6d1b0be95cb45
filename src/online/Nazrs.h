#pragma once
#include <string>

#include "online/OnlineClient.h"

// One row of the vow counter's answer; only the counter is shown.
struct Nazrs {
    int id = 0;
    std::string title, desc;
    int counter = 0;

    static Nazrs From(const online::Row& row) {
        namespace vow = protocol::vow;
        return {row[vow::Id].number, row[vow::Title].text, row[vow::Desc].text, row[vow::Counter].number};
    }
};
