# What `cmake --install` copies out of the build folder (the program, its
# helper, the engine library, the manual page) is made by one target,
# `installable`, which scripts/run.sh builds. An install from a build folder
# that lacks one of those files stops before it writes anything, naming what
# to build: an install that stopped half way would leave a menu entry and
# file types that start nothing.
#
# Include this before any install() rule: its check must run first.
add_custom_target(installable)

# vellomar_install_built(<target> [<file>]): <target> makes <file> (a path or
# a generator expression), which an install() rule copies. Without a file the
# target only has to run before an install (the web viewers, which an install
# takes when they are there).
function(vellomar_install_built target)
  add_dependencies(installable ${target})
  if(ARGC GREATER 1)
    set_property(GLOBAL APPEND PROPERTY VELLOMAR_INSTALL_BUILT "${ARGV1}")
  endif()
endfunction()

set(VELLOMAR_INSTALL_NEEDS ${CMAKE_BINARY_DIR}/install-needs.cmake)
install(CODE "include(\"${VELLOMAR_INSTALL_NEEDS}\")")

# Called at the end of the top-level CMakeLists.txt, once every rule is known.
function(vellomar_write_install_needs)
  get_property(built GLOBAL PROPERTY VELLOMAR_INSTALL_BUILT)
  set(lines "")
  foreach(file IN LISTS built)
    string(APPEND lines "  \"${file}\"\n")
  endforeach()
  file(GENERATE OUTPUT ${VELLOMAR_INSTALL_NEEDS} CONTENT "set(vellomar_missing \"\")
foreach(vellomar_file
${lines})
  if(NOT EXISTS \"\${vellomar_file}\")
    list(APPEND vellomar_missing \"\${vellomar_file}\")
  endif()
endforeach()
if(vellomar_missing)
  list(JOIN vellomar_missing \"\\n  \" vellomar_missing)
  message(FATAL_ERROR \"Nothing was installed: the build folder lacks\\n  \${vellomar_missing}\\n\"
    \"Build what the install takes first: cmake --build ${CMAKE_BINARY_DIR} --target installable \"
    \"(scripts/run.sh builds it).\")
endif()
")
endfunction()
