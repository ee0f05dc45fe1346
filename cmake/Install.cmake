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
  set(QH_BIN_DIR ${CMAKE_INSTALL_BINDIR})
  set(QH_DATA_DIR ${CMAKE_INSTALL_DATADIR}/quiverhold)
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
  configure_file(${PROJECT_SOURCE_DIR}/packaging/linux/quiverhold.desktop.in
                 ${CMAKE_BINARY_DIR}/generated/quiverhold.desktop @ONLY)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/linux/quiverhold.metainfo.xml.in
                 ${CMAKE_BINARY_DIR}/generated/${QH_APP_ID}.metainfo.xml @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/generated/quiverhold.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${CMAKE_BINARY_DIR}/generated/${QH_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  foreach(size ${QH_ICON_SIZES})
    install(FILES ${PROJECT_SOURCE_DIR}/assets/icons/quiverhold-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME quiverhold.png)
  endforeach()

  # cpack -G DEB: quiverhold_<version>_<arch>.deb, depending on the runtime SDL libraries.
  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGE_NAME quiverhold)
  set(CPACK_PACKAGE_VENDOR "${QH_COMPANY}")
  set(CPACK_PACKAGE_CONTACT "${QH_COMPANY} <games@marrowgate.invalid>")
  set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Pixel-art archery platformer in three levels")
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION games)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
      "libsdl2-2.0-0 (>= 2.26), libsdl2-image-2.0-0 (>= 2.6), libsdl2-mixer-2.0-0 (>= 2.6), libtinyxml2-9, libzstd1, zlib1g")
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
  set(CPACK_STRIP_FILES ON)
  include(CPack)
endif()
