# What a desktop needs of an installed program: the menu entry, the file
# kinds, the icon in the icon theme at its fixed sizes and scalable (drawn by
# tools/gen_icons.py), and the manual page. The entry, the icon and the file
# kinds share the program's desktop id, which the window also announces
# (main.cpp), so that the desktop groups the windows under the entry.
set(VELLOMAR_DESKTOP_ID app.vellomar.Vellomar)
set(VELLOMAR_DESKTOP_DIR ${CMAKE_SOURCE_DIR}/resources/desktop)
install(FILES ${VELLOMAR_DESKTOP_DIR}/${VELLOMAR_DESKTOP_ID}.desktop DESTINATION share/applications)
install(FILES ${VELLOMAR_DESKTOP_DIR}/${VELLOMAR_DESKTOP_ID}.xml DESTINATION share/mime/packages)
# An install straight into a prefix (~/.local, /usr/local) brings the
# desktop's caches up to date, so that the file kinds and the double click on
# a project work at once; a package build (DESTDIR) leaves that to the
# package's triggers.
install(CODE [[
  if("$ENV{DESTDIR}" STREQUAL "")
    foreach(step "update-mime-database;share/mime" "update-desktop-database;share/applications")
      list(GET step 0 tool)
      list(GET step 1 folder)
      find_program(VELLOMAR_CACHE_TOOL_${tool} ${tool})
      if(VELLOMAR_CACHE_TOOL_${tool})
        execute_process(COMMAND ${VELLOMAR_CACHE_TOOL_${tool}} "${CMAKE_INSTALL_PREFIX}/${folder}"
          OUTPUT_QUIET ERROR_QUIET)
      endif()
    endforeach()
  endif()
]])
set(VELLOMAR_APP_ICONS ${CMAKE_SOURCE_DIR}/resources/icons/app)
install(FILES ${VELLOMAR_APP_ICONS}/${VELLOMAR_DESKTOP_ID}.svg DESTINATION share/icons/hicolor/scalable/apps)
foreach(pixels 16 22 24 32 48 64 128 256 512)
  install(FILES ${VELLOMAR_APP_ICONS}/${pixels}/${VELLOMAR_DESKTOP_ID}.png
    DESTINATION share/icons/hicolor/${pixels}x${pixels}/apps)
endforeach()

# The manual page is made from the program's own --help and --version by
# help2man, with the sections of man/vellomar.h2m around them, so the page
# and the help never differ.
find_program(VELLOMAR_HELP2MAN help2man)
if(TARGET vellomar AND VELLOMAR_HELP2MAN)
  set(VELLOMAR_MAN_PAGE ${CMAKE_BINARY_DIR}/man/vellomar.1)
  add_custom_command(OUTPUT ${VELLOMAR_MAN_PAGE}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    # The help needs no display: none is given, so none is opened. A
    # sanitizer build's leak report at exit is no concern of the page.
    COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY ASAN_OPTIONS=detect_leaks=0
      ${VELLOMAR_HELP2MAN} --no-info --section=1 --include=${CMAKE_SOURCE_DIR}/man/vellomar.h2m
      --output=${VELLOMAR_MAN_PAGE} $<TARGET_FILE:vellomar>
    DEPENDS vellomar ${CMAKE_SOURCE_DIR}/man/vellomar.h2m
    COMMENT "Manual page from the program's --help"
    VERBATIM)
  add_custom_target(vellomar_man ALL DEPENDS ${VELLOMAR_MAN_PAGE})
  install(FILES ${VELLOMAR_MAN_PAGE} DESTINATION share/man/man1)
  vellomar_install_built(vellomar_man ${VELLOMAR_MAN_PAGE})
elseif(TARGET vellomar)
  message(STATUS "No manual page (needs help2man)")
endif()
