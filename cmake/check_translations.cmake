# Runs lupdate over the window's sources into a copy of the English .ts and fails when a text is
# left without English: a tr() text added or changed since the .ts was last brought up to date, or
# an entry still marked unfinished. lrelease then counts what it would compile.
#   cmake -DLUPDATE=... -DLRELEASE=... -DTS=kelvora_en.ts -DSOURCE_DIR=src -DWORK_DIR=dir -P ...
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
configure_file(${TS} ${WORK_DIR}/kelvora_en.ts COPYONLY)
execute_process(
  COMMAND ${LUPDATE} -source-language zh_CN -target-language en -locations none -no-obsolete
          -I ${SOURCE_DIR} ${SOURCE_DIR}/ui ${SOURCE_DIR}/app -ts ${WORK_DIR}/kelvora_en.ts
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "lupdate failed:\n${out}")
endif()
file(READ ${WORK_DIR}/kelvora_en.ts ts)
string(REGEX MATCHALL "<source>[^<]*</source>[ \t\r\n]*<translation type=\"unfinished\"" left "${ts}")
if(left)
  list(LENGTH left count)
  string(REGEX REPLACE "[ \t\r\n]*<translation type=\"unfinished\"" "" left "${left}")
  message(FATAL_ERROR "${count} text(s) without English in ${TS} (run the update_translations "
                      "target and translate them):\n${left}")
endif()
execute_process(COMMAND ${LRELEASE} ${WORK_DIR}/kelvora_en.ts -qm ${WORK_DIR}/kelvora_en.qm
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 0 OR NOT out MATCHES " 0 unfinished")
  message(FATAL_ERROR "lrelease: ${out}")
endif()
message(STATUS "${out}")
