# Installing and packaging: the version header, the install layout (GNUInstallDirs on Linux, one
# folder on Windows), the desktop entry, icons and metainfo, the Windows resource, and CPack's .deb.
include(GNUInstallDirs)

# The application metadata is written once, in source/ApplicationSettings.h; the version comes
# from project(VERSION) through Version.h.
function(qh_app_setting key out)
  file(STRINGS ${PROJECT_SOURCE_DIR}/source/ApplicationSettings.h line
       REGEX "std::string_view ${key} = \"[^\"]*\"")
  string(REGEX MATCH "= \"([^\"]*)\"" match "${line}")
  set(value "${CMAKE_MATCH_1}")
  if(value STREQUAL "")
    message(FATAL_ERROR "source/ApplicationSettings.h has no ${key}")
  endif()
  set(${out} "${value}" PARENT_SCOPE)
endfunction()
qh_app_setting(name QH_NAME)
qh_app_setting(company QH_COMPANY)
qh_app_setting(file QH_FILE)
qh_app_setting(build QH_BUILD)
qh_app_setting(windowClass QH_WINDOW_CLASS)
set(QH_APP_ID com.marrowgate.quiverhold)
set(QH_ICON_SIZES 16 24 32 48 64 128 256)

configure_file(${PROJECT_SOURCE_DIR}/source/Version.h.in ${CMAKE_BINARY_DIR}/generated/Version.h @ONLY)
target_include_directories(quiverhold_game PUBLIC ${CMAKE_BINARY_DIR}/generated)

if(WIN32)
  # Everything in one folder: the programs beside assets/ and manifest/.
  set(QH_BIN_DIR .)
  set(QH_DATA_DIR .)
else()
  # Where Debian keeps games: the programs in games/, their data in share/games/.
  set(QH_BIN_DIR games)
  set(QH_DATA_DIR ${CMAKE_INSTALL_DATADIR}/games/quiverhold)
endif()
# Both programs look for their data relative to themselves, so the install can move.
file(RELATIVE_PATH QH_DATA_FROM_BIN ${CMAKE_INSTALL_PREFIX}/${QH_BIN_DIR} ${CMAKE_INSTALL_PREFIX}/${QH_DATA_DIR})
foreach(app quiverhold quiverhold-sim)
  target_compile_definitions(${app} PRIVATE QH_INSTALLED_DATA_DIR="${QH_DATA_FROM_BIN}")
endforeach()

if(WIN32)
  # A GUI program (no console window) with its icon and version resource; the runner stays a
  # console program. Both carry the application manifest. Only the two driver hints are exported.
  set(QH_ICO_FILE ${PROJECT_SOURCE_DIR}/packaging/windows/quiverhold.ico)
  set(QH_MANIFEST_FILE ${PROJECT_SOURCE_DIR}/packaging/windows/Quiverhold.manifest)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/Manifest.rc.in ${CMAKE_BINARY_DIR}/generated/Manifest.rc @ONLY)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/Quiverhold.rc.in ${CMAKE_BINARY_DIR}/generated/Quiverhold.rc @ONLY)
  target_sources(quiverhold PRIVATE ${CMAKE_BINARY_DIR}/generated/Quiverhold.rc)
  target_sources(quiverhold-sim PRIVATE ${CMAKE_BINARY_DIR}/generated/Manifest.rc)
  # windres sees the manifest file only through the .rc: a changed manifest must relink.
  set_source_files_properties(${CMAKE_BINARY_DIR}/generated/Quiverhold.rc ${CMAKE_BINARY_DIR}/generated/Manifest.rc
                              PROPERTIES OBJECT_DEPENDS "${QH_MANIFEST_FILE};${CMAKE_BINARY_DIR}/generated/Manifest.rc")
  set_target_properties(quiverhold PROPERTIES OUTPUT_NAME ${QH_FILE} WIN32_EXECUTABLE ON ENABLE_EXPORTS OFF)
endif()

install(TARGETS quiverhold quiverhold-sim RUNTIME DESTINATION ${QH_BIN_DIR})
# The editor's files beside the maps are for designers, not for the game.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${QH_DATA_DIR}/assets
        PATTERN manifest EXCLUDE PATTERN templates EXCLUDE PATTERN objecttypes.* EXCLUDE
        PATTERN *.tiled-project EXCLUDE PATTERN *.tiled-session EXCLUDE)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/manifest/ DESTINATION ${QH_DATA_DIR}/manifest)

if(NOT WIN32)
  set(QH_LINUX_DIR ${PROJECT_SOURCE_DIR}/packaging/linux)
  set(QH_GEN_DIR ${CMAKE_BINARY_DIR}/generated)
  # The desktop entry starts the game by its full path, known only as it is installed (CPack and
  # `cmake --install --prefix` each give their own): @QH_EXEC@ is filled in then, and the entry
  # written straight to its place, as two installs may run at once.
  set(QH_EXEC @QH_EXEC@)
  configure_file(${QH_LINUX_DIR}/quiverhold.desktop.in ${QH_GEN_DIR}/quiverhold.desktop.in @ONLY)
  install(CODE "
    file(READ \"${QH_GEN_DIR}/quiverhold.desktop.in\" entry)
    string(REPLACE \"@QH_EXEC@\" \"\${CMAKE_INSTALL_PREFIX}/${QH_BIN_DIR}/quiverhold\" entry \"\${entry}\")
    set(dest \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications/quiverhold.desktop\")
    message(STATUS \"Installing: \${dest}\")
    file(WRITE \"\${dest}\" \"\${entry}\")
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${dest}\")")
  configure_file(${QH_LINUX_DIR}/quiverhold.metainfo.xml.in ${QH_GEN_DIR}/${QH_APP_ID}.metainfo.xml @ONLY)
  install(FILES ${QH_GEN_DIR}/${QH_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  foreach(size ${QH_ICON_SIZES})
    install(FILES ${PROJECT_SOURCE_DIR}/assets/icons/quiverhold-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME quiverhold.png)
  endforeach()

  # The metainfo's description is the package's too: its paragraphs, each on one line.
  file(READ ${QH_LINUX_DIR}/quiverhold.metainfo.xml.in metainfo)
  string(REGEX MATCH "<description>(.*)</description>" _ "${metainfo}")
  string(REGEX MATCHALL "<p>[^<]*</p>" paragraphs "${CMAKE_MATCH_1}")
  set(QH_DESCRIPTION "")
  foreach(p IN LISTS paragraphs)
    string(REGEX REPLACE "</?p>" "" p "${p}")
    string(REGEX REPLACE "[ \n]+" " " p "${p}")
    string(STRIP "${p}" p)
    if(NOT QH_DESCRIPTION STREQUAL "")
      string(APPEND QH_DESCRIPTION "\n\n")
    endif()
    # Debian wants the lines of a description within 80 columns: wrapped at 72, as the metainfo is.
    string(REPLACE " " ";" words "${p}")
    set(line "")
    foreach(word IN LISTS words)
      string(LENGTH "${line} ${word}" length)
      if(line STREQUAL "")
        set(line "${word}")
      elseif(length GREATER 72)
        string(APPEND QH_DESCRIPTION "${line}\n")
        set(line "${word}")
      else()
        string(APPEND line " ${word}")
      endif()
    endforeach()
    string(APPEND QH_DESCRIPTION "${line}")
  endforeach()

  # The documents a Debian package carries, compressed as Debian does (gzip -9n: no name or
  # time inside, so two builds give the same bytes): the changelog and a manual page for each
  # program (section 6, games). The copyright file is in the machine-readable format, with the
  # asset credits.
  set(QH_DEB_RELEASE 1)
  set(QH_DEB_VERSION ${PROJECT_VERSION}-${QH_DEB_RELEASE})
  set(QH_MAN_DATA_DIR /usr/${QH_DATA_DIR})
  file(READ ${PROJECT_SOURCE_DIR}/assets/sounds/credits.txt credits)
  string(STRIP "${credits}" credits)
  string(REGEX REPLACE "\n\n" "\n.\n" credits "${credits}")
  string(REPLACE "\n" "\n " QH_CREDITS " ${credits}")
  configure_file(${QH_LINUX_DIR}/copyright.in ${QH_GEN_DIR}/doc/copyright @ONLY)
  configure_file(${QH_LINUX_DIR}/changelog.Debian.in ${QH_GEN_DIR}/doc/changelog.Debian @ONLY)
  set(docs ${QH_GEN_DIR}/doc/changelog.Debian)
  foreach(app quiverhold quiverhold-sim)
    configure_file(${QH_LINUX_DIR}/${app}.6.in ${QH_GEN_DIR}/man/${app}.6 @ONLY)
    list(APPEND docs ${QH_GEN_DIR}/man/${app}.6)
  endforeach()
  find_program(QH_GZIP gzip REQUIRED)
  foreach(doc ${docs})
    execute_process(COMMAND ${QH_GZIP} -9nkf ${doc} COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
  install(FILES ${QH_GEN_DIR}/doc/copyright ${QH_GEN_DIR}/doc/changelog.Debian.gz
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quiverhold)
  install(FILES ${QH_GEN_DIR}/man/quiverhold.6.gz ${QH_GEN_DIR}/man/quiverhold-sim.6.gz
          DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
  install(FILES ${QH_LINUX_DIR}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME quiverhold)

  # cpack -G DEB: quiverhold_<version>-<release>_<arch>.deb, its dependencies found by
  # dpkg-shlibdeps from what the programs link.
  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGE_NAME quiverhold)
  set(CPACK_PACKAGE_VENDOR "${QH_COMPANY}")
  set(CPACK_PACKAGE_CONTACT "${QH_COMPANY} <games@marrowgate.invalid>")
  set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Pixel-art archery platformer in three levels")
  set(CPACK_PACKAGE_DESCRIPTION "${QH_DESCRIPTION}")
  # Installed with DESTDIR under /usr, so the desktop entry names /usr/games/quiverhold.
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_INSTALL_PREFIX /usr)
  set(CPACK_SET_DESTDIR ON)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_RELEASE ${QH_DEB_RELEASE})
  set(CPACK_DEBIAN_PACKAGE_SECTION games)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_STRIP_FILES ON)
  include(CPack)
endif()
