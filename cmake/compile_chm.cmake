# Compiles a help project into a .chm: cmake -DCHMCMD=... -DSOURCE=dir -DPROJECT=name.hhp
#   [-DCOMMON=dir] -DSTAGE=dir -DOUTPUT=file.chm -P compile_chm.cmake
# COMMON holds files every edition shares (style sheet, pictures); they are laid into the stage
# first, so that a file of the same name in SOURCE takes their place.
# chmcmd writes next to the project and reports some failures only in its output (its exit
# status can be 0), so the sources are compiled in a copy and the result is checked here.
foreach(var CHMCMD SOURCE PROJECT STAGE OUTPUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "compile_chm.cmake: ${var} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE ${STAGE})
file(MAKE_DIRECTORY ${STAGE})
if(DEFINED COMMON AND NOT COMMON STREQUAL "")
  file(COPY ${COMMON}/ DESTINATION ${STAGE})
endif()
file(COPY ${SOURCE}/ DESTINATION ${STAGE} PATTERN CMakeLists.txt EXCLUDE)
get_filename_component(name ${PROJECT} NAME_WE)
set(compiled ${STAGE}/${name}.chm)
file(REMOVE ${compiled} ${OUTPUT})

execute_process(COMMAND ${CHMCMD} ${PROJECT}
  WORKING_DIRECTORY ${STAGE}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT EXISTS ${compiled} OR "${out}${err}" MATCHES "Warning|Error|rror:")
  file(REMOVE ${compiled})
  message(FATAL_ERROR "chmcmd failed on ${SOURCE}/${PROJECT} (status ${rc}):\n${out}${err}")
endif()
file(COPY_FILE ${compiled} ${OUTPUT})
