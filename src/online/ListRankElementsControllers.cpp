/*
 * Ties the four object references of one leaderboard row to the field names they are looked up by.
 */
#include "online/ListRankElementsControllers.h"

SG_REGISTER(ListRankElementsControllers) {
    r.Field("task_name", &ListRankElementsControllers::task_name);
    r.Field("task_pos", &ListRankElementsControllers::task_pos);
    r.Field("task_score", &ListRankElementsControllers::task_score);
    r.Field("img_reward", &ListRankElementsControllers::img_reward);
}
