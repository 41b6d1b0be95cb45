# Writes a C++ source whose function returns a text file's content, so that data the game reads
# (the word game's table of spellable words) is built into it on every platform, the browser too.
#   cmake -DINPUT=FILE -DOUTPUT=FILE.cpp -DHEADER=dir/Header.h -DNAMESPACE=ns -DFUNCTION=Name -P EmbedText.cmake
file(READ "${INPUT}" text)
set(delimiter "text")
string(FIND "${text}" ")${delimiter}\"" clash)
if(NOT clash EQUAL -1)
  message(FATAL_ERROR "${INPUT} holds )${delimiter}\", which would end the text early")
endif()
set(source "// Written by cmake/EmbedText.cmake from ${INPUT}; edit that file, not this one.
#include \"${HEADER}\"

namespace ${NAMESPACE} {

std::string_view ${FUNCTION}() {
    return R\"${delimiter}(${text})${delimiter}\";
}

}  // namespace ${NAMESPACE}
")
file(WRITE "${OUTPUT}" "${source}")
