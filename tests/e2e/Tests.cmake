qh_add_test(e2e_sim_tests
  SOURCES e2e/SimRunnerTest.cpp e2e/PadUnpluggedTest.cpp
  LIBS quiverhold_sim)
# The runner's level tools: --at, the F3 overlay, the map watch, the flags of --watch and --check-map.
qh_add_test(e2e_designer_tests SOURCES e2e/DesignerToolsTest.cpp e2e/MapWatchTest.cpp LIBS quiverhold_sim)
# Where a failed picture comparison leaves the picture and its diff.
target_compile_definitions(e2e_sim_tests PRIVATE QH_TEST_OUTPUT_DIR="${CMAKE_BINARY_DIR}/test-output")
if(NOT CMAKE_CROSSCOMPILING)
  add_test(NAME WindowOpensUnderXvfb
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/window_check.sh $<TARGET_FILE:quiverhold-sim>)
  set_tests_properties(WindowOpensUnderXvfb PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 60)
  # A button let go while the window is minimised: the drawn bow looses on the return and the
  # next click is not swallowed.
  add_test(NAME MinimisedReleaseUnderXvfb
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/minimise_check.sh $<TARGET_FILE:quiverhold-sim>)
  set_tests_properties(MinimisedReleaseUnderXvfb PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 90)
  # A map saved while its level runs with --watch: reloaded when good, kept out when broken.
  add_test(NAME WatchReloadsASavedMap
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/watch_check.sh $<TARGET_FILE:quiverhold-sim> ${PROJECT_SOURCE_DIR})
  set_tests_properties(WatchReloadsASavedMap PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 240)
endif()
qh_add_test(e2e_fighters_tests
  SOURCES e2e/JimLevelOneTest.cpp
  LIBS quiverhold_game flx)
qh_add_test(e2e_weapons_tests
  SOURCES e2e/WeaponsLevelOneTest.cpp
  LIBS quiverhold_game flx)
# The menus walked from start-up into level 2 by a recorded script.
qh_add_test(e2e_menu_tests
  SOURCES e2e/MenuWalkTest.cpp
  LIBS quiverhold_sim)
qh_add_test(e2e_drone_tests
  SOURCES e2e/DroneLevelOneTest.cpp
  LIBS quiverhold_sim)
# Every level won by a recorded run, from the horse to the crown and back. Under the sanitizers each
# run plays on one seed only: the normal build plays every seed, and a seed changes where enemies
# hop and shoot, not which code runs.
qh_add_test(e2e_win_tests SOURCES e2e/WinLevelsTest.cpp LIBS quiverhold_sim)
target_compile_definitions(e2e_win_tests PRIVATE QH_ONE_SEED_A_RUN=$<BOOL:${QH_SANITIZE}>)
# Level 1's hall ladder: the top of the climb, walk keys held on it, and the way back down; and
# every ladder's top gone down with a walk key held, through the runner.
qh_add_test(e2e_ladder_tests SOURCES e2e/LadderTest.cpp e2e/LadderTopsTest.cpp LIBS quiverhold_sim)
# No display at start, and a display that goes away mid-run.
add_test(NAME DisplayMissingOrLost
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/display_check.sh $<TARGET_FILE:quiverhold-sim> $<TARGET_FILE:quiverhold>)
set_tests_properties(DisplayMissingOrLost PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 240)
# The report's entries, each from a small scene.
qh_add_test(e2e_report_tests SOURCES e2e/ReportEntriesTest.cpp LIBS quiverhold_sim)
# The mixed sound of each winning run, captured in step with its frames, never clips. Not in the
# sanitizer build: these replay the same winning runs the win tests play there, and what they add
# (the mixed samples' peak) is arithmetic the normal build checks just as well.
if(NOT QH_SANITIZE)
  qh_add_test(e2e_mix_tests SOURCES e2e/MixPeakTest.cpp LIBS quiverhold_sim)
endif()
# The game installed into a prefix that is then moved: it still finds its data, and its desktop
# entry, metainfo and icons are in order.
if(NOT CMAKE_CROSSCOMPILING)
  add_test(NAME InstalledGameRunsFromItsPrefix
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/install_check.sh ${CMAKE_BINARY_DIR} ${PROJECT_SOURCE_DIR})
  set_tests_properties(InstalledGameRunsFromItsPrefix PROPERTIES TIMEOUT 300)
endif()
# The .deb: lintian-clean, Debian's layout, dependencies from dpkg-shlibdeps, and it plays. Not
# under the sanitizers, whose programs are no package's.
if(NOT CMAKE_CROSSCOMPILING AND NOT QH_SANITIZE)
  add_test(NAME DebPackageIsLintianClean
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/deb_check.sh ${CMAKE_BINARY_DIR} ${PROJECT_SOURCE_DIR})
  set_tests_properties(DebPackageIsLintianClean PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
endif()
# The judged monkey's invariants, each broken on purpose in a real level.
qh_add_test(e2e_monkey_check_tests SOURCES e2e/MonkeyCheckTest.cpp LIBS quiverhold_sim)
# A short soak: the monkey's random input from the title into the levels, judged every frame;
# a broken invariant, a sanitizer error or a crash ends the run before its closing line.
add_test(NAME MonkeySoakShort
  COMMAND $<TARGET_FILE:quiverhold-sim> --monkey 7 --check --frames 12000 --root ${PROJECT_SOURCE_DIR}
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
set_tests_properties(MonkeySoakShort PROPERTIES
  ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy"
  PASS_REGULAR_EXPRESSION "monkey: 12000 frames, [1-9][0-9]* level starts"
  FAIL_REGULAR_EXPRESSION "ERROR: AddressSanitizer|runtime error|LeakSanitizer|monkey check:"
  TIMEOUT 600)
# A bad flag as the runner's own process meets it: the reason on stderr and exit code 2.
if(NOT CMAKE_CROSSCOMPILING)
  add_test(NAME SimRefusesALevelTheGameLacks
    COMMAND bash -c "out=$(\"$0\" --level 999 2>&1); rc=$?; echo \"$out\"; [ $rc -eq 2 ] && grep -q 'level number, 1 to 3, got \"999\"' <<< \"$out\""
            $<TARGET_FILE:quiverhold-sim>)
endif()
