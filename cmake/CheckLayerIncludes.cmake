# Holds every #include "folder/..." of src/, app/ and tests/ to the layer table of the top
# CMakeLists.txt, passed as RULES="core=|schema=core|users=core,schema|..." (lowest layer first),
# with ROOT the source folder:
# - src/<layer>/ includes only its own layer and the layers it uses; logic outside ui/ never
#   includes a screen;
# - app/ (the composition root) includes any layer;
# - tests/<layer>/ includes the layers its program links: its own and every one below it, and
#   the test support;
# - the main window is included only by the shell, app/ and their tests.
# Run by ctest (test LayerIncludes); lists every offending line and fails when there is one.

cmake_minimum_required(VERSION 3.25)

string(REPLACE "|" ";" rules "${RULES}")
set(layers)
foreach(rule ${rules})
  if(NOT rule MATCHES "^([a-z]+)=([a-z,]*)$")
    message(FATAL_ERROR "bad layer rule: ${rule}")
  endif()
  set(layer ${CMAKE_MATCH_1})
  string(REPLACE "," ";" uses "${CMAKE_MATCH_2}")
  list(APPEND layers ${layer})
  set(USES_${layer} ${layer} ${uses})
  set(LINKED_${layer} ${layers})
endforeach()

set(MainWindow "shell/ui/tmainfrm.h")
set(problems)

# Appends to `problems` every include of `file` whose first folder is a layer outside `allowed`.
function(check_file file allowed logic may_include_main_window)
  file(RELATIVE_PATH name ${ROOT} ${file})
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  set(found ${problems})
  string(REPLACE ";" ", " allowed_text "${allowed}")
  foreach(line ${lines})
    if(NOT line MATCHES "\"(([^\"/]+)/[^\"]*)\"")
      continue()
    endif()
    set(path ${CMAKE_MATCH_1})
    set(top ${CMAKE_MATCH_2})
    if(path STREQUAL MainWindow AND NOT may_include_main_window)
      list(APPEND found "${name}: ${path} (only the shell and app/ show the main window)")
    elseif(top IN_LIST layers AND NOT top IN_LIST allowed)
      list(APPEND found "${name}: ${path} (allowed: ${allowed_text})")
    elseif(logic AND path MATCHES "/ui/")
      list(APPEND found "${name}: ${path} (business logic includes no screen)")
    endif()
  endforeach()
  set(problems ${found} PARENT_SCOPE)
endfunction()

file(GLOB folders RELATIVE ${ROOT}/src ${ROOT}/src/*)
foreach(folder ${folders})
  if(NOT IS_DIRECTORY ${ROOT}/src/${folder})
    continue()
  endif()
  if(NOT folder IN_LIST layers)
    list(APPEND problems "src/${folder}: not in the layer table of CMakeLists.txt")
    continue()
  endif()
  file(GLOB_RECURSE files ${ROOT}/src/${folder}/*.h ${ROOT}/src/${folder}/*.cpp)
  foreach(file ${files})
    set(logic ON)
    if(file MATCHES "/src/${folder}/ui/")
      set(logic OFF)
    endif()
    set(main OFF)
    if(folder STREQUAL "shell")
      set(main ON)
    endif()
    check_file(${file} "${USES_${folder}}" ${logic} ${main})
  endforeach()
endforeach()

file(GLOB_RECURSE files ${ROOT}/app/*.h ${ROOT}/app/*.cpp ${ROOT}/tests/app/*.h ${ROOT}/tests/app/*.cpp)
foreach(file ${files})
  check_file(${file} "${layers}" OFF ON)
endforeach()

foreach(layer ${layers})
  file(GLOB_RECURSE files ${ROOT}/tests/${layer}/*.h ${ROOT}/tests/${layer}/*.cpp)
  set(main OFF)
  if(layer STREQUAL "shell")
    set(main ON)
  endif()
  foreach(file ${files})
    check_file(${file} "${LINKED_${layer}}" OFF ${main})
  endforeach()
endforeach()

if(problems)
  list(LENGTH problems count)
  string(REPLACE ";" "\n  " text "${problems}")
  message(FATAL_ERROR "${count} include(s) reach a layer they may not:\n  ${text}")
endif()
message(STATUS "Every include keeps to its layer.")
