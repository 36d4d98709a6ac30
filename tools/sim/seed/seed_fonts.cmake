# The seeded flash carries real TrueType fonts: DejaVu fonts from the system (Debian
# fonts-dejavu-core), subset to printable ASCII with pyftsubset (Debian fonttools) at build time
# and embedded into delvo_sim as byte arrays. scripts/setup installs both packages.

find_program(DELVO_PYFTSUBSET pyftsubset)
if(NOT DELVO_PYFTSUBSET)
  message(FATAL_ERROR "pyftsubset not found: run scripts/setup (it installs Debian's fonttools)")
endif()
set(DELVO_SEED_FONT_DIR /usr/share/fonts/truetype/dejavu CACHE PATH "Folder of the DejaVu TrueType fonts")

# file name | family | variant, in the order the seeded font blob lists them.
set(seed_fonts
  "DejaVuSans|DejaVu Sans|Book"
  "DejaVuSans-Bold|DejaVu Sans|Bold"
  "DejaVuSansMono|DejaVu Sans Mono|Book")

set(seed_dir ${CMAKE_CURRENT_BINARY_DIR}/seed)
set(seed_manifest ${seed_dir}/seed_fonts.txt)
set(seed_source ${seed_dir}/seed_font_files.cpp)
set(manifest_text "")
set(subsets "")
foreach(entry IN LISTS seed_fonts)
  string(REPLACE "|" ";" fields "${entry}")
  list(GET fields 0 stem)
  list(GET fields 1 family)
  list(GET fields 2 variant)
  set(source_font ${DELVO_SEED_FONT_DIR}/${stem}.ttf)
  if(NOT EXISTS ${source_font})
    message(FATAL_ERROR "${source_font} not found: run scripts/setup (it installs fonts-dejavu-core)")
  endif()
  set(subset ${seed_dir}/${stem}-ascii.ttf)
  add_custom_command(
    OUTPUT ${subset}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${seed_dir}
    COMMAND ${DELVO_PYFTSUBSET} ${source_font} --unicodes=U+0020-007E --drop-tables+=FFTM --output-file=${subset}
    DEPENDS ${source_font}
    COMMENT "Subsetting ${stem} to ASCII for the seeded flash"
    VERBATIM)
  list(APPEND subsets ${subset})
  string(APPEND manifest_text "${subset}|${family}|${variant}\n")
endforeach()
file(WRITE ${seed_manifest} "${manifest_text}")

add_custom_command(
  OUTPUT ${seed_source}
  COMMAND ${CMAKE_COMMAND} -DMANIFEST=${seed_manifest} -DOUTPUT=${seed_source} -P ${CMAKE_CURRENT_LIST_DIR}/embed_fonts.cmake
  DEPENDS ${subsets} ${seed_manifest} ${CMAKE_CURRENT_LIST_DIR}/embed_fonts.cmake
  COMMENT "Embedding the seeded fonts"
  VERBATIM)
target_sources(delvo_sim PRIVATE ${seed_source})
