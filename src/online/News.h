#pragma once
// The community task as the server sends it: one record per row of the task list.
#include <string>

#include "online/OnlineClient.h"

// One task row, field for field in column order.
struct News {
    int id = 0;
    int arrUser_number_done = 0;
    int task_number_done = 0;
    int task_number_todo = 0;
    std::string task_dialogue_fa;
    std::string task_image_url;
    std::string task_date;  // kept, not shown
    int task_score = 0;
    int task_audio = 0;
    int task_type = 0;  // kept, not used
    std::string task_dialogue_en;
    std::string task_dialogue_ar;
    int task_box_video_number = 0;  // kept, not used
    std::string task_val;           // kept, not used
    std::string task_timer;         // "h:m:s"

    // The record of one row read with protocol::kTaskColumns.
    static News FromRow(const online::Row& row);
    // The task text in language 0 (Persian), 1 (English) or 2 (Arabic); null for any other.
    const std::string* Dialogue(int lang) const;
};

// The forest's copy of the same record.
struct News2 : News {
    static News2 FromRow(const online::Row& row) {
        News2 n;
        static_cast<News&>(n) = News::FromRow(row);
        return n;
    }
};
