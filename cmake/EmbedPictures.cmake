# Writes a C++ source that holds the story pictures' bytes, so that they are built into the game on
# every platform, the browser too. Each file's name without its extension is its place's name.
#   cmake -DDIR=dir -DOUTPUT=FILE.cpp -P EmbedPictures.cmake
file(GLOB pictures "${DIR}/*.jpg")
list(SORT pictures)
set(arrays "")
set(rows "")
set(index 0)
foreach(picture IN LISTS pictures)
  get_filename_component(place "${picture}" NAME_WE)
  file(READ "${picture}" hex HEX)
  string(LENGTH "${hex}" digits)
  math(EXPR size "${digits} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){24})" "\\1\n    " bytes "${bytes}")
  string(APPEND arrays "const unsigned char kPicture${index}[] = {\n    ${bytes}\n};\n")
  string(APPEND rows "    {\"${place}\", kPicture${index}, ${size}},\n")
  math(EXPR index "${index} + 1")
endforeach()
if(index EQUAL 0)
  set(body "std::span<const File> Files() {\n    return {};\n}\n")
else()
  set(body "${arrays}\nconst File kFiles[] = {\n${rows}};\n\n}  // namespace\n\nstd::span<const File> Files() {\n    return kFiles;\n}\n")
  set(body "namespace {\n\n${body}")
endif()
file(WRITE "${OUTPUT}" "// Written by cmake/EmbedPictures.cmake from ${DIR}; edit the pictures, not this file.
#include \"wordgame/StoryPictures.h\"

namespace StoryPictures {

${body}
}  // namespace StoryPictures
")
