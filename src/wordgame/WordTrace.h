#pragma once
#include <string>

// The trace being drawn over the letter keys, process-wide: the letters touched so far and
// whether the finger is up. The tracing pointer (PointerObjController) and the board (AnwerMan)
// name these for the runner; the keys (ItemOfWordsMan) read and add to them.
struct WordTrace {
    static inline std::string UserAnswer;    // the current trace
    static inline bool isMouseUpNow = true;  // from a release until the next press
};
