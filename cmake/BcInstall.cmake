# Install layout: programs in bin/, the private shared libraries with the applets and their help
# pages in lib/brindlecraft/, desktop entries and hicolor icons under share/. Programs find the
# libraries through a relative RPATH, so an installed tree can move as a whole.
include(GNUInstallDirs)
set(BC_INSTALL_PRIVATE_LIBDIR ${CMAKE_INSTALL_LIBDIR}/brindlecraft)
set(CMAKE_INSTALL_RPATH "$ORIGIN/../${BC_INSTALL_PRIVATE_LIBDIR};$ORIGIN")

# Programs with desktop entries and icons: program|desktop file|icon file|icon name. An entry
# whose program is not built yet is skipped, and so is an icon file that does not exist yet.
set(BC_DESKTOP_PROGRAMS
  "control|data/desktop/brindlecraft-control.desktop|applet/resources/icons/100.png|brindlecraft-control"
  "padscope|data/desktop/brindlecraft-padscope.desktop|viewer/resources/icons/128.png|brindlecraft-padscope")
set(BC_PROGRAMS bcreg joysim)
# Folders of help pages, installed beside the applets (the help call looks beside the module).
set(BC_HELP_FOLDERS applet/help viewer/help)

# The shared and module libraries defined below `dir`, tests excluded.
function(bc_collect_libraries dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  set(found "")
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "SHARED_LIBRARY" OR type STREQUAL "MODULE_LIBRARY")
      list(APPEND found ${target})
    endif()
  endforeach()
  foreach(subdir ${subdirs})
    bc_collect_libraries(${subdir} more)
    list(APPEND found ${more})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# Called once every folder is added.
function(bc_install_rules)
  set(libraries "")
  foreach(dir platform shared applet viewer)
    if(EXISTS ${PROJECT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      bc_collect_libraries(${PROJECT_SOURCE_DIR}/${dir} found)
      list(APPEND libraries ${found})
    endif()
  endforeach()
  if(libraries)
    install(TARGETS ${libraries} LIBRARY DESTINATION ${BC_INSTALL_PRIVATE_LIBDIR})
  endif()
  foreach(program ${BC_PROGRAMS})
    if(TARGET ${program})
      install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    endif()
  endforeach()
  foreach(line ${BC_DESKTOP_PROGRAMS})
    string(REPLACE "|" ";" entry "${line}")
    list(GET entry 0 program)
    list(GET entry 1 desktop)
    list(GET entry 2 icon)
    list(GET entry 3 icon_name)
    if(NOT TARGET ${program})
      continue()
    endif()
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    install(FILES ${PROJECT_SOURCE_DIR}/${desktop} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    if(EXISTS ${PROJECT_SOURCE_DIR}/${icon})
      install(FILES ${PROJECT_SOURCE_DIR}/${icon}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps RENAME ${icon_name}.png)
    endif()
  endforeach()
  foreach(help ${BC_HELP_FOLDERS})
    if(EXISTS ${PROJECT_SOURCE_DIR}/${help})
      install(DIRECTORY ${PROJECT_SOURCE_DIR}/${help}/ DESTINATION ${BC_INSTALL_PRIVATE_LIBDIR})
    endif()
  endforeach()
endfunction()
