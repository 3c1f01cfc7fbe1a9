# Turns one code table into a C++ array: cmake -DINPUT=... -DOUTPUT=... -DNAME=... -P this.
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" hexLength)
math(EXPR size "${hexLength} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
# CMake's regular expressions have no {n}: spell the 24 bytes of a line out.
string(REPEAT "0x..," 24 line)
string(REGEX REPLACE "(${line})" "\\1\n" bytes "${bytes}")
file(WRITE "${OUTPUT}.tmp"
"// Generated from ${NAME}.txt by embed-table.cmake; do not edit.
#include <cstddef>
namespace spellkey::data {
extern const unsigned char ${NAME}[] = {
${bytes}
};
extern const std::size_t ${NAME}_size = ${size};
} // namespace spellkey::data
")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
