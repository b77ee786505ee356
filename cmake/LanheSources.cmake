# The sources of one folder of src/: its business logic (every file outside a ui/ folder) or its
# screens (the files inside one). New files are picked up without editing a list, so parallel
# work never collides on one.
function(lanhe_glob_sources out folder kind)
  file(GLOB_RECURSE all CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp ${PROJECT_SOURCE_DIR}/src/${folder}/*.h)
  if(kind STREQUAL "UI")
    list(FILTER all INCLUDE REGEX "/src/${folder}/ui/")
  else()
    list(FILTER all EXCLUDE REGEX "/src/${folder}/ui/")
  endif()
  set(${out} ${all} PARENT_SCOPE)
endfunction()

# One layer of the program: lanhe_<layer> from the logic of src/<layer>/ and lanhe_<layer>_ui
# from its screens, each made only when the folder has such files. A layer links exactly the
# layers it names in USES (its logic their logic, its screens their screens too), and the include
# check holds its files to the same list. Layers must be added lowest first.
function(lanhe_add_layer layer)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "USES")
  foreach(used ${ARG_USES})
    if(NOT used IN_LIST LANHE_LAYERS)
      message(FATAL_ERROR "layer ${layer} uses ${used}, which is not added before it")
    endif()
  endforeach()

  lanhe_glob_sources(logic ${layer} LOGIC)
  if(logic)
    add_library(lanhe_${layer} STATIC ${logic})
    target_include_directories(lanhe_${layer} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    foreach(used ${ARG_USES})
      if(TARGET lanhe_${used})
        target_link_libraries(lanhe_${layer} PUBLIC lanhe_${used})
      endif()
    endforeach()
    target_link_libraries(lanhe_ui INTERFACE lanhe_${layer})
  endif()

  lanhe_glob_sources(screens ${layer} UI)
  if(screens)
    add_library(lanhe_${layer}_ui STATIC ${screens})
    target_include_directories(lanhe_${layer}_ui PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(lanhe_${layer}_ui PUBLIC Qt6::Widgets Qt6::PrintSupport)
    foreach(used ${layer} ${ARG_USES})
      if(TARGET lanhe_${used})
        target_link_libraries(lanhe_${layer}_ui PUBLIC lanhe_${used})
      endif()
      if(NOT used STREQUAL layer AND TARGET lanhe_${used}_ui)
        target_link_libraries(lanhe_${layer}_ui PUBLIC lanhe_${used}_ui)
      endif()
    endforeach()
    target_link_libraries(lanhe_ui INTERFACE lanhe_${layer}_ui)
  endif()

  set(LANHE_LAYERS ${LANHE_LAYERS} ${layer} PARENT_SCOPE)
  set(LANHE_LAYER_USES_${layer} ${ARG_USES} PARENT_SCOPE)
endfunction()

# The most complete library of a layer: its screens when it has any, else its logic; empty for a
# folder without sources yet.
function(lanhe_layer_target out layer)
  if(TARGET lanhe_${layer}_ui)
    set(${out} lanhe_${layer}_ui PARENT_SCOPE)
  elseif(TARGET lanhe_${layer})
    set(${out} lanhe_${layer} PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()
