# The game's floors, lowest first: platform < data < services < progress < battle, run < ui < app.
# A file includes only its own folder and the floors below it. The build enforces this where it
# can (each floor library sees only its own headers and those below), but a header none of its
# library's sources includes would slip past the compiler; this check reads every file of the
# floors that hold and fails, naming each file and line, when one includes a higher floor.
#
#   cmake -DSOURCE_DIR=<tree holding src/> -P CheckFloors.cmake

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR is not set")
endif()
get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)

# Each checked floor and the folders above it that it must not include.
# battle and run are one floor: they may include each other.
set(FLOORS platform data services progress battle run ui)
set(ABOVE_platform data services progress battle run ui app)
set(ABOVE_data services progress battle run ui app)
set(ABOVE_services progress battle run ui app)
set(ABOVE_progress battle run ui app)
set(ABOVE_battle ui app)
set(ABOVE_run ui app)
set(ABOVE_ui app)

set(findings 0)
set(read 0)
foreach(floor ${FLOORS})
  string(JOIN "|" above ${ABOVE_${floor}})
  file(GLOB_RECURSE files LIST_DIRECTORIES false
    ${SOURCE_DIR}/src/${floor}/*.h ${SOURCE_DIR}/src/${floor}/*.cpp)
  list(LENGTH files count)
  math(EXPR read "${read} + ${count}")
  foreach(file ${files})
    file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line ${lines})
      if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*[\"<](${above})/")
        file(RELATIVE_PATH shown ${SOURCE_DIR} ${file})
        string(STRIP "${line}" line)
        message("${shown} (${floor}) includes a higher floor: ${line}")
        math(EXPR findings "${findings} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()

if(read EQUAL 0)
  message(FATAL_ERROR "no files under ${SOURCE_DIR}/src to check")
endif()
if(findings GREATER 0)
  message(FATAL_ERROR "${findings} include(s) reach a higher floor")
endif()
message("every floor includes only itself and the floors below")
