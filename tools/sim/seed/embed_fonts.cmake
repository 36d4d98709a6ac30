# Writes a C++ source holding each font of MANIFEST (lines "path|family|variant") as a byte array,
# with the table seedFontFiles() returns. Run with cmake -P at build time.

file(STRINGS ${MANIFEST} entries)
set(arrays "")
set(table "")
set(index 0)
foreach(entry IN LISTS entries)
  string(REPLACE "|" ";" fields "${entry}")
  list(GET fields 0 path)
  list(GET fields 1 family)
  list(GET fields 2 variant)
  file(READ ${path} hex HEX)
  # 16 bytes (32 hex digits) a line, then every byte as 0x.. with a comma.
  string(REGEX REPLACE "(................................)" "\\1\n" lines "${hex}")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${lines}")
  string(APPEND arrays "const unsigned char kFont${index}[] = {\n${bytes}\n};\n")
  string(APPEND table "    {\"${family}\", \"${variant}\", QByteArrayView(kFont${index}, sizeof kFont${index})},\n")
  math(EXPR index "${index} + 1")
endforeach()

file(WRITE ${OUTPUT}.tmp "// Generated at build time by tools/sim/seed/embed_fonts.cmake; do not edit.
#include \"seed/seed_font_files.h\"

namespace {
${arrays}
const SeedFontFile kFiles[] = {
${table}};
} // namespace

std::span<const SeedFontFile> seedFontFiles() { return kFiles; }
")
file(RENAME ${OUTPUT}.tmp ${OUTPUT})
