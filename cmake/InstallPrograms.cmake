# The three programs, each with what a desktop needs to offer it: a desktop
# entry, an icon in the hicolor theme and AppStream metainfo, all named by
# the program's desktop id.  Component `programs`.
set(desktopPrograms
  tabrin org.hierarchies2d.tabrin
  gyrolet org.hierarchies2d.gyrolet
  velmora org.hierarchies2d.velmora)
# Sizes of the icons in packaging/icons, made by packaging/make-icons.
set(iconSizes 48 64 128)

set(packagingDir ${PROJECT_SOURCE_DIR}/packaging)
while(desktopPrograms)
  list(POP_FRONT desktopPrograms program id)
  install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT programs)
  install(FILES ${packagingDir}/${id}.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT programs)
  install(FILES ${packagingDir}/${id}.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT programs)
  foreach(size ${iconSizes})
    install(FILES ${packagingDir}/icons/${size}x${size}/${id}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            COMPONENT programs)
  endforeach()
endwhile()
