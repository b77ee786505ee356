# Builds the Debian package from the finished build and checks it as an installation would see it:
# the files an installed program needs are in it, the dependencies are named, and the commands run
# from the unpacked tree. Run by ctest with BUILD (the build folder) and WORK (a scratch folder).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(run)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${ARGN} failed (${rc}):\n${out}\n${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

run(cpack --config ${BUILD}/CPackConfig.cmake -B ${WORK})
file(GLOB debs ${WORK}/*.deb)
list(LENGTH debs count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one package in ${WORK}, found: ${debs}")
endif()

run(dpkg-deb --contents ${debs})
foreach(entry ./usr/lib/lanhe/lanhe ./usr/lib/lanhe/lanhe-admin ./usr/lib/lanhe/cfg.ini ./usr/lib/lanhe/readme.txt
        ./usr/lib/lanhe/help/index.html ./usr/lib/lanhe/materials.xls ./usr/lib/lanhe/products.xlsx "./usr/bin/lanhe -> ../lib/lanhe/lanhe"
        "./usr/bin/lanhe-admin -> ../lib/lanhe/lanhe-admin" ./usr/share/applications/lanhe.desktop
        ./usr/share/icons/hicolor/64x64/apps/lanhe.png)
  string(FIND "${out}" "${entry}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the package lacks ${entry}:\n${out}")
  endif()
endforeach()

run(dpkg-deb --field ${debs} Depends)
foreach(dependency libqt6widgets6 libqt6sql6 libsqlite3-0 libfreexl1 libminizip1 libqt6sql6-sqlite libqt6sql6-psql fonts-noto-cjk)
  string(FIND "${out}" "${dependency}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the package does not depend on ${dependency}: ${out}")
  endif()
endforeach()

# The links resolve and the programs start from where the package puts them.
run(dpkg-deb --extract ${debs} ${WORK}/root)
run(${WORK}/root/usr/bin/lanhe-admin create ${WORK}/demo.mdb)
run(${WORK}/root/usr/bin/lanhe-admin check ${WORK}/demo.mdb)
file(REMOVE_RECURSE ${WORK})
