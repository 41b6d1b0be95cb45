#pragma once

// The scripted first session that `make play` plays without a display: the menu, the city's
// opening, the first building bought and built, the first word level won, the city it pays into
// and the headquarters. Each step is a few lines of the runner's commands; the desktop demo draws
// and writes its screenshot after each one, and the layout sweep audits the screen there.
namespace sim {

struct SessionStep {
    const char* file;  // the screenshot's name
    const char* what;  // the line printed for it
    const char* script;
};

inline constexpr SessionStep kFirstSession[] = {
    {"01-menu.png", "the main menu", "frames 30\n"},
    {"02-city-opening.png", "the city's opening: the quiet city, the bombing and the ruins",
     // The bombing begins at 7 s; the explosion slows the game to a tenth, and the city is
     // playable again after about 41 s of real time.
     R"(click /Canvas/Menu/City
frames 2
run 42
)"},
    {"03-upgrade-panel.png", "the old quarter and the first building's upgrade panel",
     R"(click /Canvas/AreaBar/Area0
run 1.5
tap /City/CityPart1/Building05/Tap
frames 10
)"},
    {"04-built.png", "the first building bought and built", R"(click /Canvas/UpdateMainPanel/Card/Build
run 1
)"},
    {"05-word-won.png", "the first word level won (two words traced across the letter keys)",
     R"(click /Canvas/MenuBar/Story
frames 3
click /MapCanvas/LevelMap/Path/Level00
frames 1
run 0.5
click /StoryCanvas/Story/Card/Start
frames 2
down @/Board/Keys/Key0
frames 4
move @/Board/Keys/Key1
frames 4
move @/Board/Keys/Key2
frames 4
up
frames 2
run 3
down @/Board/Keys/Key2
frames 4
move @/Board/Keys/Key0
frames 4
move @/Board/Keys/Key1
frames 4
up
frames 2
run 3.5
)"},
    {"06-city-paid.png", "back in the city, paid for the won level", R"(click /BoardCanvas/WinPanel/Card/City
frames 2
run 3
)"},
    // The hub asks our server for its operations (make play starts one; without it the list
    // says the server cannot be reached).
    {"07-hub.png", "the headquarters: news and operations from the server",
     R"(click /Canvas/MenuBar/Headquarters
frames 2
run 1
net wait 5
frames 3
)"},
};

}  // namespace sim
