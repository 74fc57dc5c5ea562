# Installs the build into a fresh prefix, then runs the installed calendar-cli from a copy of the prefix
# in another place, so nothing can come from the build folder.
file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${rc}")
endif()

set(expected
    bin/hearthstead
    bin/quillbook
    bin/calendar-cli
    bin/calendar-cli-draw
    share/applications/org.hearthstead.Calendar.desktop
    share/applications/org.hearthstead.Quillbook.desktop
    share/metainfo/org.hearthstead.Calendar.metainfo.xml
    share/mime/packages/org.hearthstead.Hearthstead.xml
    share/doc/hearthstead/html/cale1nzi.htm
    share/doc/hearthstead/copyright
    share/doc/hearthstead/changelog.gz)
foreach(app org.hearthstead.Calendar org.hearthstead.Quillbook)
    list(APPEND expected share/icons/hicolor/scalable/apps/${app}.svg)
    foreach(size 16 22 24 32 48 64 128 256)
        list(APPEND expected share/icons/hicolor/${size}x${size}/apps/${app}.png)
    endforeach()
endforeach()
foreach(f ${expected})
    if(NOT EXISTS ${prefix}/${f})
        message(FATAL_ERROR "not installed: ${f}")
    endif()
endforeach()
# The calendar program is installed under a name no Debian package uses: "calendar" is bsdmainutils'.
if(EXISTS ${prefix}/bin/calendar)
    message(FATAL_ERROR "installed bin/calendar would shadow Debian's calendar command")
endif()
# The moved copy must work alone.
file(RENAME ${prefix} ${WORK_DIR}/moved)
set(cli ${WORK_DIR}/moved/bin/calendar-cli)
execute_process(COMMAND ${cli} new --client Install --year 2025 --month May --out ${WORK_DIR}/Install.cdb
                RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "installed calendar-cli new failed: ${err}")
endif()
execute_process(COMMAND ${cli} totals ${WORK_DIR}/Install.cdb RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT out MATCHES "\"both_years\": {\"Days\": 730,")
    message(FATAL_ERROR "installed calendar-cli totals: ${rc} ${out}")
endif()
# The drawing sibling is found beside the installed calendar-cli.
execute_process(COMMAND ${cli} report --help RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "calendar-cli-draw")
    message(FATAL_ERROR "installed calendar-cli report --help: ${rc} ${out} ${err}")
endif()
