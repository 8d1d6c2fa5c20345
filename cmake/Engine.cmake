# The 3D engine's C library, libcastleengine.so, compiled by
# scripts/build-engine.sh from the engine's packaged Pascal sources, with our
# mends of its units (engine/*.patch), and our engine/*.pas into
# ${CMAKE_BINARY_DIR}/engine. The program loads it at run time from its own
# folder, so it is copied next to the program; tests name
# the built file through VELLOMAR_ENGINE_LIBRARY. An installed program finds
# it in lib/vellomar of its prefix, through its run path.
set(VELLOMAR_PRIVATE_LIBDIR lib/vellomar)
if(TARGET vellomar_viewer3d)
  target_compile_definitions(vellomar_viewer3d PRIVATE
    VELLOMAR_ENGINE_RUN_PATH="../${VELLOMAR_PRIVATE_LIBDIR}")
endif()
if(TARGET vellomar)
  set_target_properties(vellomar PROPERTIES INSTALL_RPATH "\$ORIGIN/../${VELLOMAR_PRIVATE_LIBDIR}")
  # The model measuring helper lives with the engine among the program's own
  # libraries; in the build folder it lies beside the program.
  if(TARGET vellomar-model-size)
    add_dependencies(vellomar vellomar-model-size)
    install(TARGETS vellomar-model-size RUNTIME DESTINATION ${VELLOMAR_PRIVATE_LIBDIR})
    vellomar_install_built(vellomar-model-size $<TARGET_FILE:vellomar-model-size>)
  endif()
endif()
set(VELLOMAR_CGE_SOURCE /usr/src/castle-game-engine-7.0 CACHE PATH
  "The 3D engine's sources (Debian castle-game-engine-src)")
find_program(VELLOMAR_FPC fpc)
if(TARGET vellomar_viewer3d AND VELLOMAR_FPC
   AND EXISTS ${VELLOMAR_CGE_SOURCE}/deprecated_library/castleengine.lpr)
  set(VELLOMAR_ENGINE_DIR ${CMAKE_BINARY_DIR}/engine)
  set(VELLOMAR_ENGINE_LIBRARY ${VELLOMAR_ENGINE_DIR}/libcastleengine.so)
  file(GLOB VELLOMAR_ENGINE_OURS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/engine/*.pas
    ${CMAKE_SOURCE_DIR}/engine/*.patch)
  file(GLOB_RECURSE VELLOMAR_ENGINE_THEIRS
    ${VELLOMAR_CGE_SOURCE}/*.pas ${VELLOMAR_CGE_SOURCE}/*.inc ${VELLOMAR_CGE_SOURCE}/*.lpr)
  add_custom_command(OUTPUT ${VELLOMAR_ENGINE_LIBRARY}
    COMMAND ${CMAKE_COMMAND} -E env CGE_SRC=${VELLOMAR_CGE_SOURCE}
      ${CMAKE_SOURCE_DIR}/scripts/build-engine.sh ${VELLOMAR_ENGINE_DIR}
    DEPENDS ${CMAKE_SOURCE_DIR}/scripts/build-engine.sh ${VELLOMAR_ENGINE_OURS}
      ${VELLOMAR_ENGINE_THEIRS}
    COMMENT "Building the 3D engine library"
    VERBATIM)
  add_custom_target(vellomar_engine DEPENDS ${VELLOMAR_ENGINE_LIBRARY})
  add_dependencies(vellomar_viewer3d vellomar_engine)
  target_compile_definitions(vellomar_viewer3d INTERFACE
    VELLOMAR_ENGINE_LIBRARY="${VELLOMAR_ENGINE_LIBRARY}")
  if(TARGET vellomar)
    add_dependencies(vellomar vellomar_engine)
    add_custom_command(TARGET vellomar POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${VELLOMAR_ENGINE_LIBRARY}
        $<TARGET_FILE_DIR:vellomar>/libcastleengine.so
      VERBATIM)
    # Installed among the program's own libraries, where the program's run
    # path points and where the viewer looks when none lies beside the program.
    install(FILES ${VELLOMAR_ENGINE_LIBRARY} DESTINATION ${VELLOMAR_PRIVATE_LIBDIR})
    vellomar_install_built(vellomar_engine ${VELLOMAR_ENGINE_LIBRARY})
  endif()
else()
  message(STATUS "3D engine library not built (needs fpc and ${VELLOMAR_CGE_SOURCE})")
endif()
