# Installs the build into a fresh prefix and checks that the tool lands beside the window, with
# its manual page where man looks for it.
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${PREFIX}"
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${status}")
endif()
foreach(file bin/vmf bin/vestamoor share/man/man1/vmf.1)
  if(NOT EXISTS "${PREFIX}/${file}")
    message(FATAL_ERROR "cmake --install put no ${file} under the prefix")
  endif()
endforeach()
execute_process(COMMAND "${PREFIX}/bin/vmf" --version OUTPUT_VARIABLE version RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT version STREQUAL "vmf ${VERSION}\n")
  message(FATAL_ERROR "the installed vmf says \"${version}\"")
endif()
file(REMOVE_RECURSE "${PREFIX}")
