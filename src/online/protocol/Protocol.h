#pragma once
// The wire format shared by the game's online client and our server: the script names, the
// columns of every row table, the login answer's words and the task countdown's encoding. Both
// sides include this one file, so a renamed column cannot drift between them. It builds on no
// game code and on nothing of the engine but its UTF-8 reader, which is one header.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace protocol {

// Script names, appended to the server's base URL exactly as written (two end with "?": an
// empty query that is part of the URL).
inline constexpr std::string_view kOperations = "GetAllTasks3.php";
inline constexpr std::string_view kVowCounter = "GetNazrCounter.php";
inline constexpr std::string_view kVowRaise = "UpadeNazr.php";
inline constexpr std::string_view kRanking = "ZimoGetUsersRanks.php";
inline constexpr std::string_view kLogin = "ZimoLoginOrRegUser.php?";
inline constexpr std::string_view kScoreUpload = "ZimoUpdateRanks.php?";
inline constexpr std::string_view kTasks = "GetAllTasksOnZimo.php";
inline constexpr std::string_view kTaskView = "UpadeTaskOnZimo.php";
inline constexpr std::array<std::string_view, 8> kScripts = {kOperations, kVowCounter,  kVowRaise, kRanking,
                                                             kLogin,      kScoreUpload, kTasks,    kTaskView};

// The fixed "id" field of the vow and task scripts.
inline constexpr std::string_view kVowId = "0";
inline constexpr std::string_view kTaskId = "1000";

// Form field names.
inline constexpr std::string_view kFieldId = "id";
inline constexpr std::string_view kFieldLoginName = "NAME";
inline constexpr std::string_view kFieldLoginPass = "PASS";
inline constexpr std::string_view kFieldUploadName = "Name";
inline constexpr std::string_view kFieldUploadScore = "Score";
// Our addition: the session token issued at login. A server that does not know it ignores it.
inline constexpr std::string_view kFieldToken = "Token";

// A row-table column: its member prefix (ending in a comma) and whether the cell is an integer.
enum class Kind { Int, Text };
struct Column {
    std::string_view prefix;
    Kind kind;
};
using Columns = std::span<const Column>;

inline constexpr std::array<Column, 15> kOperationColumns = {{
    {"arrId,", Kind::Int},
    {"arrTitle,", Kind::Text},
    {"arrDesc,", Kind::Text},
    {"arrMabda,", Kind::Text},
    {"arrMaghsad,", Kind::Text},
    {"arrposX,", Kind::Int},
    {"arrposY,", Kind::Int},
    {"arrposZ,", Kind::Int},
    {"arrDo,", Kind::Text},
    {"arrGun,", Kind::Int},
    {"arrStateP1,", Kind::Int},
    {"arrStateP3,", Kind::Int},
    {"arrDate,", Kind::Text},
    {"arrCounter,", Kind::Int},
    {"arrTimer,", Kind::Int},
}};
// Indexes into an operations row, in column order.
namespace op {
enum { Id, Title, Desc, Mabda, Maghsad, PosX, PosY, PosZ, Do, Gun, StateP1, StateP3, Date, Counter, Timer };
}
// posX at or above this marks a link row.
inline constexpr int kLinkRowPosX = 100000;

inline constexpr std::array<Column, 4> kVowColumns = {{
    {"arrId,", Kind::Int},
    {"arrTitle,", Kind::Text},
    {"arrDesc,", Kind::Text},
    {"arrCounter,", Kind::Int},
}};
namespace vow {
enum { Id, Title, Desc, Counter };
}

inline constexpr std::array<Column, 4> kRankingColumns = {{
    {"arrId,", Kind::Int},
    {"arrName,", Kind::Text},
    {"arrGroup,", Kind::Text},
    {"arrScore,", Kind::Text},
}};
namespace rank {
enum { Id, Name, Group, Score };
}

inline constexpr std::array<Column, 15> kTaskColumns = {{
    {"arrId,", Kind::Int},
    {"arrUser_number_done,", Kind::Int},
    {"arrTask_number_done,", Kind::Int},
    {"arrTask_number_todo,", Kind::Int},
    {"arrTask_dialogue_fa,", Kind::Text},
    {"arrTask_image_url,", Kind::Text},
    {"arrTask_date,", Kind::Text},
    {"arrTask_score,", Kind::Int},
    {"arrTask_audio,", Kind::Int},
    {"arrTask_type,", Kind::Int},
    {"arrTask_dialogue_en,", Kind::Text},
    {"arrTask_dialogue_ar,", Kind::Text},
    {"arrTask_box_video_number,", Kind::Int},
    {"arrTask_val,", Kind::Text},
    {"arrTask_timer,", Kind::Text},
}};
namespace task {
enum {
    Id,
    UserNumberDone,
    NumberDone,
    NumberTodo,
    DialogueFa,
    ImageUrl,
    Date,
    Score,
    Audio,
    Type,
    DialogueEn,
    DialogueAr,
    BoxVideoNumber,
    Val,
    Timer
};
}

// The login answer's words, searched in the raw body (case-sensitive). "NameRejected" is ours:
// a name the server's rules refuse; the client shows it as "name taken", like any other answer.
inline constexpr std::string_view kEnterLogIn = "EnterLogIn";
inline constexpr std::string_view kEnterRegister = "EnterRegister";
inline constexpr std::string_view kBadPass = "BadPass";
inline constexpr std::string_view kError = "error";
inline constexpr std::string_view kNameRejected = "NameRejected";
// On success the server answers {"result":"EnterLogIn","token":"<64 lowercase hex>"}.
inline constexpr std::string_view kResultMember = "result";
inline constexpr std::string_view kTokenMember = "token";
inline constexpr size_t kTokenLength = 64;
bool IsToken(std::string_view text);  // 64 lowercase hex digits

// The task countdown. The client reads "h:m:s", counts from 20 - h hours with 59-minute hours
// and ends one tick after the hours reach 0, or at once when any part is 0. EncodeTaskTimer
// gives the text for which the client's countdown ends within one tick of `remainingSeconds`
// (2 to kMaxTaskSeconds; values outside are clamped).
inline constexpr long long kMinTaskSeconds = 2;
inline constexpr long long kMaxTaskSeconds = 70801;
std::string EncodeTaskTimer(long long remainingSeconds);

// Name rules both sides apply: 3 to 32 code points of valid UTF-8, without control characters
// or bidirectional controls (the zero-width non-joiner Persian needs is allowed).
inline constexpr size_t kMinNameChars = 3;
inline constexpr size_t kMaxNameChars = 32;
inline constexpr size_t kMinPassChars = 3;
inline constexpr size_t kMaxPassBytes = 256;
// Code points of valid UTF-8 text, or -1 when the text is not valid UTF-8.
long long CodePoints(std::string_view text);
bool IsAcceptableName(std::string_view name);

// Writing a row table (the server's side). A row holds one cell text per column, in column
// order; integer cells hold decimal text and go out as JSON numbers, text cells as JSON strings.
// Exactly columns x rows members are written and no others, because a stray member could add a
// phantom row on the client and blank its whole list. No rows gives "{}". Text must be valid
// UTF-8 (checked where it enters); an integer cell that is not a decimal int32 is written as 0.
using Row = std::vector<std::string>;
std::string WriteRowTable(Columns columns, std::span<const Row> rows);
// `text` as a JSON string literal, quotes included.
std::string JsonString(std::string_view text);

}  // namespace protocol
