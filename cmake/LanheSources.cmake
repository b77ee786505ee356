# Logic sources are every file under src/ outside a ui/ folder; screens are the files inside one.
# New files are picked up without editing a list, so parallel work never collides on one.
function(lanhe_glob_sources out kind)
  file(GLOB_RECURSE all CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/src/*.cpp ${PROJECT_SOURCE_DIR}/src/*.h)
  if(kind STREQUAL "UI")
    list(FILTER all INCLUDE REGEX "/ui/")
  else()
    list(FILTER all EXCLUDE REGEX "/ui/")
  endif()
  set(${out} ${all} PARENT_SCOPE)
endfunction()
