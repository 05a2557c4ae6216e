# Installs the "desktop" component into STAGE/usr and validates it as a package would ship it:
# desktop-file-validate on the entry, appstreamcli on the metainfo and on the tree (which also
# checks that the entry the metainfo launches is there). Prints "SKIPPED:" without the tools.
find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
find_program(APPSTREAMCLI appstreamcli)
if(NOT DESKTOP_FILE_VALIDATE OR NOT APPSTREAMCLI)
  message("SKIPPED: desktop-file-validate (desktop-file-utils) or appstreamcli (appstream) "
          "is not installed")
  return()
endif()

file(REMOVE_RECURSE ${STAGE})
execute_process(COMMAND ${CMAKE} --install ${BUILD_DIR} --component desktop --prefix ${STAGE}/usr
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install --component desktop failed")
endif()

set(share ${STAGE}/usr/share)
foreach(file applications/kelvora.desktop mime/packages/kelvora.xml
             icons/hicolor/scalable/apps/kelvora.svg metainfo/org.kelvora.Kelvora.metainfo.xml)
  if(NOT EXISTS ${share}/${file})
    message(FATAL_ERROR "not installed: share/${file}")
  endif()
endforeach()

# Each check fails on its tool's errors and warnings (desktop-file-validate exits 0 on warnings,
# so its output is read too); hints and pedantic notes pass.
function(check)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  message("${out}")
  if(NOT rc EQUAL 0 OR out MATCHES ": (error|warning): ")
    message(FATAL_ERROR "failed: ${ARGN}")
  endif()
endfunction()
check(${DESKTOP_FILE_VALIDATE} ${share}/applications/kelvora.desktop)
check(${APPSTREAMCLI} validate --no-net ${share}/metainfo/org.kelvora.Kelvora.metainfo.xml)
check(${APPSTREAMCLI} validate-tree --no-net ${STAGE})
