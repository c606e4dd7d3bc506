# The three programs, each with what a desktop needs to offer it: a desktop
# entry, an icon in the hicolor theme and AppStream metainfo, all named by
# the program's desktop id, and its manual page.
set(desktopPrograms
  tabrin org.hierarchies2d.tabrin
  gyrolet org.hierarchies2d.gyrolet
  velmora org.hierarchies2d.velmora)
# Sizes of the icons in packaging/icons, made by packaging/make-icons.
set(iconSizes 48 64 128)

# installPrograms(component [EXCLUDE_FROM_ALL]): the install rules for the
# programs, in `component`.
function(installPrograms component)
  set(packagingDir ${PROJECT_SOURCE_DIR}/packaging)
  set(programs ${desktopPrograms})
  while(programs)
    list(POP_FRONT programs program id)
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
            COMPONENT ${component} ${ARGN})
    install(FILES ${packagingDir}/${id}.desktop
            DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT ${component} ${ARGN})
    install(FILES ${packagingDir}/${id}.metainfo.xml
            DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT ${component} ${ARGN})
    foreach(size ${iconSizes})
      install(FILES ${packagingDir}/icons/${size}x${size}/${id}.png
              DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
              COMPONENT ${component} ${ARGN})
    endforeach()
    install(FILES ${manDir}/${program}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
            COMPONENT ${component} ${ARGN})
  endwhile()
endfunction()

# What cmake --install puts under its prefix: component `programs`.  The
# Debian package has its own copy of these rules (Package.cmake).
installPrograms(programs)
